// The renderer's five counters, for tests that need to see them or to start
// from the values the program starts with. The program never resets them.
#pragma once

struct FLAMESTATE {
    int nRowStep;
    int nRowPhase;
    int nSeedHold;
    int nSeed;
    int nWordShade;
};

FLAMESTATE GetFlameState();
void ResetFlameState();
