// The key bookkeeping every host shares: what a query of a key answers
// after the events that came before it.
#include "host/key_book.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr int kVkEscape = 0x1B;

// Runs `script` on Escape: p press, h held (a repeat), r release, a every
// key released, q a query. Gives each query's answer: "D" or "-" for
// down, then "P" or "-" for pressed since the last query.
std::string Answers(const char* script) {
    host::KeyBook keys;
    std::string answers;
    for (const char* c = script; *c; ++c) {
        switch (*c) {
            case 'p':
                keys.Press(kVkEscape);
                break;
            case 'h':
                keys.Hold(kVkEscape);
                break;
            case 'r':
                keys.Release(kVkEscape);
                break;
            case 'a':
                keys.ReleaseAll();
                break;
            case 'q': {
                const host::KeyState k = keys.Query(kVkEscape);
                if (!answers.empty()) answers += ' ';
                answers += std::string(k.down ? "D" : "-") + (k.pressedSinceLastQuery ? "P" : "-");
                break;
            }
        }
    }
    return answers;
}

TEST(KeyBookTest, EachQueryAnswersTheEventsBeforeIt) {
    struct Case {
        const char* script;
        const char* answers;
    };
    const Case cases[] = {
        {"q", "--"},
        {"pqq", "DP D-"},    // held: down at every query, pressed once
        {"pqhhq", "DP D-"},  // a repeat is no new press
        {"prqq", "DP --"},   // a tap between two queries: down to the first, then up
        {"pqrq", "DP --"},   // let go after the query that saw it
        {"prpq", "DP"},      // pressed again before the query
        {"prprq", "DP"},     // two taps before a query: one press seen
        {"pqprq", "DP DP"},  // a second tap while the first was seen: seen too
        {"paq", "DP"},       // released with every key: the press is still seen once
        {"paqq", "DP --"},
        {"hq", "D-"},   // a repeat without its press (the window just got the keyboard)
        {"rrq", "--"},  // a key-up of a key never seen down
    };
    for (const Case& c : cases) EXPECT_EQ(Answers(c.script), c.answers) << c.script;
}

TEST(KeyBookTest, KeysAreApartAndOnlyVirtualKeysAreKept) {
    host::KeyBook keys;
    keys.Press(kVkEscape);
    keys.Press('A');
    EXPECT_TRUE(keys.IsDown('A'));
    EXPECT_FALSE(keys.IsDown('B'));
    EXPECT_TRUE(keys.Query('A').pressedSinceLastQuery);
    EXPECT_TRUE(keys.Query(kVkEscape).pressedSinceLastQuery) << "a query clears its own key only";
    keys.Release('A');
    EXPECT_TRUE(keys.IsDown(kVkEscape));
    for (int vk : {-1, 256, 1000}) {
        keys.Press(vk);
        EXPECT_FALSE(keys.IsDown(vk)) << vk;
        EXPECT_FALSE(keys.Query(vk).pressedSinceLastQuery) << vk;
    }
}

}  // namespace
