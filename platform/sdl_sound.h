// Sounds over SDL2_mixer: one WAV at a time, played in the background.
#pragma once

// Opens the sound device; without one the game plays silently.
void startSound();
void stopSoundDevice();

void sdlPlaySound(const char* path);  // replaces the sound that plays
void sdlStopSound();
bool sdlSoundPlaying();
