// The application icon: the party's hero on a flagstone in a rounded frame
// of wall stone, drawn at 16 x 16 in the game's own pictures and light, and
// written enlarged by whole factors for the desktop's icon sizes.
#include <filesystem>

#include "render/bmp_writer.h"
#include "tools/art.h"

namespace {

constexpr int iconBase = 16;
constexpr int iconSizes[] = {16, 32, 48, 64, 128, 256};
constexpr int windowIconSide = 48;

// The frame's corners are cut off by this many pixels along each edge.
bool outsideRoundedSquare(int x, int y) {
    const int cx = x < 2 ? 2 - x : x > 13 ? x - 13 : 0;
    const int cy = y < 2 ? 2 - y : y > 13 ? y - 13 : 0;
    return cx + cy > 2;
}

Picture iconPicture(const Picture& floor, const Picture& hero) {
    Picture icon(iconBase, iconBase);
    const Colour stone = {128, 130, 150};
    for (int y = 0; y < iconBase; ++y)
        for (int x = 0; x < iconBase; ++x) {
            if (outsideRoundedSquare(x, y)) continue;
            const bool rim = outsideRoundedSquare(x - 1, y) || outsideRoundedSquare(x + 1, y) ||
                             outsideRoundedSquare(x, y - 1) || outsideRoundedSquare(x, y + 1);
            if (!rim) {
                icon.set(x, y, floor.get(x, y));
                continue;
            }
            // Lit along the top and left, shaded along the bottom and right.
            const int amount = (x < 8 && y >= 8) ? 36 : (x >= 8 && y < 8) ? -40 : 0;
            icon.set(x, y, shade(stone, amount));
        }
    castShadow(icon, hero);
    overlay(icon, hero);
    // The hero's shadow and outline must not fill the cut corners again.
    for (int y = 0; y < iconBase; ++y)
        for (int x = 0; x < iconBase; ++x)
            if (outsideRoundedSquare(x, y)) icon.set(x, y, transparentKey);
    return icon;
}

Picture enlarged(const Picture& p, int factor) {
    Picture out(p.width * factor, p.height * factor);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.set(x, y, p.get(x / factor, y / factor));
    return out;
}

}  // namespace

bool writeIcons(const std::filesystem::path& out, const Picture& floor, const Picture& hero) {
    const Picture icon = iconPicture(floor, hero);
    bool ok = true;
    for (int size : iconSizes) {
        const std::string side = std::to_string(size);
        const std::filesystem::path dir = out / "icons" / (side + "x" + side);
        std::filesystem::create_directories(dir);
        ok = writePng((dir / "orv.png").string(), enlarged(icon, size / iconBase), true) && ok;
    }
    // The window's own icon, read by the game beside its pictures; the
    // transparent key stays in it, and the game keys it out.
    const Picture windowIcon = enlarged(icon, windowIconSide / iconBase);
    std::filesystem::create_directories(out / "bmp_icon");
    ok = writeBmp((out / "bmp_icon/orv.bmp").string(), windowIcon.width, windowIcon.height, windowIcon.rgb.data()) && ok;
    return ok;
}
