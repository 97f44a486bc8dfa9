// Reading the game's pictures: the BMP reader and the catalogue of which file
// fills which image slot.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/config.h"
#include "base/tables.h"
#include "platform/platform.h"
#include "render/images.h"
#include "render/little_endian.h"

// Grouped as the game loads them: units, landscape, dungeon, structures,
// items and decorations, screens. The slot numbers are the pictures' identities
// in unit, structure and item records. The dagger's template shows picture 600
// and the knife's 601, so the two files go there.
const ImageCatalogueEntry imageCatalogue[imageCatalogueSize] = {
    {801, "bmp_unit", "unit_giant_rat"},
    {802, "bmp_unit", "unit_green_slime"},
    {803, "bmp_unit", "unit_dog"},
    {805, "bmp_unit", "unit_serpent"},
    {806, "bmp_unit", "unit_fungus"},
    {810, "bmp_unit", "unit_goblin"},
    {811, "bmp_unit", "unit_nabos"},
    {812, "bmp_unit", "unit_orc_b"},
    {820, "bmp_unit", "unit_beatle"},
    {821, "bmp_unit", "unit_gor_dog"},
    {822, "bmp_unit", "unit_giant_spider"},
    {823, "bmp_unit", "unit_serpent_fire"},
    {824, "bmp_unit", "unit_beatle_fire"},
    {829, "bmp_unit", "unit_drius"},
    {830, "bmp_unit", "unit_rust_monster"},
    {831, "bmp_unit", "unit_giant_worm"},
    {832, "bmp_unit", "unit_gelatinous_cube"},
    {840, "bmp_unit", "unit_polar_geer"},
    {841, "bmp_unit", "unit_squeletton"},
    {842, "bmp_unit", "unit_squeletton_zombi_wounded"},
    {843, "bmp_unit", "unit_squeletton_zombi"},
    {849, "bmp_unit", "unit_mage"},
    {852, "bmp_unit", "unit_squeletton_sturdy"},
    {853, "bmp_unit", "unit_dwarf"},
    {854, "bmp_unit", "unit_squeletton_monster"},
    {861, "bmp_unit", "unit_squeletton_brave"},
    {863, "bmp_unit", "unit_squeletton_floating"},
    {870, "bmp_unit", "unit_minotor"},
    {871, "bmp_unit", "unit_floating_eye"},
    {872, "bmp_unit", "unit_squeletton_fire"},
    {874, "bmp_unit", "unit_mage_eye"},
    {875, "bmp_unit", "unit_squeletton_ogre"},
    {876, "bmp_unit", "unit_ogre"},
    {878, "bmp_unit", "unit_squeletton_armored"},
    {881, "bmp_unit", "unit_medusa"},
    {882, "bmp_unit", "unit_squeletton_warrior"},
    {883, "bmp_unit", "unit_mantis"},
    {890, "bmp_unit", "unit_squeletton_evil"},
    {902, "bmp_unit", "unit_lich"},
    {903, "bmp_unit", "unit_dragon"},
    {904, "bmp_unit", "unit_dragon_hydra"},
    {906, "bmp_unit", "unit_dragon_basilic"},
    {960, "bmp_unit", "unit_fire"},
    {961, "bmp_unit", "unit_fire_fire"},
    {962, "bmp_unit", "unit_fire_fire_fire"},
    {963, "bmp_unit", "unit_water"},
    {964, "bmp_unit", "unit_water_water"},
    {965, "bmp_unit", "unit_water_water_water"},
    {966, "bmp_unit", "unit_earth"},
    {967, "bmp_unit", "unit_earth_earth"},
    {968, "bmp_unit", "unit_earth_earth_earth"},
    {969, "bmp_unit", "unit_air"},
    {970, "bmp_unit", "unit_air_air"},
    {971, "bmp_unit", "unit_air_air_air"},
    {10, "bmp_land", "plain"},
    {11, "bmp_land", "forest"},
    {12, "bmp_land", "forest_fruit"},
    {13, "bmp_land", "forest_gray"},
    {14, "bmp_land", "water"},
    {15, "bmp_land", "water_deep"},
    {16, "bmp_land", "swamp_a"},
    {17, "bmp_land", "desert_a"},
    {18, "bmp_land", "hills_a"},
    {19, "bmp_land", "mountain"},
    {20, "bmp_land", "mountain_high_a"},
    {21, "bmp_land", "forest_leaf"},
    {22, "bmp_land", "road"},
    {23, "bmp_land", "forest_b"},
    {24, "bmp_land", "forest_c"},
    {180, "bmp_land", "village_b"},
    {181, "bmp_land", "village_b_yellow"},
    {182, "bmp_land", "village_b_blue"},
    {183, "bmp_land", "village_b_green"},
    {184, "bmp_land", "village_b_red"},
    {189, "bmp_land", "castle_a"},
    {190, "bmp_land", "grottus"},
    {191, "bmp_land", "mine"},
    {192, "bmp_land", "iron_mine"},
    {193, "bmp_land", "forest_leaf"},
    {111, "bmp_dungeon", "wall"},
    {118, "bmp_dungeon", "floor_marble"},
    {119, "bmp_dungeon", "floor"},
    {120, "bmp_dungeon", "chest"},
    {121, "bmp_dungeon", "chest_open"},
    {122, "bmp_dungeon", "candelabrum"},
    {123, "bmp_dungeon", "candelabrum_extinct"},
    {124, "bmp_dungeon", "coffin"},
    {125, "bmp_dungeon", "coffin_open"},
    {126, "bmp_dungeon", "floor_bones"},
    {127, "bmp_dungeon", "floor_bones_cleaned"},
    {128, "bmp_dungeon", "door"},
    {129, "bmp_dungeon", "door_opened"},
    {130, "bmp_dungeon", "source"},
    {131, "bmp_dungeon", "source_complete"},
    {132, "bmp_dungeon", "spawn"},
    {133, "bmp_dungeon", "spawn_complete"},
    {134, "bmp_dungeon", "fountain"},
    {135, "bmp_dungeon", "fountain_drank"},
    {136, "bmp_dungeon", "stairsd"},
    {137, "bmp_dungeon", "stairsu"},
    {140, "bmp_dungeon", "circle"},
    {141, "bmp_dungeon", "circle_golden"},
    {142, "bmp_dungeon", "circle_aflamed"},
    {144, "bmp_dungeon", "altar"},
    {145, "bmp_dungeon", "altar_jeweled"},
    {146, "bmp_dungeon", "altar_dark"},
    {148, "bmp_dungeon", "trap"},
    {149, "bmp_dungeon", "trap_disabled"},
    {152, "bmp_dungeon", "torch"},
    {153, "bmp_dungeon", "torch_extinct"},
    {155, "bmp_dungeon", "geer_mecanism"},
    {156, "bmp_dungeon", "lever"},
    {160, "bmp_dungeon", "source"},
    {161, "bmp_dungeon", "source_red"},
    {162, "bmp_dungeon", "source_green"},
    {163, "bmp_dungeon", "source_blue"},
    {164, "bmp_dungeon", "source_yellow"},
    {165, "bmp_dungeon", "source_brown"},
    {167, "bmp_dungeon", "scrolls"},
    {390, "bmp_structure", "hart"},
    {400, "bmp_structure", "structure_farm"},
    {401, "bmp_structure", "structure_merchant"},
    {402, "bmp_structure", "structure_quary"},
    {403, "bmp_structure", "structure_stable"},
    {404, "bmp_structure", "structure_tower"},
    {405, "bmp_structure", "structure_barrack"},
    {406, "bmp_structure", "structure_blacksmith"},
    {407, "bmp_structure", "structure_castle"},
    {408, "bmp_structure", "structure_church"},
    {0, "bmp_item", "blank"},
    {600, "bmp_item", "item_dagger"},
    {601, "bmp_item", "item_knife"},
    {602, "bmp_item", "item_short_sword"},
    {603, "bmp_item", "item_gauche"},
    {604, "bmp_item", "item_long_sword"},
    {605, "bmp_item", "item_bastard_sword"},
    {606, "bmp_item", "item_kopesh"},
    {607, "bmp_item", "item_blade"},
    {608, "bmp_item", "item_blade_ameliorated"},
    {609, "bmp_item", "item_behead"},
    {610, "bmp_item", "item_broad_sword"},
    {611, "bmp_item", "item_horner"},
    {612, "bmp_item", "item_glaive"},
    {613, "bmp_item", "item_saber"},
    {614, "bmp_item", "item_saber_ameliorated"},
    {615, "bmp_item", "item_whale_blade"},
    {616, "bmp_item", "item_whale_blade_ameliorated"},
    {617, "bmp_item", "item_two_handed_sword"},
    {618, "bmp_item", "item_two_bladed_sword"},
    {619, "bmp_item", "item_two_bladed_sword_ameliorated"},
    {3000, "bmp_item", "item_bag"},
    {3001, "bmp_item", "item_blue_bag"},
    {630, "bmp_item", "item_maul"},
    {631, "bmp_item", "item_morningstar"},
    {632, "bmp_item", "item_mace"},
    {633, "bmp_item", "item_war_mace"},
    {640, "bmp_item", "item_staff"},
    {641, "bmp_item", "item_rod"},
    {642, "bmp_item", "item_wand"},
    {650, "bmp_item", "item_hand_axe"},
    {651, "bmp_item", "item_axe"},
    {652, "bmp_item", "item_battle_axe"},
    {653, "bmp_item", "item_iron_battle_axe"},
    {654, "bmp_item", "item_iron_ordered_battle_axe"},
    {655, "bmp_item", "item_iron_rubioux_battle_axe"},
    {680, "bmp_item", "item_potion_red"},
    {681, "bmp_item", "item_potion_green"},
    {682, "bmp_item", "item_potion_blue"},
    {683, "bmp_item", "item_potion_yellow"},
    {684, "bmp_item", "item_potion_white"},
    {730, "bmp_item", "item_blue_robe"},
    {731, "bmp_item", "item_red_robe"},
    {732, "bmp_item", "item_gray_robe"},
    {740, "bmp_item", "item_leather_armor"},
    {741, "bmp_item", "item_studded_leather_armor"},
    {742, "bmp_item", "item_chain_mail"},
    {743, "bmp_item", "item_scale_armor_b"},
    {744, "bmp_item", "item_plate_armor"},
    {745, "bmp_item", "item_full_plate_armor"},
    {746, "bmp_item", "item_magic_armor"},
    {780, "bmp_item", "socket"},
    {785, "bmp_item", "alleviated_corner1"},
    {786, "bmp_item", "alleviated_corner2"},
    {787, "bmp_item", "alleviated_corner3"},
    {788, "bmp_item", "alleviated_corner4"},
    {1000, "bmp_scr", "intro1"},
};

