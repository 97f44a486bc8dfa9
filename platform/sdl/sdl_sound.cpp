#include "platform/sdl/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {
bool deviceOpen = false;
Mix_Chunk* playing = nullptr;
constexpr int soundChannel = 0;
int volumePercent = 100;
bool muted = false;

void applyVolume() {
    if (deviceOpen) Mix_Volume(soundChannel, muted ? 0 : (volumePercent * MIX_MAX_VOLUME + 50) / 100);
}

void dropPlayingSound() {
    if (!playing) return;
    // A chunk may be freed only once the mixer has let go of it.
    Mix_HaltChannel(soundChannel);
    Mix_FreeChunk(playing);
    playing = nullptr;
}
// The kernel lists its sound cards here; without one it says so, or the
// file is not there at all.
bool machineHasSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    std::string line;
    while (std::getline(cards, line)) {
        size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos && std::isdigit(static_cast<unsigned char>(line[first]))) return true;
    }
    return false;
}

bool openDevice(bool verbose, const char* driver) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (verbose) std::fprintf(stderr, "orv: sound driver %s: %s\n", driver, SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        if (verbose) std::fprintf(stderr, "orv: sound driver %s: %s\n", driver, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    if (verbose) std::fprintf(stderr, "orv: sound through %s\n", SDL_GetCurrentAudioDriver());
    return true;
}

bool openQuietly(bool verbose) {
    // A driver the player named in SDL_AUDIODRIVER is the only one tried.
    const char* named = std::getenv("SDL_AUDIODRIVER");
    if (named && *named) return openDevice(verbose, named);
    const bool soundCard = machineHasSoundCard();
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
        const char* driver = SDL_GetAudioDriver(i);
        if (!driver || !soundDriverWorthTrying(driver, soundCard)) continue;
        SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
        if (openDevice(verbose, driver)) return true;
    }
    return false;
}
}  // namespace

// The drivers that reach the card through ALSA's library fill the terminal
// with its complaints when there is no card, so they are left out then.
// "disk" writes the sound to a file and "dummy" plays nothing: SDL uses
// them only when asked by name.
bool soundDriverWorthTrying(const char* name, bool soundCard) {
    if (std::strcmp(name, "disk") == 0 || std::strcmp(name, "dummy") == 0) return false;
    if (!soundCard && (std::strcmp(name, "alsa") == 0 || std::strcmp(name, "sndio") == 0)) return false;
    return true;
}

void startSound(bool verbose) {
    if (deviceOpen) return;
    if (!openQuietly(verbose)) {
        if (verbose) std::fprintf(stderr, "orv: no sound device could be opened; the game plays silently\n");
        return;
    }
    Mix_AllocateChannels(1);
    deviceOpen = true;
    applyVolume();
}

void stopSoundDevice() {
    if (!deviceOpen) return;
    dropPlayingSound();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void sdlPlaySound(const char* path) {
    if (!deviceOpen) return;
    dropPlayingSound();
    if (!path || !*path) return;
    playing = Mix_LoadWAV(path);
    if (playing && Mix_PlayChannel(soundChannel, playing, 0) < 0) dropPlayingSound();
}

void sdlStopSound() {
    if (deviceOpen) dropPlayingSound();
}

bool sdlSoundPlaying() { return deviceOpen && Mix_Playing(soundChannel) != 0; }

void sdlSetVolume(int percent, bool mute) {
    volumePercent = percent < 0 ? 0 : percent > 100 ? 100 : percent;
    muted = mute;
    applyVolume();
}
