// Where the emulated screen's picture goes in a window: whole multiples
// of its size where they fit, else the largest of its shape.
#include "host/sdl/fit_rect.h"

#include <gtest/gtest.h>

namespace {

TEST(FitScreenTest, WholeMultiplesWhenTheyFitElseAspectFit) {
    struct Case {
        int outW, outH;
        host::Rect want;
    };
    const Case cases[] = {
        {640, 480, {0, 0, 640, 480}},       {1280, 960, {0, 0, 1280, 960}},
        {1920, 1080, {320, 60, 1280, 960}}, {1366, 768, {363, 144, 640, 480}},
        {800, 480, {80, 0, 640, 480}},      {2560, 1440, {320, 0, 1920, 1440}},
        {320, 240, {0, 0, 320, 240}},       {400, 400, {0, 50, 400, 300}},
        {600, 200, {167, 0, 266, 200}},     {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const host::Rect r = host::FitScreen(640, 480, c.outW, c.outH);
        EXPECT_EQ(std::tie(r.x, r.y, r.w, r.h), std::tie(c.want.x, c.want.y, c.want.w, c.want.h))
            << c.outW << "x" << c.outH;
    }
}

}  // namespace
