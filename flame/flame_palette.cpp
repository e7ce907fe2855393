/*
 * Fills a 256-colour fire ramp: red rises from index 0, green from 128, blue from 224.
 */
#include "flame.h"

void BuildFlamePalette(PALETTEENTRY* pPalette) {
    for (int i = 0; i < 256; i++) {
        PALETTEENTRY& pe = pPalette[i];
        pe.peRed = (BYTE)(i < 128 ? 2 * i : 255);
        pe.peGreen = (BYTE)(i < 128 ? 0 : 2 * (i - 128));
        pe.peBlue = (BYTE)(i < 224 ? 0 : 8 * (i - 224));
        pe.peFlags = PC_EXPLICIT;
    }
}
