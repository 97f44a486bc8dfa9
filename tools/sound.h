// The game's three sounds, synthesised: 16-bit mono PCM at soundRate.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

inline constexpr int soundRate = 22050;

struct SoundEntry {
    std::string name;  // file name under sound/, without ".wav"
    std::vector<int16_t> samples;
};

void addSounds(std::vector<SoundEntry>& sounds);
bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate);
