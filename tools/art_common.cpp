#include "tools/art.h"

Picture::Picture(int w, int h, Colour fill) : width(w), height(h), rgb(static_cast<size_t>(w) * h * 3) {
    for (int i = 0; i < w * h; ++i) {
        rgb[i * 3] = fill.r;
        rgb[i * 3 + 1] = fill.g;
        rgb[i * 3 + 2] = fill.b;
    }
}

void Picture::set(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
}

Colour Picture::get(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return transparentKey;
    const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
    return {p[0], p[1], p[2]};
}

Colour paletteColour(char code) {
    switch (code) {
        case 'k': return {22, 18, 28};
        case '1': return {54, 52, 62};
        case '2': return {92, 90, 102};
        case '3': return {142, 140, 152};
        case '4': return {196, 196, 206};
        case 'w': return {246, 244, 236};
        case 'b': return {72, 46, 30};
        case 'n': return {122, 80, 46};
        case 'o': return {178, 122, 66};
        case 't': return {222, 178, 122};
        case 'r': return {140, 28, 32};
        case 'R': return {218, 58, 48};
        case 'p': return {240, 152, 142};
        case 'O': return {232, 132, 34};
        case 'y': return {242, 210, 62};
        case 'Y': return {255, 244, 156};
        case 'G': return {32, 88, 42};
        case 'g': return {62, 150, 62};
        case 'l': return {144, 212, 92};
        case 'B': return {32, 42, 112};
        case 'u': return {62, 104, 204};
        case 'c': return {124, 192, 242};
        case 'v': return {82, 40, 122};
        case 'V': return {152, 92, 204};
        case 's': return {232, 182, 142};
        case 'S': return {188, 128, 98};
        case 'q': return {40, 140, 130};
        case 'Q': return {110, 210, 196};
        default: return transparentKey;
    }
}

Picture pictureFromRows(const std::vector<std::string>& rows) {
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(rows[0].size()) : 0;
    Picture picture(width, height);
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width && x < static_cast<int>(rows[row].size()); ++x)
            picture.set(x, height - 1 - row, paletteColour(rows[row][x]));
    return picture;
}
