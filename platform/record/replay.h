// Plays a recording back: a Platform that answers the game's questions from
// the recording (keys, pointer, messages, calendar, the files loads read) and
// passes what the game shows and plays on to another backend. Every recorded
// world hash is checked against the world the replay reaches.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "platform/record/recording.h"

// A jump the replay makes when it is about to play turn `at`: to turn `to`,
// back or forward, as the window's keys make them.
struct PlannedSeek {
    int32_t at = 0;
    int32_t to = 0;
};

struct ReplaySettings {
    int32_t lastTurn = 0;     // stop after this turn; 0 = as far as the recording holds
    // Turns before this one are played without being shown (--from).
    int32_t firstShownTurn = 0;
    // In the window the backend's own keys steer the playback: Space pauses,
    // + and - change the speed, Left and Right go back and forward 600
    // turns, Page Up and Page Down 6,000, Home and End to the first and the
    // last, the full stop plays one turn while paused, Escape stops. Turns
    // are then paced as they were recorded, at `speed` times.
    bool steer = false;
    double speed = 1.0;
    // The window's own scale while steering; 0 = the scale the recording
    // started with. It never reaches the replayed world.
    int32_t viewerScale = 0;
    std::vector<PlannedSeek> seeks;  // in the order they come
    // Whether the game kept at a turn is all the program holds: the world
    // maker's undo is not, so its replays only go forward.
    bool canGoBack = true;
};

// How far a replay's keys jump, and how often it keeps the game to come back to.
inline constexpr int32_t shortSeekTurns = 600;
inline constexpr int32_t longSeekTurns = 6000;
inline constexpr int32_t snapshotEveryTurns = 2000;

struct ReplayOutcome {
    int32_t turns = 0;           // turns played
    int32_t hashesChecked = 0;
    int32_t mismatchAfter = -1;  // the turn after which the world first differed; -1 none
    uint32_t differingParts = 0; // which parts (WorldPart bits) differed then
    bool stopped = false;        // the viewer stopped it (Escape, closing the window)
    int32_t seeks = 0;           // jumps made, back or forward
    double slowestSeekSeconds = 0;  // the longest a jump took, from the key to the turn shown
    double slowestBackSeconds = 0;  // the same of the jumps back
    int32_t snapshots = 0;       // kept in memory at the end
    size_t snapshotBytes = 0;
    std::string problem;         // a read or a calendar answer the recording does not hold
};

// "after turn 420 the units and the items differ"
std::string describeMismatch(const ReplayOutcome& outcome);

// The recording must outlive the replay.
const Platform* startReplay(const Platform& inner, const Recording& recording, const ReplaySettings& settings);
// Ends the replay and puts the file reader back.
ReplayOutcome finishReplay();
// The turn the replay is playing (the one that will be shown next); 0 before the first.
int32_t replayedTurn();

// Where a replayed player's saves go: a private directory made fresh by
// mkdtemp (mode 0700) in the system's temporary folder, never one that was
// there before, so nothing planted under a guessable name is written through.
// It is removed with whatever the replay saved in it when the replay ends,
// also when a signal ends the program first.
class ReplaySaves {
public:
    ReplaySaves() = default;
    ReplaySaves(const ReplaySaves&) = delete;
    ReplaySaves& operator=(const ReplaySaves&) = delete;
    ~ReplaySaves() { end(); }
    // Makes the directory and sends the game's saves into it; false, with
    // the reason, when it cannot be made.
    bool begin(std::string& error);
    // The player's save directory back; the replay's removed.
    void end();
    const std::string& directory() const { return root; }

private:
    std::string root;
    std::string playerSaves;
};
// Removes the directory of the replay under way at once, for a program that
// ends without running its destructors; safe in a signal handler.
void removeReplaySaves();
