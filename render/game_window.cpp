/*
 * Passes window calls on to the current platform backend; the scale settled at opening sizes later
 * presents and pointer moves.
 */
#include "render/game_window.h"

#include "base/config.h"
#include "base/frame_buffers.h"
#include "platform/platform.h"

int openGameWindow(const char* title) {
    const OpenedWindow window = currentPlatform().openWindow(title, settings.windowScale, 16, settings.fullscreen);
    // Stored even when opening fails, so the settings then hold whatever the backend returned.
    settings.windowScale = window.scale;
    settings.fullscreen = static_cast<uint8_t>(window.fullscreen);
    return window.opened;
}

void closeGameWindow() { currentPlatform().closeWindow(); }
void presentFrame() { currentPlatform().present(frameBuffer, settings.windowScale); }
void clearGraphicsContext() { currentPlatform().clearContext(); }

void moveWindowToPointer() {
    // At scale 2 this passes 640 x 480.
    currentPlatform().moveWindowToPointer(settings.windowScale * screenWidth, settings.windowScale * screenHeight);
    currentPlatform().showCursor();
}
