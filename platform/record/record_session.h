// The window game's sessions: each one recorded into recordDirectory() by
// default, or, with --replay, a recording played back in the window.
#pragma once
#include "platform/platform.h"

#include <string>

struct WindowSession {
    bool record = true;      // keep a recording of the session
    std::string replayPath;  // or play this recording back; the keys only steer it
    double speed = 1;        // the playback's speed
    int scale = 0;           // the playback window's scale (--scale); 0 = the recording's
    std::string nameTag;     // tells the recording apart from others of its second; empty = the process number
    bool maker = false;      // the world maker is played, whose replays only go forward
};

// Runs `game` over `window` as the session says. Returns the program's exit status.
int runWindowSession(const WindowSession& session, const Platform& window, int (*game)());
