// The window game's sessions: each one recorded into recordDirectory() by
// default, or, with --replay, a recording played back in the window.
#pragma once
#include "platform/platform.h"

// Runs `game` over `window`. Reads its own options and leaves the rest:
//   --no-record            play without a recording
//   --replay FILE          play FILE back instead; the keys only steer it
//   --speed N              the playback's speed (default 1)
// Returns the program's exit status.
int runWindowSession(int argc, char** argv, const Platform& window, int (*game)());
