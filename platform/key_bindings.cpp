/*
 * Works out which virtual key each physical key answers and lets the player change it. Two tables
 * hold the bindings together: boundTo for each physical key and rebound for each virtual key.
 * keyAnswer combines them for one key, and keysAnswering scans the keyboard with it to find the
 * reverse. bindOneKey and restoreUsualKeys build on these to settle what a change does to other
 * game keys, while the last functions turn the result into labels and settings lines.
 */
#include "platform/key_bindings.h"

#include <algorithm>

namespace {
// Zero is excluded because boundTo uses it for a key without a binding.
bool validVirtualKey(int virtualKey) { return virtualKey > 0 && virtualKey < virtualKeyCount; }

// Leaves the rebound mark alone; each caller sets or clears that itself.
void releaseBound(KeyBindings& bindings, int virtualKey) {
    for (int& answer : bindings.boundTo)
        if (answer == virtualKey) answer = 0;
}

bool listed(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// Back to the usual keys; a game key its usual keys are taken from, left
// with none, follows. Each step clears one rebound mark, so it ends.
void restore(KeyBindings& bindings, const Keyboard& keyboard, int virtualKey) {
    releaseBound(bindings, virtualKey);
    bindings.rebound[virtualKey] = false;
    for (int key = 0; key < keyboard.keyCount; ++key) {
        const int lender = bindings.boundTo[key];
        // Looks for usual keys of virtualKey that are now bound to another virtual key, the
        // lender.
        if (lender == 0 || keyboard.usual(key) != virtualKey) continue;
        bindings.boundTo[key] = 0;
        // Undoes a swap: with A on key 2 and B on key 1, restoring A frees both keys, but B is
        // still marked rebound and so has none; restoring B gives it key 2 again.
        if (bindings.rebound[lender] && keysAnswering(bindings, keyboard, lender).empty())
            restore(bindings, keyboard, lender);
    }
}
}  // namespace

// A binding wins over the usual answer. An unbound key whose usual virtual key has been rebound
// answers 0, so once V is bound to key 7 alone, its usual key 5 does nothing.
int keyAnswer(const KeyBindings& bindings, int key, int usual) {
    if (key >= 0 && key < physicalKeyLimit && bindings.boundTo[key] != 0) return bindings.boundTo[key];
    return validVirtualKey(usual) && bindings.rebound[usual] ? 0 : usual;
}

// An empty list is valid and leaves virtualKey with no key at all. A virtual key that loses a key
// here keeps its own rebound mark, so it may end up with none.
void bindKeys(KeyBindings& bindings, int virtualKey, const std::vector<int>& keys) {
    if (!validVirtualKey(virtualKey)) return;
    releaseBound(bindings, virtualKey);
    bindings.rebound[virtualKey] = true;
    for (int key : keys)
        if (key >= 0 && key < physicalKeyLimit) bindings.boundTo[key] = virtualKey;
}

// Usual keys bound elsewhere stay there; unlike restore, this does not take them back.
void unbindKeys(KeyBindings& bindings, int virtualKey) {
    if (!validVirtualKey(virtualKey)) return;
    releaseBound(bindings, virtualKey);
    bindings.rebound[virtualKey] = false;
}

std::vector<int> keysAnswering(const KeyBindings& bindings, const Keyboard& keyboard, int virtualKey) {
    std::vector<int> keys;
    for (int key = 0; key < keyboard.keyCount; ++key)
        if (keyAnswer(bindings, key, keyboard.usual(key)) == virtualKey) keys.push_back(key);
    return keys;
}

std::string keyNames(const Keyboard& keyboard, const std::vector<int>& keys, const char* between,
                     const char* nothing) {
    // A key without a name (only a hand-made file binds one) is left out.
    std::string names;
    for (int key : keys) {
        const std::string name = keyboard.name(key);
        // The separator depends on text already written, so skipped keys leave no stray separator.
        if (!name.empty()) names += (names.empty() ? "" : between) + name;
    }
    return names.empty() ? nothing : names;
}

BindingOutcome bindOneKey(KeyBindings& bindings, const Keyboard& keyboard, int virtualKey, int key,
                          const std::vector<int>& gameKeys) {
    BindingOutcome outcome;
    outcome.virtualKey = virtualKey;
    // Invalid input returns the default outcome with the bindings untouched.
    if (!validVirtualKey(virtualKey) || key < 0 || key >= keyboard.keyCount) return outcome;
    outcome.key = keyboard.name(key);
    if (outcome.key.empty()) {
        outcome.kind = BindingOutcome::refused;
        return outcome;
    }
    // Both are read before the bind, which changes the answers: before is what the chosen key
    // gives up, had is what virtualKey may free.
    const int before = keyAnswer(bindings, key, keyboard.usual(key));
    const std::vector<int> had = keysAnswering(bindings, keyboard, virtualKey);
    // If virtualKey had other keys too, the step goes on and leaves it with the chosen key alone.
    if (before == virtualKey && had.size() == 1) {
        outcome.kind = BindingOutcome::already;
        return outcome;
    }
    bindKeys(bindings, virtualKey, {key});
    outcome.kind = BindingOutcome::bound;
    // Nothing to settle when the key was idle, already answered virtualKey, or answered something
    // the game does not read.
    if (before == 0 || before == virtualKey || !listed(gameKeys, before)) return outcome;
    outcome.other = before;
    std::vector<int> left = keysAnswering(bindings, keyboard, before);
    if (!left.empty()) {
        outcome.kind = BindingOutcome::taken;
        outcome.otherKeys = keyNames(keyboard, left, ", ", "");
        return outcome;
    }
    // The keys given up that the game has no other use for go to the game key robbed.
    std::vector<int> given;
    // Asked after the bind, so a freed key that has fallen back to a usual game key stays with it.
    // Take A on key 1 and B on key 2, both usual: choosing key 2 for A leaves key 1 answering 0,
    // so it goes to B and the two swap.
    for (int old : had)
        if (old != key && !listed(gameKeys, keyAnswer(bindings, old, keyboard.usual(old)))) given.push_back(old);
    // Reached when virtualKey had no other key, or each one freed now serves a game key.
    if (given.empty()) {
        outcome.kind = BindingOutcome::stranded;
        return outcome;
    }
    bindKeys(bindings, before, given);
    outcome.kind = BindingOutcome::swapped;
    outcome.otherKeys = keyNames(keyboard, given, ", ", "");
    return outcome;
}

BindingOutcome restoreUsualKeys(KeyBindings& bindings, const Keyboard& keyboard, int virtualKey) {
    BindingOutcome outcome;
    outcome.virtualKey = virtualKey;
    if (!validVirtualKey(virtualKey)) return outcome;
    restore(bindings, keyboard, virtualKey);
    outcome.kind = BindingOutcome::usual;
    outcome.otherKeys = keyNames(keyboard, keysAnswering(bindings, keyboard, virtualKey), ", ", "no key");
    return outcome;
}

void labelBindings(const KeyBindings& bindings, const Keyboard& keyboard) {
    for (int virtualKey = 1; virtualKey < virtualKeyCount; ++virtualKey)
        setBoundKeyLabel(virtualKey, bindings.rebound[virtualKey]
                                         ? keyNames(keyboard, keysAnswering(bindings, keyboard, virtualKey), "/", "-")
                                         : "");
}

std::string bindingValue(const Keyboard& keyboard, const std::vector<int>& keys) {
    return keyNames(keyboard, keys, ", ", "none");
}

// Compares with written and returns only the differences. Since written is updated at once, the
// caller has to store the returned lines; a second call with the same bindings returns none.
std::vector<std::pair<std::string, std::string>> bindingLinesToWrite(const KeyBindings& bindings,
                                                                      const Keyboard& keyboard,
                                                                      WrittenBindings& written) {
    std::vector<std::pair<std::string, std::string>> lines;
    for (int virtualKey = 1; virtualKey < virtualKeyCount; ++virtualKey) {
        const bool rebound = bindings.rebound[virtualKey];
        // Usual both now and in the file, so no line is needed.
        if (!rebound && !written.rebound[virtualKey]) continue;
        std::vector<int> keys;
        if (rebound) keys = keysAnswering(bindings, keyboard, virtualKey);
        if (rebound == written.rebound[virtualKey] && keys == written.keys[virtualKey]) continue;
        // A virtual key no longer rebound still needs a "usual" line, to replace the binding the
        // file holds.
        lines.push_back({std::string("key.") + virtualKeyName(virtualKey), rebound ? bindingValue(keyboard, keys) : "usual"});
        written.rebound[virtualKey] = rebound;
        written.keys[virtualKey] = keys;
    }
    return lines;
}
