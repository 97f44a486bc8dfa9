// The player's key bindings over any keyboard. The backend numbers its
// physical keys (the SDL window by scancode) and tells, through a Keyboard,
// which virtual key each usually answers and the name a settings line gives
// it. A bound key answers only the virtual key it is bound to; a virtual key
// given keys of its own no longer takes its usual ones.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/platform.h"

inline constexpr int physicalKeyLimit = 512;

struct Keyboard {
    int keyCount;                  // physical keys are 0 .. keyCount - 1, at most physicalKeyLimit
    int (*usual)(int key);         // the virtual key it answers unbound; 0 for none
    std::string (*name)(int key);  // as a settings line names it; empty when no line could
};

struct KeyBindings {
    int boundTo[physicalKeyLimit];   // the virtual key a bound key answers; 0 while it answers its usual one
    bool rebound[virtualKeyCount];   // the virtual key's usual keys no longer answer it
};

// What `key` answers now, `usual` being what it usually answers.
int keyAnswer(const KeyBindings& bindings, int key, int usual);

// A key.NAME line: these keys, and only these, answer virtualKey; each is
// taken from whatever it answered before. The keys virtualKey had before go
// back to their usual answers.
void bindKeys(KeyBindings& bindings, int virtualKey, const std::vector<int>& keys);
// A key.NAME = usual line: virtualKey is answered by its usual keys again
// (those not bound elsewhere).
void unbindKeys(KeyBindings& bindings, int virtualKey);

// The keys answering virtualKey now, in the keyboard's order.
std::vector<int> keysAnswering(const KeyBindings& bindings, const Keyboard& keyboard, int virtualKey);
// Their names joined by `between`; `nothing` when there are none.
std::string keyNames(const Keyboard& keyboard, const std::vector<int>& keys, const char* between,
                     const char* nothing);

// What one step of the keys screen did, for the screen to tell.
struct BindingOutcome {
    enum Kind {
        none,      // nothing yet, or nothing changed
        bound,     // `key` answers virtualKey alone
        taken,     // ... and was taken from `other`, which keeps `otherKeys`
        swapped,   // ... and `other`, left with none, took the keys virtualKey gave up
        stranded,  // ... and `other` has no key at all now
        already,   // `key` was virtualKey's only key already
        usual,     // virtualKey is back on its usual keys, `otherKeys`
        refused,   // `key` cannot be kept in the settings file
    } kind = none;
    int virtualKey = 0;
    int other = 0;
    std::string key;
    std::string otherKeys;
};

// The player chose `key` for virtualKey on the keys screen. A conflict is
// settled as a player expects: the key leaves the game key it answered, and
// when that is left with no key at all it takes the keys virtualKey gave up,
// so two keys swap. Conflicts count only among `gameKeys`, the keys the game reads.
BindingOutcome bindOneKey(KeyBindings& bindings, const Keyboard& keyboard, int virtualKey, int key,
                          const std::vector<int>& gameKeys);
// Back to the usual keys: virtualKey's own bindings go, its usual keys come
// back from where they were lent, and a game key left with none by that goes
// back to its usual keys too (which undoes a swap).
BindingOutcome restoreUsualKeys(KeyBindings& bindings, const Keyboard& keyboard, int virtualKey);

// The help's label of every virtual key: the names of its keys while it is
// rebound ("-" for none), nothing while its usual keys answer it.
void labelBindings(const KeyBindings& bindings, const Keyboard& keyboard);

// What the settings file's key.NAME lines hold, virtual key by virtual key:
// whether a line in force says anything but "usual", and its keys.
struct WrittenBindings {
    bool rebound[virtualKeyCount] = {};
    std::vector<int> keys[virtualKeyCount];
};
// The key.NAME lines to write so that the file holds `bindings` (each with
// its value: key names, "none" or "usual"); `written` is brought up to date.
std::vector<std::pair<std::string, std::string>> bindingLinesToWrite(const KeyBindings& bindings,
                                                                      const Keyboard& keyboard,
                                                                      WrittenBindings& written);
// The value of a key.NAME line for these keys.
std::string bindingValue(const Keyboard& keyboard, const std::vector<int>& keys);