namespace {

// The slot's picture, read from an open file whose header is already known
// good. Rows are stored padded to four bytes, bottom row first unless the
// height is negative.
int readPixels(FILE* file, const uint8_t* header, ImageSlot& slot) {
    // Both sizes are read as signed because the sign of the height carries the row order: stored
    // bytes F0 FF FF FF read as -16, a picture of 16 rows with the top one first.
    const int32_t width = static_cast<int32_t>(readLittle32(header + 18));
    const int32_t storedHeight = static_cast<int32_t>(readLittle32(header + 22));
    const uint32_t dataOffset = readLittle32(header + 10);
    const bool topDown = storedHeight < 0;
    // A height of INT32_MIN has no positive counterpart; the side test rejects it.
    const int64_t height = topDown ? -static_cast<int64_t>(storedHeight) : storedHeight;
    // These tests come before the slot is touched, so a refused header leaves the slot's former
    // picture as it was. The cap on both sides also bounds the allocation further down.
    if (width <= 0 || height <= 0 || width > maxBitmapSide || height > maxBitmapSide) return 0;
    // The pixels cannot begin inside the 54 header bytes already read. The seek passes over
    // whatever lies between header and pixels: an offset of 70 skips 16 bytes. It counts from the
    // start of the file, so the picture has to begin there.
    if (dataOffset < 54 || std::fseek(file, static_cast<long>(dataOffset), SEEK_SET) != 0) return 0;

    const size_t rowBytes = static_cast<size_t>(width) * 3;
    // Only the file pads its rows. Width 5 takes 15 bytes in memory and 16 in the file; width 4
    // takes 12 in both. The slot's rows lie end to end because drawing finds row i at width * i *
    // 3.
    const size_t paddedRowBytes = (rowBytes + 3) & ~static_cast<size_t>(3);
    // The former picture is let go before its pointer is overwritten below. From here on there is
    // no way back to it: a failed allocation or a short file ends with the slot released, not with
    // the old picture.
    releaseImage(slot);
    slot.width = width;
    slot.height = static_cast<int32_t>(height);
    slot.bytesPerPixel = 3;
    // The slot owns this buffer once the function succeeds. A 16 x 16 picture takes 48 * 16 = 768
    // bytes, with no room for padding.
    slot.pixels = static_cast<uint8_t*>(std::malloc(rowBytes * static_cast<size_t>(height)));
    // The slot already carries the new size here, and pickImage goes by that size without looking
    // at the pixels, so the slot is released again before giving up.
    if (!slot.pixels) {
        releaseImage(slot);
        return 0;
    }
    // Three bytes are enough, since rounding up to a multiple of four adds 0 to 3. What lands here
    // is thrown away.
    uint8_t padding[3];
    for (int64_t stored = 0; stored < height; ++stored) {
        // Row 0 in memory is the bottom row, as in the frame buffer, where y grows upward. A
        // bottom-first file is taken in order; in a top-first file of 4 rows, stored row 0 goes to
        // row 3 and stored row 3 to row 0.
        const int64_t row = topDown ? height - 1 - stored : stored;
        uint8_t* target = slot.pixels + static_cast<size_t>(row) * rowBytes;
        const size_t padBytes = paddedRowBytes - rowBytes;
        // The last row's padding may be missing from a file cut just short.
        const bool lastRow = stored == height - 1;
        // Each row is read straight into its place, and the padding after it must be consumed too,
        // or every later row would start up to three bytes early and the picture would shear. A
        // row that comes up short rejects the whole picture, so a half-read one is not kept.
        if (std::fread(target, 1, rowBytes, file) != rowBytes ||
            (!lastRow && padBytes && std::fread(padding, 1, padBytes, file) != padBytes)) {
            releaseImage(slot);
            return 0;
        }
    }
    // The file holds blue, green, red; the frame buffer wants red first.
    for (size_t i = 0; i < rowBytes * static_cast<size_t>(height); i += 3) {
        // Red and blue change places and green stays where it is: 246, 0, 255 in the file becomes
        // 255, 0, 246, one of the two colours drawSprite skips. Swapping before drawing matters
        // for that test as well as for the colours on screen.
        const uint8_t blue = slot.pixels[i];
        slot.pixels[i] = slot.pixels[i + 2];
        slot.pixels[i + 2] = blue;
    }
    return 1;
}

}  // namespace

