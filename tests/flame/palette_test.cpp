/*
 * Checks the flame palette at sampled heats, chiefly where one channel tops out and the next
 * begins, and the flags of all 256 entries.
 */
#include <gtest/gtest.h>

#include "flame/flame.h"

namespace {

struct PaletteRow {
    int index;
    BYTE red, green, blue;
};

TEST(FlamePaletteTest, HeatRunsFromBlackThroughRedAndYellowToNearWhite) {
    // Red is 2 * i up to 127, green 2 * (i - 128) from 128, blue 8 * (i - 224) from 224: entry 240
    // gives 255, 224, 128.
    const PaletteRow rows[] = {
        {0, 0, 0, 0},         {1, 2, 0, 0},       {64, 128, 0, 0},    {127, 254, 0, 0},
        {128, 255, 0, 0},     {129, 255, 2, 0},   {160, 255, 64, 0},  {192, 255, 128, 0},
        {223, 255, 190, 0},   {224, 255, 192, 0}, {225, 255, 194, 8}, {240, 255, 224, 128},
        {255, 255, 254, 248},
    };
    PALETTEENTRY pe[256];
    // A nonzero fill keeps an unwritten entry from passing as black.
    memset(pe, 0xEE, sizeof(pe));
    BuildFlamePalette(pe);
    for (const PaletteRow& row : rows) {
        const PALETTEENTRY& e = pe[row.index];
        EXPECT_EQ(e.peRed, row.red) << row.index;
        EXPECT_EQ(e.peGreen, row.green) << row.index;
        EXPECT_EQ(e.peBlue, row.blue) << row.index;
    }
    for (int i = 0; i < 256; i++) EXPECT_EQ(pe[i].peFlags, PC_EXPLICIT) << i;
}

}  // namespace
