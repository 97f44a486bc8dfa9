// Draws the game's pictures and sounds into the given build directory:
// OUTPUT/<directory>/<name>.bmp for every picture of the image catalogue and
// OUTPUT/sound/<name>.wav. The same program always writes the same bytes.
//
//   orv-assets OUTPUT                     the game's data
//   orv-assets OUTPUT --sheet FILE.bmp    also every picture enlarged on one sheet
//   orv-assets OUTPUT --scene FILE.bmp    also a mock dungeon scene at 3x
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "render/bmp_writer.h"
#include "render/images.h"
#include "tools/art.h"
#include "tools/art_preview.h"
#include "tools/sound.h"

namespace {

// Tiles, units and items sit on the map's 16-pixel grid; a structure covers
// two by two cells.
int expectedSide(const std::string& directory) { return directory == "bmp_structure" ? 32 : 16; }

// Stands in for a picture no art file drew yet: a loud magenta-and-ink check
// that nobody mistakes for finished art.
Picture missingArt(int side) {
    Picture p(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) p.set(x, y, ((x / 4 + y / 4) % 2) ? Colour{230, 40, 200} : paletteColour('k'));
    return p;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: orv-assets OUTPUT_DIRECTORY [--sheet FILE.bmp | --scene FILE.bmp]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const char* dir : {"bmp_unit", "bmp_land", "bmp_dungeon", "bmp_structure", "bmp_item", "bmp_scr", "sound"})
        std::filesystem::create_directories(out / dir);

    ArtSink sink;
    addUnitArt(sink);
    addItemArt(sink);
    addDungeonArt(sink);
    addLandArt(sink);
    addStructureArt(sink);
    addScreenArt(sink);

    // One picture per file; the first drawing of a name wins.
    std::map<std::string, Picture> drawn;
    int problems = 0;
    for (ArtEntry& entry : sink) {
        const std::string key = entry.directory + "/" + entry.name;
        if (drawn.count(key)) {
            std::fprintf(stderr, "orv-assets: %s is drawn twice; the first drawing is kept\n", key.c_str());
            continue;
        }
        if (entry.picture.width % 4 != 0 || entry.picture.width <= 0 || entry.picture.height <= 0) {
            std::fprintf(stderr, "orv-assets: %s is %dx%d; widths must be a positive multiple of 4\n", key.c_str(),
                         entry.picture.width, entry.picture.height);
            ++problems;
            continue;
        }
        drawn.emplace(key, std::move(entry.picture));
    }
    for (const ImageCatalogueEntry& entry : imageCatalogue) {
        const std::string key = std::string(entry.directory) + "/" + entry.name;
        if (drawn.count(key)) continue;
        std::fprintf(stderr, "orv-assets: no art for %s yet; writing a placeholder\n", key.c_str());
        drawn.emplace(key, missingArt(expectedSide(entry.directory)));
    }

    for (const auto& [key, picture] : drawn) {
        const std::string path = (out / (key + ".bmp")).string();
        if (!writeBmp(path, picture.width, picture.height, picture.rgb.data())) {
            std::fprintf(stderr, "orv-assets: cannot write %s\n", path.c_str());
            ++problems;
        }
    }

    std::vector<SoundEntry> sounds;
    addSounds(sounds);
    for (const SoundEntry& sound : sounds) {
        const std::string path = (out / "sound" / (sound.name + ".wav")).string();
        if (!writeWav(path, sound.samples, soundRate)) {
            std::fprintf(stderr, "orv-assets: cannot write %s\n", path.c_str());
            ++problems;
        }
    }

    if (argc == 4) {
        const std::string mode = argv[2];
        Picture preview;
        if (mode == "--sheet") preview = contactSheet(drawn);
        else if (mode == "--scene") preview = dungeonScene(drawn);
        else {
            std::fprintf(stderr, "orv-assets: unknown mode %s\n", mode.c_str());
            return 2;
        }
        if (!writeBmp(argv[3], preview.width, preview.height, preview.rgb.data())) ++problems;
    }
    return problems ? 1 : 0;
}
