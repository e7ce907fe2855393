// wsprintfA follows USER32: 32-bit integers, no floating point, 1024-character cut.
#include <gtest/gtest.h>

#include <string>

#include <windows.h>

namespace {

std::string Format(const char* format, auto... args) {
    char buffer[1100];
    int n = wsprintfA(buffer, format, args...);
    EXPECT_EQ(n, static_cast<int>(std::string(buffer).size()));
    return buffer;
}

TEST(Wsprintf, Conversions) {
    EXPECT_EQ(Format("%s error-code:%ld,%lx", "SetDisplaymode", LONG(E_FAIL), LONG(E_FAIL)),
              "SetDisplaymode error-code:-2147467259,80004005");
    EXPECT_EQ(Format("%d %i %u", -5, 7, 4000000000u), "-5 7 4000000000");
    EXPECT_EQ(Format("%lx %lX %#x", LONG(-1), 0xABCu, 255u), "ffffffff ABC 0xff");
    EXPECT_EQ(Format("[%5d|%-5d|%05d|%.3d]", 42, 42, -42, 7), "[   42|42   |-0042|007]");
    EXPECT_EQ(Format("[%c%c] [%.2s] [%-4s]", 'o', 'k', "abc", "ab"), "[ok] [ab] [ab  ]");
    EXPECT_EQ(Format("%s", static_cast<const char*>(nullptr)), "(null)");
    EXPECT_EQ(Format("100%% %d", LONG(-2147483647 - 1)), "100% -2147483648");
}

TEST(Wsprintf, OutputStopsAt1024CharactersWithTheTerminator) {
    std::string longText(3000, 'a');
    char buffer[1100];
    buffer[1023] = 'x';
    int n = wsprintfA(buffer, "%s%s", longText.c_str(), "tail");
    EXPECT_EQ(n, 1023);
    EXPECT_EQ(buffer[1023], '\0');
    EXPECT_EQ(std::string(buffer), longText.substr(0, 1023));
}

}  // namespace
