/*
 * Keeps the state of the key binding screen and turns key presses and clicks into changes of it.
 * The lines are set first; opening the screen then builds the text for each line, and a press
 * moves the selection, starts waiting for a key, or changes the bindings. The texts are rebuilt
 * after a press that changed the bindings, so they stay parallel to the lines. Clicks only select
 * or start and stop the waiting; the binding itself is done by the next press.
 */
#include "platform/keys_screen.h"

#include <cstring>

KeysScreen keysScreen;

namespace {
void showKeys(const KeyBindings& bindings, const Keyboard& keyboard) {
    keysScreen.keysShown.clear();
    for (int virtualKey : keysScreen.lines)
        keysScreen.keysShown.push_back(bindingValue(keyboard, keysAnswering(bindings, keyboard, virtualKey)));
}

int lineCount() { return static_cast<int>(keysScreen.lines.size()); }

// A line out of range leaves the selection where it was, so the arrow keys stop at the ends
// instead of wrapping.
void pick(int line) {
    if (line >= 0 && line < lineCount()) keysScreen.selected = line;
}
}  // namespace

void setKeysScreenLines(const std::vector<int>& virtualKeys) {
    keysScreen = KeysScreen{};
    keysScreen.lines = virtualKeys;
}

const KeysScreen* shownKeysScreen() { return keysScreen.open ? &keysScreen : nullptr; }

void keysScreenLinePlace(int line, int& left, int& baseline) {
    left = keysScreenLeft + (line / keysScreenRows) * keysScreenColumnWidth;
    baseline = keysScreenTopLine - (line % keysScreenRows) * keysScreenPitch;
}

int keysScreenLineAt(int x, int y) {
    // These tests must come before the divisions, which truncate toward zero: a pixel just left of
    // the screen would otherwise count as column 0, and one just above it as row 0.
    if (x < keysScreenLeft || y < 0 || y > keysScreenTopLine + 1) return -1;
    const int column = (x - keysScreenLeft) / keysScreenColumnWidth;
    // A line's ink is on its baseline's row + 1 down to - 7; its box is a pitch tall.
    const int row = (keysScreenTopLine + 1 - y) / keysScreenPitch;
    // The area under the last row is refused here: y = 0 gives row 216 / 10 = 21, beyond the 19
    // rows.
    if (column > 1 || row >= keysScreenRows) return -1;
    const int line = column * keysScreenRows + row;
    return line < lineCount() ? line : -1;
}

void toggleKeysScreen(const KeyBindings& bindings, const Keyboard& keyboard) {
    // An empty list never opens the screen, which is what lets keysScreenPress index the lines by
    // the selection without a test.
    keysScreen.open = !keysScreen.open && !keysScreen.lines.empty();
    keysScreen.waiting = false;
    keysScreen.said = {};
    if (keysScreen.open) showKeys(bindings, keyboard);
}

bool keysScreenPress(KeyBindings& bindings, const Keyboard& keyboard, int key) {
    if (!keysScreen.open || key < 0 || key >= keyboard.keyCount) return false;
    const int line = keysScreen.selected;
    const int virtualKey = keysScreen.lines[line];
    const int usual = keyboard.usual(key);
    const KeyBindings before = bindings;
    if (keysScreen.waiting) {
        keysScreen.waiting = false;
        // Escape ends the waiting before bindOneKey is reached, so it can't be bound from this
        // screen.
        if (usual == vkEscape) {
            keysScreen.said = {};
            keysScreen.said.virtualKey = virtualKey;
        } else {
            keysScreen.said = bindOneKey(bindings, keyboard, virtualKey, key, keysScreen.lines);
        }
    } else if (usual == vkUp) {
        pick(line - 1);
    } else if (usual == vkDown) {
        pick(line + 1);
    } else if (usual == vkLeft) {
        pick(line - keysScreenRows);
    } else if (usual == vkRight) {
        pick(line + keysScreenRows);
    } else if (usual == vkReturn) {
        keysScreen.waiting = true;
        keysScreen.said = {};
    } else if (usual == vkBackspace) {
        keysScreen.said = restoreUsualKeys(bindings, keyboard, virtualKey);
    } else if (usual == vkEscape) {
        toggleKeysScreen(bindings, keyboard);
        return false;
    }
    const bool changed = std::memcmp(&before, &bindings, sizeof(bindings)) != 0;
    if (changed) showKeys(bindings, keyboard);
    return changed;
}

void keysScreenClick(int x, int y) {
    const int line = keysScreenLineAt(x, y);
    if (!keysScreen.open || line < 0) return;
    // Compared before the selection moves: a click on another line only selects it, a second click
    // there starts the waiting, and a third stops it.
    keysScreen.waiting = line == keysScreen.selected && !keysScreen.waiting;
    keysScreen.said = {};
    keysScreen.selected = line;
}
