#include "flame_rows.h"

// Every tent the seed row can use, worked out by the compiler, so a frame
// copies bytes instead of dividing for each one. Each sits in a row of
// FLAME_RAMP_ROW bytes, zero past its end.
namespace {

struct RAMPTABLE {
    BYTE ab[32][FLAME_RAMP_ROW];
};

constexpr RAMPTABLE MakeRampTable() {
    RAMPTABLE t{};
    for (int f = 1; f < 32; f++) {
        for (int k = 0; k < f; k++) {
            int nUp = 512 * k / f;
            int nDown = 512 * (f - k) / f;
            t.ab[f][k] = (BYTE)(nUp < 255 ? nUp : 255);
            t.ab[f][f + k] = (BYTE)(nDown < 255 ? nDown : 255);
        }
    }
    return t;
}

constexpr RAMPTABLE s_ramps = MakeRampTable();

}  // namespace

const BYTE* FlameRamp(int f) {
    return s_ramps.ab[f];
}
