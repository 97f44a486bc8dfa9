// Sounds over SDL2_mixer: one WAV at a time, played in the background.
#pragma once

// Opens the sound device, trying SDL's drivers without a word to the
// terminal; without one the game plays silently. verbose tells what was tried.
void startSound(bool verbose = false);
void stopSoundDevice();

void sdlPlaySound(const char* path);  // replaces the sound that plays
void sdlStopSound();
bool sdlSoundPlaying();
