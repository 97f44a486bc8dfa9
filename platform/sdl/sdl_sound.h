// Sounds over SDL2_mixer: one WAV at a time, played in the background.
#pragma once

// Opens the sound device, trying SDL's drivers without a word to the
// terminal; without one the game plays silently. verbose tells what was tried.
void startSound(bool verbose = false);
void stopSoundDevice();
// Whether startSound tries SDL's driver of this name, on a machine with or
// without a sound card, when the player has not named one in SDL_AUDIODRIVER.
bool soundDriverWorthTrying(const char* name, bool soundCard);

void sdlPlaySound(const char* path);  // replaces the sound that plays
void sdlStopSound();
bool sdlSoundPlaying();

// The player's volume, 0 to 100, and mute; kept for a device opened later.
void sdlSetVolume(int percent, bool mute);
