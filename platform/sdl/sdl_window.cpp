#include "platform/sdl/sdl_window.h"

#include <SDL_opengl.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "base/config.h"
#include "platform/platform.h"
#include "platform/sdl/sdl_display.h"

namespace {
struct WindowState {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_Cursor* crossHair = nullptr;
    bool fullscreenMode = false;
    bool everOpened = false;
    // F11's fullscreen: the display's own mode, the frame centred on black.
    bool desktopFullscreen = false;
    bool startFullscreen = false;
    std::string title;
    int colourBits = 16;
    int scale = 1;  // of the window last opened, after fitting it to the display
};

WindowState state;

using PaceClock = std::chrono::steady_clock;
PaceClock::time_point paceStart;
int64_t pacedFrames = -1;  // frames since paceStart; -1 before the first

void reportOpenFailure(const char* text) { showMessageBox(text, "ERROR", boxError); }
void reportCloseFailure(const char* text) { showMessageBox(text, "SHUTDOWN ERROR", boxInformation); }

void requestPixelFormat(int colourBits) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_BUFFER_SIZE, colourBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_RED_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_GREEN_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_BLUE_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ACCUM_ALPHA_SIZE, 0);
    // glDrawPixels, glPixelZoom and the GLU projection need the old API.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

// False when the display offers no mode of this size.
bool fullscreenModeFor(int width, int height, int colourBits, SDL_DisplayMode& mode) {
    SDL_DisplayMode wanted = {};
    wanted.w = width;
    wanted.h = height;
    wanted.format = colourBits <= 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_RGB888;
    if (!SDL_GetClosestDisplayMode(0, &wanted, &mode)) return false;
    return mode.w == width && mode.h == height;
}

