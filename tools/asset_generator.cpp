// Draws the game's pictures and sounds into the given build directory:
// OUTPUT/<directory>/<name>.bmp for every picture of the image catalogue,
// OUTPUT/sound/<name>.wav and the application icon as
// OUTPUT/icons/SIZExSIZE/orv.png. The same program always writes the same
// bytes. A picture of the catalogue that no art file draws, or a sprite drawn
// from malformed rows, stops it with an error, so the build fails.
//
//   orv-assets OUTPUT                          the game's data
//   orv-assets OUTPUT --sheet FILE.bmp|.png    also every picture and both fonts on one sheet
//   orv-assets OUTPUT --scene FILE.bmp|.png    also a mock dungeon scene at 3x
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <string>

#include "platform/files.h"
#include "render/bmp_writer.h"
#include "render/images.h"
#include "render/map_view.h"
#include "tools/art.h"
#include "tools/art_preview.h"
#include "tools/level_exchange.h"
#include "tools/sound.h"

namespace {

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Tiled's tileset of the cells: sixteen tiles a row, tile id = cell code,
// each the picture the map view draws for the code (none: transparent).
bool writeTileset(const std::filesystem::path& out, const std::map<std::string, Picture>& drawn) {
    Picture tiles(256, 256);
    for (int code = 0; code < 256; ++code) {
        const int slot = cellPicture(static_cast<uint8_t>(code));
        if (slot == 0) continue;
        for (const ImageCatalogueEntry& entry : imageCatalogue) {
            if (entry.slot != slot) continue;
            const Picture& picture = drawn.at(std::string(entry.directory) + "/" + entry.name);
            // Tiled counts rows from the top; a Picture's row 0 is the bottom.
            // Every pixel, as the map view draws ground.
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x) tiles.set(code % 16 * 16 + x, 256 - (code / 16 + 1) * 16 + y, picture.get(x, y));
            break;
        }
    }
    std::filesystem::create_directories(out / "tiled");
    const std::string tileset = tilesetJson();
    std::string error;
    return writeWholeFile((out / tilesetName).string(), tileset.data(), tileset.size(), error) &&
           writePng((out / tilesetImageName).string(), tiles, true);
}

bool writePreview(const std::string& path, const Picture& preview) {
    if (endsWith(path, ".png")) return writePng(path, preview, false);
    return writeBmp(path, preview.width, preview.height, preview.rgb.data());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: orv-assets OUTPUT_DIRECTORY [--sheet FILE | --scene FILE]  (FILE .bmp or .png)\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    for (const char* dir : {"bmp_unit", "bmp_land", "bmp_dungeon", "bmp_structure", "bmp_item", "bmp_scr", "sound"})
        std::filesystem::create_directories(out / dir);

    ArtSink sink;
    try {
        addUnitArt(sink);
        addItemArt(sink);
        addDungeonArt(sink);
        addLandArt(sink);
        addStructureArt(sink);
        addScreenArt(sink);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "orv-assets: %s\n", error.what());
        return 1;
    }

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
        std::fprintf(stderr, "orv-assets: no art for %s\n", key.c_str());
        ++problems;
    }
    if (problems) return 1;

    for (const auto& [key, picture] : drawn) {
        const std::string path = (out / (key + ".bmp")).string();
        if (!writeBmp(path, picture.width, picture.height, picture.rgb.data())) {
            std::fprintf(stderr, "orv-assets: cannot write %s\n", path.c_str());
            ++problems;
        }
    }

    if (!writeIcons(out, drawn.at("bmp_dungeon/floor"), drawn.at("bmp_unit/unit_mage"))) {
        std::fprintf(stderr, "orv-assets: cannot write the icons\n");
        ++problems;
    }

    if (!writeTileset(out, drawn)) {
        std::fprintf(stderr, "orv-assets: cannot write the Tiled tileset\n");
        ++problems;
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
        if (!writePreview(argv[3], preview)) {
            std::fprintf(stderr, "orv-assets: cannot write %s\n", argv[3]);
            ++problems;
        }
    }
    return problems ? 1 : 0;
}
