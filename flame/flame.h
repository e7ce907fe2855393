// The flame effect: the palette that shows heat as colour, and the renderer
// that draws one frame of the flame into an 8-bit surface.
#pragma once

#include <windows.h>
#include "ddraw.h"

// Fills the 256 entries of pPalette: entry i is the colour of heat i, from
// black through red, orange and yellow to near-white.
void BuildFlamePalette(PALETTEENTRY* pPalette);

// Stamps the word at (x, y) through the surface's device context, then locks
// the surface, cools every second row and rewrites the seed row. Reports
// nothing; on return the surface is neither locked nor lending a DC.
void DrawFlameFrame(IDirectDrawSurface* pSurface, int x, int y);
