// A monkey at the keyboard: the headless game driven turn by turn with
// seeded random keys, buttons and pointer positions, new games, saves and
// loads included. Its own generator, so the game's draws stay the game's.
//
// Random keys alone almost never found a castle, carry an item or leave the
// first world, so now and then the monkey makes a move on purpose, a few
// turns long: a new world from the title menu (now and then after picking a
// wall-gap variant), an item taken from or put into a slot of the inventory
// or the merchant, a castle placed beside a member, a click on whatever the
// last frame drew with a pick id. Moves aim at what the last frame showed and
// may miss, as a player's do.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "base/config.h"
#include "base/frame_buffers.h"
#include "base/game_state.h"
#include "base/unit.h"
#include "core/main_loop.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "render/pick_ids.h"

class Monkey {
public:
    explicit Monkey(uint32_t seed) : state(seed) {}

    // One turn: the inputs change a little (or the next step of a move is
    // taken), then the loop's own pass runs. Returns the slot a save chord
    // was held for this turn (0 for none); loadedSlot() says the same of a
    // load chord.
    int turn() {
        int savedSlot = 0;
        loaded = 0;
        releaseChords();
        if (!steps.empty()) {
            takeStep();
        } else {
            for (Held& held : holding)
                if (held.turnsLeft > 0 && --held.turnsLeft == 0) headlessSetKey(held.key, false);
            std::erase_if(holding, [](const Held& held) { return held.turnsLeft == 0; });
            if (below(100) < 30) movePointer();
            if (below(100) < 18) {
                const int key = pickKey();
                headlessSetKey(key, true);
                holding.push_back({key, 1 + below(8)});
            }
            const int chord = below(1000);
            if (chord < 4) savedSlot = holdChord('S');
            else if (chord < 8) loaded = holdChord('L');
            else if (chord < 14) holdKeys({vkControl, 'B'});
            else if (chord < 34) planMove(below(1000));
            // The title screen before the first world is no place to stay long.
            else if (game.inGame != 1 && chord < 54) planMove(0);
        }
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

    // One turn of a move: keys held for that turn only, and where the pointer
    // goes first. A pick range aims at a pixel of the last frame holding one
    // of its ids (the pointer stays put when there is none).
    struct Step {
        std::array<int, 3> keys{};
        int32_t pickFirst = 0, pickEnd = 0;
        int spread = 0;           // pixels the aim may stray each way
        bool onlyInGame = false;  // Escape opens the menu over a game, never closes it
        bool newClock = false;    // the menu seeds a new world from the calendar
    };

    static Step press(std::array<int, 3> keys) {
        Step step;
        step.keys = keys;
        return step;
    }
    static Step aimed(int32_t first, int32_t end, std::array<int, 3> keys, int spread = 0) {
        Step step = press(keys);
        step.pickFirst = first;
        step.pickEnd = end;
        step.spread = spread;
        return step;
    }

    // Which move by a number below 1000: 0 to 11 a new world.
    void planMove(int move) {
        // A move starts from nothing held.
        for (const Held& held : holding) headlessSetKey(held.key, false);
        holding.clear();
        if (move < 12) planNewWorld();
        else if (move < 150) planCastle();
        else if (move < 550) planItem();
        else steps.push_back(aimed(1, INT32_MAX, {below(3) == 0 ? vkMouseRight : vkMouseLeft}));
        // Each step is a press and a turn with nothing held, so a held key
        // acts once.
        std::vector<Step> spaced;
        for (const Step& step : steps) {
            spaced.push_back(step);
            spaced.push_back(Step{});
        }
        steps.assign(spaced.rbegin(), spaced.rend());
    }

    // Up to the first item, maybe a wall-gap variant picked, then one of the
    // two starts. Worlds are slow to build, so this move is rare.
    void planNewWorld() {
        Step escape = press({vkEscape});
        escape.onlyInGame = true;
        steps.push_back(escape);
        for (int i = 0; i < 4; ++i) steps.push_back(press({vkUp}));
        if (below(3) == 0) {
            const int variant = 3 + below(2);
            for (int i = 1; i < variant; ++i) steps.push_back(press({vkDown}));
            steps.push_back(press({vkReturn}));
            for (int i = 1; i < variant; ++i) steps.push_back(press({vkUp}));
        }
        if (below(2) == 0) steps.push_back(press({vkDown}));
        Step start = press({vkReturn});
        start.newClock = true;
        steps.push_back(start);
    }

    // A member chosen on the panel (which also brings the view to it), the
    // placement frame taken up beside it and put down: on the surface a
    // castle is free, below it costs gold.
    void planCastle() {
        const int member = below(partySize);
        steps.push_back(aimed(panelPickBase + member, panelPickBase + member + 1, {vkMouseLeft}));
        steps.push_back(aimed(unitPickBase + member, unitPickBase + member + 1, {vkControl, 'B'}, 20));
        steps.push_back(aimed(unitPickBase + member, unitPickBase + member + 1, {vkMouseLeft}, 20));
    }

    // The inventory opened where the pointer is (if it is closed), then a
    // click or two on its slots or the merchant's: a pick-up, a put-down, a
    // purchase, a sale, a right click that wears or takes off.
    void planItem() {
        if (game.inventoryOpen != 1) {
            headlessSetPointer(below(screenWidth - 60), 40 + below(screenHeight - 120));
            steps.push_back(press({'I'}));
        }
        for (int clicks = 1 + below(2); clicks > 0; --clicks) {
            const int32_t first = below(4) == 0 ? merchantPickBase : inventoryPickBase;
            steps.push_back(aimed(first, first + 9, {below(5) == 0 ? vkMouseRight : vkMouseLeft}));
        }
    }

    void takeStep() {
        const Step step = steps.back();
        steps.pop_back();
        if (step.onlyInGame && (game.inGame != 1 || settings.menuSelection != 0)) return;
        if (step.newClock) headlessSetCalendar(1766380000 + below(1 << 24));
        if (step.pickEnd > step.pickFirst) aimAt(step);
        chordKeys.clear();
        for (int key : step.keys)
            if (key != 0) chordKeys.push_back(key);
        for (int key : chordKeys) headlessSetKey(key, true);
    }

    // A pixel of the last frame whose pick id is in the step's range, the
    // k-th of them for a random k, give or take the spread.
    void aimAt(const Step& step) {
        int found = 0;
        for (int i = 0; i < screenWidth * screenHeight; ++i)
            found += pickBuffer[i] >= step.pickFirst && pickBuffer[i] < step.pickEnd;
        if (found == 0) return;
        for (int i = 0, k = below(found); i < screenWidth * screenHeight; ++i) {
            if (pickBuffer[i] < step.pickFirst || pickBuffer[i] >= step.pickEnd || k-- > 0) continue;
            int x = i % screenWidth, y = i / screenWidth;
            if (step.spread > 0) {
                x += below(2 * step.spread + 1) - step.spread;
                y += below(2 * step.spread + 1) - step.spread;
            }
            headlessSetPointer(x, y);
            return;
        }
    }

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
        holdKeys({vkControl, letter, vk0 + slot});
        return slot;
    }

    void holdKeys(std::vector<int> keys) {
        chordKeys = std::move(keys);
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
    std::vector<Step> steps;  // the move under way, its next step last
};