// Takes a file opened for binary reading and standing at its start, and returns 1 when the slot
// holds the new picture, otherwise 0. A file turned away here, by its length, signature or pixel
// depth, leaves the slot untouched. The file stays open in either case; closing it is the caller's
// job.
int readBitmap(FILE* file, ImageSlot& slot) {
    uint8_t header[54];
    // The length test has to come first: after a short read part of the header is uninitialised,
    // and the && keeps the later tests from looking at it.
    if (std::fread(header, 1, sizeof header, file) == sizeof header && header[0] == 'B' && header[1] == 'M' &&
        header[28] == 24)
        return readPixels(file, header, slot);
    return 0;
}

// Returns 1 only if the picture was read. A file that cannot be opened brings up a message box and
// leaves the slot as it was; a slot number out of range, or a file that opens but is refused,
// gives 0 without a message.
int loadBitmap(const char* path, int slot) {
    // The number is checked before it indexes images below; valid slots run from 0 to
    // imageCapacity - 1.
    if (slot < 0 || slot >= imageCapacity) return 0;
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        showMessageBox("Missing", "Title", boxInformation);
        return 0;
    }
    // The result is held back so that the file is closed whether or not the reading worked.
    const int loaded = readBitmap(file, images[slot]);
    std::fclose(file);
    return loaded;
}

// Fills the slots in catalogue order and ignores each result, so one missing picture does not stop
// the rest; each file that cannot be opened shows its own message box. Calling it again reloads
// everything, as a successful read replaces what the slot held.
void loadAllImages() {
    for (const ImageCatalogueEntry& entry : imageCatalogue) {
        // The entry {10, "bmp_land", "plain"} asks for "bmp_land/plain.bmp" and fills slot 10. A
        // file named by two entries, such as forest_leaf for slots 21 and 193, is read twice, and
        // each slot gets its own copy of the pixels.
        const std::string path = gameDataPath(std::string(entry.directory) + "/" + entry.name + ".bmp");
        loadBitmap(path.c_str(), entry.slot);
    }
}
