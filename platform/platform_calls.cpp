// Thin calls into whichever backend the program chose at its entry.
#include <filesystem>
#include <string>

#include "base/frame_buffers.h"
#include "platform/platform.h"

namespace {
// usePlatform must run before any call that goes through this pointer, since none of them tests it
// for null.
const Platform* backend = nullptr;
std::string dataDirectory = ".";
std::string chosenSaveDirectory;
std::string playback;
FrameComposer composer = nullptr;
}  // namespace

// Only the pointer is kept, so the table must outlive its use. Calling this again switches all
// later calls to another backend, as a recording or a replay does around the game.
void usePlatform(const Platform* chosen) { backend = chosen; }
const Platform& currentPlatform() { return *backend; }

int keyDown(int virtualKey) { return backend->keyIsDown(virtualKey); }
int pointerX() { return backend->pointerX(); }
int pointerY() { return backend->pointerY(); }
void pauseGame(int milliseconds) { backend->pause(milliseconds); }
void playSound(const char* path) { backend->playSound(path); }
void stopSound() { backend->stopSound(); }
int showMessageBox(const char* text, const char* caption, int kind) {
    return backend->messageBox(text, caption, kind);
}
int64_t calendarSeconds() { return backend->calendarSeconds(); }

void setGameDataDirectory(const std::string& directory) { dataDirectory = directory; }
const std::string& gameDataDirectory() { return dataDirectory; }
std::string gameDataPath(const std::string& relative) { return dataDirectory + "/" + relative; }

void setSaveDirectory(const std::string& directory) { chosenSaveDirectory = directory; }
// Worked out at each call, so while no directory is chosen the answer follows the data directory:
// with "." it is "./map".
std::string saveDirectory() { return chosenSaveDirectory.empty() ? gameDataPath("map") : chosenSaveDirectory; }
std::string saveRoot() {
    std::filesystem::path directory(saveDirectory());
    // With a trailing slash the path has an empty last part, and parent_path would strip only
    // that. "saves/map/" first becomes "saves/map", so that the line below gives "saves", the same
    // as without the slash.
    if (!directory.has_filename()) directory = directory.parent_path();  // a trailing slash
    return directory.parent_path().string();
}

void setPlaybackLine(const std::string& line) { playback = line; }
const std::string& playbackLine() { return playback; }

void setFrameComposer(FrameComposer chosen) { composer = chosen; }
const uint8_t* composedFrame() { return composer ? composer() : frameBuffer; }
