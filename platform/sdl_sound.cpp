/*
 * Plays one WAV at a time on a single mixer channel. startSound must have succeeded first:
 * deviceOpen guards the other calls, which otherwise do nothing. playing owns the loaded chunk
 * until dropPlayingSound frees it, which may be long after the sound has ended.
 */
#include "platform/sdl_sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

namespace {
bool deviceOpen = false;
Mix_Chunk* playing = nullptr;
constexpr int soundChannel = 0;

void dropPlayingSound() {
    if (!playing) return;
    // A chunk may be freed only once the mixer has let go of it.
    Mix_HaltChannel(soundChannel);
    Mix_FreeChunk(playing);
    playing = nullptr;
}
}  // namespace

void startSound() {
    if (deviceOpen) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // Gives back the audio subsystem started above, so a later startSound can try again from
        // the beginning.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(1);
    deviceOpen = true;
}

void stopSoundDevice() {
    if (!deviceOpen) return;
    // The chunk has to be freed while the mixer is still open.
    dropPlayingSound();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

void sdlPlaySound(const char* path) {
    if (!deviceOpen) return;
    dropPlayingSound();
    // Tested after the drop, so a null or empty path still silences the current sound.
    if (!path || !*path) return;
    playing = Mix_LoadWAV(path);
    // A chunk that found no channel is freed at once.
    if (playing && Mix_PlayChannel(soundChannel, playing, 0) < 0) dropPlayingSound();
}

void sdlStopSound() {
    if (deviceOpen) dropPlayingSound();
}

bool sdlSoundPlaying() { return deviceOpen && Mix_Playing(soundChannel) != 0; }
