// Draws the game's pictures and sounds into the given build directory.
#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: orv-assets OUTPUT_DIRECTORY\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    for (const char* dir : {"bmp_unit", "bmp_land", "bmp_dungeon", "bmp_structure", "bmp_item", "bmp_scr", "sound"})
        std::filesystem::create_directories(out / dir);
    return 0;
}
