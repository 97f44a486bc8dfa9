// Synthesis of the game's sounds: a chime for a new level, a roar for the
// fireball and a crack for the lightning. Noise comes from our own small
// generator so every build writes the same bytes.
#include <cmath>

#include "platform/files.h"
#include "render/little_endian.h"
#include "tools/sound.h"

namespace {

constexpr double pi = 3.14159265358979323846;

struct Noise {
    uint32_t state;
    double next() {  // -1 .. 1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

std::vector<int16_t> toPcm(const std::vector<double>& wave, double peak) {
    double loudest = 1e-9;
    for (double v : wave) loudest = std::fmax(loudest, std::fabs(v));
    std::vector<int16_t> out(wave.size());
    for (size_t i = 0; i < wave.size(); ++i) out[i] = static_cast<int16_t>(std::lround(wave[i] / loudest * peak * 32767));
    return out;
}

// Three bell notes rising (C, E, G, then the octave), each with a bright
// overtone that dies faster than the note.
std::vector<int16_t> chime() {
    const double seconds = 1.1;
    std::vector<double> wave(static_cast<size_t>(seconds * soundRate));
    const double notes[] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int n = 0; n < 4; ++n) {
        const size_t start = static_cast<size_t>(n * 0.12 * soundRate);
        for (size_t i = start; i < wave.size(); ++i) {
            const double t = static_cast<double>(i - start) / soundRate;
            const double attack = std::fmin(1.0, t / 0.004);
            const double body = std::sin(2 * pi * notes[n] * t) * std::exp(-t * 4.0);
            const double ring = 0.35 * std::sin(2 * pi * notes[n] * 2.76 * t) * std::exp(-t * 11.0);
            wave[i] += attack * (body + ring) * (n == 3 ? 0.9 : 0.7);
        }
    }
    return toPcm(wave, 0.7);
}

// A rush of low-passed noise with a falling growl under it, swelling fast
// and dying away.
std::vector<int16_t> roar() {
    const double seconds = 0.9;
    std::vector<double> wave(static_cast<size_t>(seconds * soundRate));
    Noise noise{0x5EED0F1Au};
    double low = 0, lower = 0;
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = static_cast<double>(i) / soundRate;
        low += 0.12 * (noise.next() - low);
        lower += 0.05 * (low - lower);
        const double growl = std::sin(2 * pi * (95.0 - 40.0 * t) * t + 0.8 * std::sin(2 * pi * 31 * t));
        const double envelope = std::fmin(1.0, t / 0.06) * std::exp(-std::fmax(0.0, t - 0.15) * 4.5);
        const double flicker = 0.75 + 0.25 * std::sin(2 * pi * 13 * t);
        wave[i] = envelope * (2.2 * low * flicker + 1.4 * lower + 0.35 * growl);
    }
    return toPcm(wave, 0.8);
}

// A sharp bright snap of high-passed noise, a few crackling after-snaps and
// a short rolling rumble.
std::vector<int16_t> crack() {
    const double seconds = 0.8;
    std::vector<double> wave(static_cast<size_t>(seconds * soundRate));
    Noise noise{0xB01D5EEDu};
    double previous = 0, rumble = 0;
    const double snaps[] = {0.0, 0.045, 0.11, 0.19};
    for (size_t i = 0; i < wave.size(); ++i) {
        const double t = static_cast<double>(i) / soundRate;
        const double white = noise.next();
        const double high = white - previous;
        previous = white;
        rumble += 0.02 * (white - rumble);
        double snap = 0;
        for (int s = 0; s < 4; ++s)
            if (t >= snaps[s]) snap += std::exp(-(t - snaps[s]) * (s == 0 ? 38.0 : 60.0)) * (s == 0 ? 1.0 : 0.55);
        const double roll = std::fmin(1.0, t / 0.03) * std::exp(-t * 3.5);
        wave[i] = 1.1 * high * snap + 9.0 * rumble * roll;
    }
    return toPcm(wave, 0.85);
}

}  // namespace

void addSounds(std::vector<SoundEntry>& sounds) {
    sounds.push_back({"level", chime()});
    sounds.push_back({"fireball", roar()});
    sounds.push_back({"lightning", crack()});
}

bool writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    for (char c : {'R', 'I', 'F', 'F'}) out.push_back(c);
    appendLittle32(out, 36 + dataBytes);
    for (char c : {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '}) out.push_back(c);
    appendLittle32(out, 16);
    appendLittle16(out, 1);  // PCM
    appendLittle16(out, 1);  // mono
    appendLittle32(out, static_cast<uint32_t>(rate));
    appendLittle32(out, static_cast<uint32_t>(rate) * 2);
    appendLittle16(out, 2);
    appendLittle16(out, 16);
    for (char c : {'d', 'a', 't', 'a'}) out.push_back(c);
    appendLittle32(out, dataBytes);
    for (int16_t s : samples) appendLittle16(out, static_cast<uint16_t>(s));
    std::string error;
    return writeWholeFile(path, out, error);
}