void setProjection(int width, int height) {
    if (height == 0) height = 1;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    float aspect = static_cast<float>(width) / static_cast<float>(height);
    gluPerspective(45.0, aspect, 0.1, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

// Set once per context. The raster position is left where a new context
// puts it, the window's lower-left corner, so the frame lands there.
void setFixedState() {
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
}

// SDL makes the window and chooses its pixel format in one step; a plain
// window tells which of the two the display refused.
bool plainWindowPossible(int width, int height) {
    SDL_Window* probe = SDL_CreateWindow("ORV", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!probe) return false;
    SDL_DestroyWindow(probe);
    return true;
}

// The display the window opens on, at the screen's top-left.
bool displaySize(int& width, int& height) {
    SDL_Rect bounds = {};
    if (SDL_GetDisplayBounds(0, &bounds) != 0 || bounds.w <= 0 || bounds.h <= 0) return false;
    width = bounds.w;
    height = bounds.h;
    return true;
}

// A window larger than the display would hide part of the frame and the
// pointer could not reach it: it gets the largest scale that fits.
void fitToDisplay(int& width, int& height) {
    int displayWidth = 0, displayHeight = 0;
    if (state.fullscreenMode || !displaySize(displayWidth, displayHeight)) return;
    if (width <= displayWidth && height <= displayHeight) return;
    state.scale = scaleFittingWithin(state.scale, displayWidth, displayHeight);
    width = state.scale * screenWidth;
    height = state.scale * screenHeight;
}

struct Placement {
    int left, bottom, scale;
};

// Where the frame lands in a fullscreen drawable of width x height pixels.
Placement centredPlacement(int width, int height) {
    int scale = largestScaleWithin(width, height);
    return {(width - scale * screenWidth) / 2, (height - scale * screenHeight) / 2, scale};
}

// The raster position is put at the placement's corner: set inside the
// view volume at the viewport's centre, then moved by a zero-sized bitmap,
// which may take it anywhere.
void placeRaster(int width, int height, const Placement& placement) {
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRasterPos2f(0.0f, 0.0f);
    glBitmap(0, 0, 0.0f, 0.0f, static_cast<float>(placement.left) - static_cast<float>(width) / 2.0f,
             static_cast<float>(placement.bottom) - static_cast<float>(height) / 2.0f, nullptr);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

int openWindowAs(const char* title, int scale, int colourBits, int fullscreenFlag);

// The game's own icon, drawn with its pictures; a window without it still works.
void setWindowIcon(SDL_Window* window) {
    static SDL_Surface* icon = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        icon = SDL_LoadBMP(gameDataPath("bmp_icon/orv.bmp").c_str());
        if (icon) SDL_SetColorKey(icon, SDL_TRUE, SDL_MapRGB(icon->format, 255, 0, 246));
    }
    if (icon) SDL_SetWindowIcon(window, icon);
}

// The game's clock is its frame counter, so it must run at 60 frames a
// second on every machine, vsync or not: each frame is held to its deadline.
void holdFrameRate() {
    constexpr int64_t framesPerSecond = 60;
    PaceClock::time_point now = PaceClock::now();
    auto deadlineOf = [](int64_t frame) {
        return paceStart + std::chrono::nanoseconds(frame * 1000000000 / framesPerSecond);
    };
    // After a pause or a frame that ran long, the lost time is not caught up.
    if (pacedFrames < 0 || now > deadlineOf(pacedFrames + 2)) {
        paceStart = now;
        pacedFrames = 0;
    }
    ++pacedFrames;
    std::this_thread::sleep_until(deadlineOf(pacedFrames));
}
}  // namespace

int largestScaleWithin(int width, int height) {
    return std::max(1, std::min(width / screenWidth, height / screenHeight));
}

int scaleFittingWithin(int wanted, int width, int height) {
    return std::min(wanted, largestScaleWithin(width, height));
}

SDL_Window* gameSdlWindow() { return state.window; }
bool sdlWindowEverOpened() { return state.everOpened; }
void sdlStartFullscreen(bool wanted) { state.startFullscreen = wanted; }
bool sdlFullscreen() { return state.desktopFullscreen; }

OpenedWindow sdlOpenWindow(const char* title, int scale, int colourBits, int fullscreenFlag) {
    // The start honours --fullscreen; the window keys F1 to F5 give a window.
    state.desktopFullscreen = !state.everOpened && state.startFullscreen;
    const int opened = openWindowAs(title, scale, colourBits, fullscreenFlag);
    return {opened, state.scale, state.fullscreenMode ? 1 : 0};
}

void sdlToggleFullscreen() {
    if (!state.window) return;
    const bool wanted = !state.desktopFullscreen;
    const std::string title = state.title;
    sdlCloseWindow();
    state.desktopFullscreen = wanted;
    // The game's scale stays what the last opening gave it.
    const int scale = state.scale, fullscreenFlag = state.fullscreenMode ? 1 : 0;
    if (openWindowAs(title.c_str(), scale, state.colourBits, fullscreenFlag) || !wanted) return;
    // A display that cannot go fullscreen keeps the game in its window.
    state.desktopFullscreen = false;
    openWindowAs(title.c_str(), scale, state.colourBits, fullscreenFlag);
}

bool sdlPictureRect(int& left, int& top, int& width, int& height) {
    if (!state.window) return false;
    SDL_GetWindowPosition(state.window, &left, &top);
    SDL_GetWindowSize(state.window, &width, &height);
    if (!state.desktopFullscreen) return true;
    int pixelsWide = 0, pixelsHigh = 0;
    SDL_GL_GetDrawableSize(state.window, &pixelsWide, &pixelsHigh);
    if (pixelsWide <= 0 || pixelsHigh <= 0) return true;
    const ScreenRect picture = fullscreenPicture(width, height, pixelsWide, pixelsHigh);
    left += picture.left;
    top += picture.top;
    width = picture.width;
    height = picture.height;
    return true;
}

ScreenRect fullscreenPicture(int windowWidth, int windowHeight, int pixelsWide, int pixelsHigh) {
    // The placement is in drawable pixels, which a high-density display
    // has more of than window units.
    const Placement placement = centredPlacement(pixelsWide, pixelsHigh);
    const int topPixels = pixelsHigh - placement.bottom - placement.scale * screenHeight;
    auto across = [&](int pixels) { return static_cast<int>(int64_t{pixels} * windowWidth / pixelsWide); };
    auto down = [&](int pixels) { return static_cast<int>(int64_t{pixels} * windowHeight / pixelsHigh); };
    return {across(placement.left), down(topPixels), across(placement.scale * screenWidth),
            down(placement.scale * screenHeight)};
}

namespace {
int openWindowAs(const char* title, int scale, int colourBits, int fullscreenFlag) {
    state.title = title;
    state.colourBits = colourBits;
    state.scale = scale;
    state.fullscreenMode = fullscreenFlag != 0;
    int width = scale * screenWidth, height = scale * screenHeight;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        reportOpenFailure("Failed To Register The Window Class.");
        return 0;
    }
    SDL_DisplayMode mode = {};
    if (state.fullscreenMode && !fullscreenModeFor(width, height, colourBits, mode)) {
        if (showMessageBox("The Requested Fullscreen Mode Is Not Supported By\nYour Video Card. Use Windowed Mode Instead?",
                           "Vell GL", boxQuestion)) {
            state.fullscreenMode = false;
        } else {
            showMessageBox("Program Will Now Close.", "ERROR", boxStop);
            return 0;
        }
    }
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
    if (state.fullscreenMode) {
        flags |= SDL_WINDOW_FULLSCREEN;
    } else if (state.desktopFullscreen) {
        // Covering the display by itself also where no window manager
        // makes it fullscreen.
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        displaySize(width, height);
    } else {
        fitToDisplay(width, height);
    }
    requestPixelFormat(colourBits);
    state.window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    if (!state.window) {
        // Asking for less than the display has works; anything it cannot do
        // at all is retried with what it offers by default.
        SDL_GL_ResetAttributes();
        state.window = SDL_CreateWindow(title, 0, 0, width, height, flags);
    }
    if (!state.window) {
        bool windowsWork = plainWindowPossible(width, height);
        sdlCloseWindow();
        reportOpenFailure(windowsWork ? "Can't Find A Suitable PixelFormat." : "Window Creation Error.");
        return 0;
    }
    if (state.fullscreenMode) SDL_SetWindowDisplayMode(state.window, &mode);
    setWindowIcon(state.window);
    state.context = SDL_GL_CreateContext(state.window);
    if (!state.context) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
        state.context = SDL_GL_CreateContext(state.window);
    }
    if (!state.context) {
        sdlCloseWindow();
        reportOpenFailure("Can't Create A GL Rendering Context.");
        return 0;
    }
    if (SDL_GL_MakeCurrent(state.window, state.context) != 0) {
        sdlCloseWindow();
        reportOpenFailure("Can't Activate The GL Rendering Context.");
        return 0;
    }
    SDL_ShowWindow(state.window);
    SDL_RaiseWindow(state.window);
    SDL_SetWindowInputFocus(state.window);
    if (state.crossHair) SDL_SetCursor(state.crossHair);
    if (state.fullscreenMode) SDL_ShowCursor(SDL_DISABLE);
    // Tear-free where the display honours it; holdFrameRate keeps the pace
    // where it does not.
    SDL_GL_SetSwapInterval(1);
    if (state.desktopFullscreen) SDL_GL_GetDrawableSize(state.window, &width, &height);
    setProjection(width, height);
    setFixedState();
    state.everOpened = true;
    return 1;
}
}  // namespace

