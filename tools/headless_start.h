// The start of every run without a window: the headless backend, the
// pictures of the given directory, fresh settings, game state and tables.
#pragma once
#include <string>

#include "core/startup.h"
#include "platform/headless/headless.h"

inline void startHeadlessWorld(const std::string& dataDirectory) {
    headlessReset();
    usePlatform(&headlessPlatform);
    setGameDataDirectory(dataDirectory);
    startUpFresh();
}
