// A monkey at the keyboard: the headless game driven turn by turn with
// seeded random keys, buttons and pointer positions, new games, saves and
// loads included. Its own generator, so the game's draws stay the game's.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/game_state.h"
#include "core/blocks.h"
#include "core/main_loop.h"
#include "platform/headless/headless.h"
#include "platform/window.h"

class Monkey {
public:
    explicit Monkey(uint32_t seed) : state(seed) {}

    // One turn: the inputs change a little, then the loop's own sequence runs.
    // Returns the slot a save chord was held for this turn (0 for none);
    // loadedSlot() says the same of a load chord.
    int turn() {
        int savedSlot = 0;
        loaded = 0;
        releaseChords();
        for (Held& held : holding)
            if (held.turnsLeft > 0 && --held.turnsLeft == 0) headlessSetKey(held.key, false);
        if (below(100) < 30) movePointer();
        if (below(100) < 18) {
            const int key = pickKey();
            headlessSetKey(key, true);
            holding.push_back({key, 1 + below(8)});
        }
        const int chord = below(1000);
        if (chord < 4) savedSlot = holdChord('S');
        else if (chord < 8) loaded = holdChord('L');
        else if (chord < 14) holdCastleChord();
        std::erase_if(holding, [](const Held& held) { return held.turnsLeft == 0; });
        loopPass();
        // "Quit Game" is just another key press here; the monkey plays on.
        game.quitRequested = 0;
        return savedSlot;
    }

    int loadedSlot() const { return loaded; }

    int below(int n) {
        state = state * 1664525u + 1013904223u;
        return static_cast<int>((state >> 8) % static_cast<uint32_t>(n));
    }

private:
    struct Held {
        int key;
        int turnsLeft;
    };

    void movePointer() {
        const int where = below(100);
        if (where < 4) {
            headlessPointerOutside();
        } else if (where < 8) {
            // Off the frame on some side, as a pointer off the window reads.
            const int side = below(4);
            headlessSetPointer(side == 0 ? -pointerFarOutside : side == 1 ? pointerFarOutside : 100,
                               side == 2 ? -pointerFarOutside : side == 3 ? pointerFarOutside : 100);
        } else {
            headlessSetPointer(below(screenWidth), below(screenHeight + 1));
        }
    }

    int pickKey() {
        // Return starts worlds from the title menu; it comes rarely, as new
        // worlds are slow to build.
        static const int common[] = {
            'S', 'P', 'R', 'I', 'C', 'B', 'M', 'T', 'H', 'A', 'E', 'Q', 'W', 'U', 'G', 'D',
            '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', vkUp, vkDown, vkLeft, vkRight,
            vkSpace, vkBackspace, vkControl, vkKeypadPlus, vkKeypadMinus, vkKeypadMultiply, vkKeypadDivide,
            vkMouseLeft, vkMouseLeft, vkMouseLeft, vkMouseRight, vkMouseRight, vkMouseRight, vkMouseMiddle,
        };
        const int roll = below(1000);
        if (roll < 6) return vkReturn;
        if (roll < 14) return vkEscape;
        return common[below(static_cast<int>(sizeof common / sizeof common[0]))];
    }

    // Ctrl + letter + a slot digit, held for this one turn.
    int holdChord(int letter) {
        const int slot = 1 + below(3);
        chordKeys = {vkControl, letter, vk0 + slot};
        for (int key : chordKeys) headlessSetKey(key, true);
        return slot;
    }

    // Ctrl+B: the castle placement cursor, placed by a later click.
    void holdCastleChord() {
        chordKeys = {vkControl, 'B'};
        for (int key : chordKeys) headlessSetKey(key, true);
    }

    void releaseChords() {
        for (int key : chordKeys) headlessSetKey(key, false);
        chordKeys.clear();
    }

    uint32_t state;
    int loaded = 0;
    std::vector<Held> holding;
    std::vector<int> chordKeys;
};