void sdlCloseWindow() {
    if (state.fullscreenMode) SDL_ShowCursor(SDL_ENABLE);
    // The software renderer cannot let go of a context whose window was
    // closed from outside: it is left to the end of the program.
    if (state.context && sdlDisplayRefused()) state.context = nullptr;
    if (state.context) {
        if (SDL_GL_MakeCurrent(state.window, nullptr) != 0) reportCloseFailure("Release Of DC And RC Failed.");
        SDL_GL_DeleteContext(state.context);
        state.context = nullptr;
    }
    if (state.window) {
        sdlDestroyWindow(state.window);
        state.window = nullptr;
    }
}

void sdlClearContext() {
    if (!state.context || sdlDisplayRefused()) return;
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
}

void sdlPresent(const uint8_t* rgb, int scale) {
    if (state.context && !sdlDisplayRefused()) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        glDisable(GL_TEXTURE_2D);
        if (state.desktopFullscreen) {
            int width = 0, height = 0;
            SDL_GL_GetDrawableSize(state.window, &width, &height);
            const Placement placement = centredPlacement(width, height);
            placeRaster(width, height, placement);
            scale = placement.scale;
        }
        if (scale >= 1 && (scale <= 5 || state.desktopFullscreen))
            glPixelZoom(static_cast<float>(scale), static_cast<float>(scale));
        glDrawPixels(screenWidth, screenHeight, GL_RGB, GL_UNSIGNED_BYTE, rgb);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        SDL_GL_SwapWindow(state.window);
    }
    holdFrameRate();
}

void sdlPlaceWindow(int x, int y, int width, int height) {
    // A fullscreen window stays where it is.
    if (!state.window || state.desktopFullscreen) return;
    // The whole window stays on the display the corner is on, so the
    // pointer can always reach it again.
    SDL_Rect bounds = {};
    const SDL_Point corner = {x, y};
    for (int display = SDL_GetNumVideoDisplays() - 1; display >= 0; --display) {
        if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
        if (SDL_PointInRect(&corner, &bounds) || display == 0) {
            x = keptOnScreen(x, width, bounds.x, bounds.w);
            y = keptOnScreen(y, height, bounds.y, bounds.h);
            break;
        }
    }
    SDL_SetWindowPosition(state.window, x, y);
    SDL_SetWindowSize(state.window, width, height);
}

int keptOnScreen(int wanted, int size, int start, int length) {
    const int last = start + length - size;  // where the window's far edge meets the screen's
    if (wanted > last) wanted = last;
    return wanted < start ? start : wanted;
}

void sdlShowCursor() { SDL_ShowCursor(SDL_ENABLE); }

void createCrossHair() {
    if (!state.crossHair) state.crossHair = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_CROSSHAIR);
}

void freeCrossHair() {
    if (state.crossHair) SDL_FreeCursor(state.crossHair);
    state.crossHair = nullptr;
}
