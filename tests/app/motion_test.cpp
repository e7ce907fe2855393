// The word's motion and bounce, and the Escape test, as tables.
#include "app/motion.h"

#include <gtest/gtest.h>

#include <cctype>
#include <vector>

namespace {

// A scripted random source: hands out its numbers in order, counting draws.
std::vector<int> g_script;
size_t g_draws;
// at() throws when the script runs out, so a draw too many fails the test instead of reading past
// the end.
int Scripted() {
    return g_script.at(g_draws++);
}

struct Case {
    // Also becomes the test's name, so it must stay unique after its other characters are
    // replaced.
    const char* what;
    LONG x, y, dx, dy;       // before the move
    std::vector<int> draws;  // what the random source hands out
    LONG ex, ey, edx, edy;   // after move and bounce
};

class Bounce : public ::testing::TestWithParam<Case> {};

TEST_P(Bounce, MovesThenBouncesInTestOrder) {
    const Case& c = GetParam();
    g_script = c.draws;
    // The script and its index are globals, so each case must start them afresh.
    g_draws = 0;
    LONG x = c.x, y = c.y, dx = c.dx, dy = c.dy;
    MoveAndBounce(x, y, dx, dy, 640, 480, Scripted);
    EXPECT_EQ(x, c.ex);
    EXPECT_EQ(y, c.ey);
    EXPECT_EQ(dx, c.edx);
    EXPECT_EQ(dy, c.edy);
    EXPECT_EQ(g_draws, c.draws.size()) << "every scripted draw is used, and no other";
}

// A bounce sets the position to the edge and draws a speed of r % 16 + 1, pointing inward. "One
// beyond left" moves 4 - 5 to -1, so x becomes 0, and the draw 33 gives dx 2. Landing exactly on
// an edge draws nothing. The corner rows fix the order of the tests: left, top, right, bottom.
INSTANTIATE_TEST_SUITE_P(
    Edges, Bounce,
    ::testing::Values(
        Case{"inside", 100, 100, 5, -3, {}, 105, 97, 5, -3},
        Case{"exactly at left and top edges", 5, 3, -5, -3, {}, 0, 0, -5, -3},
        Case{"one beyond left", 4, 100, -5, 0, {33}, 0, 100, 2, 0},
        Case{"one beyond top", 100, 2, 0, -3, {15}, 100, 0, 0, 16},
        Case{"exactly at right and bottom", 630, 470, 10, 10, {}, 640, 480, 10, 10},
        Case{"one beyond right", 631, 10, 10, 0, {0}, 640, 10, -1, 0},
        Case{"one beyond bottom", 10, 479, 0, 2, {31}, 10, 480, 0, -16},
        Case{"top-left corner draws dx then dy", 1, 1, -2, -2, {3, 4}, 0, 0, 4, 5},
        Case{"bottom-right corner draws dx then dy", 639, 479, 5, 5, {3, 4}, 640, 480, -4, -5},
        Case{"top-right corner draws dy then dx", 639, 1, 5, -5, {7, 8}, 640, 0, -9, 8},
        Case{"zero velocity never reaches an edge", 0, 480, 0, 0, {}, 0, 480, 0, 0}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores here, so "top-left" becomes
        // "top_left".
        std::string name;
        for (const char* p = info.param.what; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(Bounce, NewVelocitiesAreNeverZeroAndPointBackInside) {
    // 64 values pass through every remainder of 16 four times. Both draws of a bounce use the same
    // r.
    for (int r = 0; r < 64; ++r) {
        g_script = {r, r};
        g_draws = 0;
        LONG x = 0, y = 0, dx = -1, dy = -1;
        MoveAndBounce(x, y, dx, dy, 640, 480, Scripted);
        EXPECT_GE(dx, 1);
        EXPECT_LE(dx, 16);
        EXPECT_GE(dy, 1);
        EXPECT_LE(dy, 16);

        // Rewinds the script so that the opposite corner uses the same two numbers.
        g_draws = 0;
        x = 640, y = 480, dx = 1, dy = 1;
        MoveAndBounce(x, y, dx, dy, 640, 480, Scripted);
        EXPECT_LE(dx, -1);
        EXPECT_GE(dx, -16);
        EXPECT_LE(dy, -1);
        EXPECT_GE(dy, -16);
    }
}

TEST(StartVelocity, IsRModulo32Minus16) {
    EXPECT_EQ(StartVelocity(0), -16);
    EXPECT_EQ(StartVelocity(16), 0);
    EXPECT_EQ(StartVelocity(31), 15);
    // A large draw wraps: 32005 % 32 is 5, and 5 - 16 is -11.
    EXPECT_EQ(StartVelocity(32 * 1000 + 5), -11);
}

TEST(EscapeTest, LooksOnlyAtTheHighByte) {
    // Any bit of the high byte counts as down, so 0x0100 is TRUE, while the low byte alone, even
    // 0x00FF, is FALSE. 0x8000 turns negative when cast to SHORT and must still read as down.
    struct {
        unsigned state;
        BOOL down;
    } cases[] = {{0x0000, FALSE}, {0x0001, FALSE}, {0x00FF, FALSE}, {0x8000, TRUE},
                 {0x8001, TRUE},  {0x0100, TRUE},  {0x4000, TRUE}};
    for (const auto& c : cases)
        EXPECT_EQ(IsKeyDown(static_cast<SHORT>(c.state)), c.down) << std::hex << c.state;
}

}  // namespace
