// The Win32 resource calls: FindResource and friends by MAKEINTRESOURCE id,
// "#id" and name, handles across a change of the module's resources, and
// LoadString's buffer rules in UTF-8.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include <winbase.h>

#include "res/resource.h"
#include "res_builder.h"
#include "win32/res_reader.h"

namespace {

using restest::Bytes;
using restest::ResBuilder;

class Win32Resources : public ::testing::Test {
protected:
    void SetUp() override { win32::res::ResetModuleResources(); }
    void TearDown() override { win32::res::ResetModuleResources(); }
};

TEST_F(Win32Resources, FindLoadLockAndSizeOfTheLinkedResources) {
    struct Case {
        LPCSTR type;
        LPCSTR name;
        DWORD size;
    };
    // Sizes as windres lays the resources out.
    for (const Case& c : {Case{RT_ACCELERATOR, MAKEINTRESOURCE(IDR_MAINFRAME), 112},
                          Case{MAKEINTRESOURCE(241), MAKEINTRESOURCE(IDR_MAINFRAME), 28},
                          Case{RT_BITMAP, MAKEINTRESOURCE(IDR_MAINFRAME), 1064},
                          Case{RT_GROUP_ICON, MAKEINTRESOURCE(IDR_EMBRELTYPE), 20},
                          Case{RT_GROUP_ICON, "#128", 34}}) {
        HRSRC found = FindResourceA(nullptr, c.name, c.type);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(SizeofResource(nullptr, found), c.size);
        HGLOBAL loaded = LoadResource(nullptr, found);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(LockResource(loaded), loaded);
    }
    // The toolbar's words, read through the Win32 calls.
    HRSRC toolbar = FindResourceA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), MAKEINTRESOURCE(241));
    const auto* words = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, toolbar)));
    EXPECT_EQ(words[0] | words[1] << 8, 1);
    EXPECT_EQ(words[8] | words[9] << 8, ID_FILE_NEW);

    EXPECT_NE(FindResourceExA(nullptr, RT_MENU, MAKEINTRESOURCE(IDR_MAINFRAME),
                              MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)),
              nullptr);
    EXPECT_EQ(FindResourceExA(nullptr, RT_MENU, MAKEINTRESOURCE(IDR_MAINFRAME), 0x0409), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(127), RT_MENU), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), RT_RCDATA), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, "#12x", RT_MENU), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, nullptr, RT_MENU), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
}

TEST_F(Win32Resources, NamedResourcesAndStaleHandles) {
    HRSRC linked = FindResourceA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), RT_MENU);
    ASSERT_NE(linked, nullptr);

    Bytes blob = ResBuilder().Add("SCRIPT", "INTRO", {'h', 'i', '!'}).bytes();
    win32::res::SetModuleResources(blob.data(), blob.size());
    // A handle from the old resources now resolves to nothing.
    EXPECT_EQ(SizeofResource(nullptr, linked), 0u);
    EXPECT_EQ(LoadResource(nullptr, linked), nullptr);
    EXPECT_EQ(FindResourceA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), RT_MENU), nullptr);

    HRSRC named = FindResourceA(nullptr, "Intro", "script");
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(SizeofResource(nullptr, named), 3u);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(nullptr, named)), "hi!", 3), 0);
    // The installed blob is a copy: the caller's buffer may go.
    blob.assign(blob.size(), 0);
    EXPECT_EQ(std::memcmp(LockResource(LoadResource(nullptr, named)), "hi!", 3), 0);

    win32::res::ResetModuleResources();
    EXPECT_EQ(SizeofResource(nullptr, named), 0u);
    EXPECT_NE(FindResourceA(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME), RT_MENU), nullptr);
}

TEST_F(Win32Resources, LoadStringCopiesTruncatesAndTerminates) {
    const std::string idle = "ﾚﾃﾞｨ";  // four characters, three bytes each
    ASSERT_EQ(idle.size(), 12u);
    struct Case {
        UINT id;
        int buffer;
        std::string text;  // what the buffer holds; the result is its length
    };
    const Case cases[] = {
        {AFX_IDS_APP_TITLE, 64, "Embrel"},
        {AFX_IDS_APP_TITLE, 7, "Embrel"},  // exactly room for text and terminator
        {AFX_IDS_APP_TITLE, 6, "Embre"},   // one short: cut, still terminated
        {AFX_IDS_APP_TITLE, 1, ""},        // room for the terminator only
        {AFX_IDS_IDLEMESSAGE, 13, idle},
        {AFX_IDS_IDLEMESSAGE, 12, "ﾚﾃﾞ"},  // never half a character
        {AFX_IDS_IDLEMESSAGE, 4, "ﾚ"},
        {AFX_IDS_IDLEMESSAGE, 3, ""},
        {1234, 16, ""},                  // no such string
        {ID_FILE_PRINT_DIRECT, 16, ""},  // no such string in a block that exists
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " into " << c.buffer);
        char buffer[80];
        std::memset(buffer, '#', sizeof buffer);
        int n = LoadStringA(nullptr, c.id, buffer, c.buffer);
        EXPECT_EQ(n, static_cast<int>(c.text.size()));
        EXPECT_EQ(std::string(buffer), c.text);
        EXPECT_EQ(buffer[c.buffer], '#') << "wrote past the buffer";
    }
    // No buffer, or no room at all: nothing is written.
    char untouched[4] = {'#', '#', '#', '#'};
    EXPECT_EQ(LoadStringA(nullptr, AFX_IDS_APP_TITLE, untouched, 0), 0);
    EXPECT_EQ(LoadStringA(nullptr, AFX_IDS_APP_TITLE, untouched, -5), 0);
    EXPECT_EQ(untouched[0], '#');
    EXPECT_EQ(LoadStringA(nullptr, AFX_IDS_APP_TITLE, nullptr, 10), 0);
}

TEST_F(Win32Resources, LoadStringOnADamagedBlockFindsNothing) {
    // Block 1 claims a 40-character string but holds three.
    Bytes block;
    restest::PutU16(block, 40);
    for (char c : {'a', 'b', 'c'}) restest::PutU16(block, static_cast<uint8_t>(c));
    Bytes blob = ResBuilder().Add(6, 1, block).bytes();
    win32::res::SetModuleResources(blob.data(), blob.size());
    char buffer[16] = "unchanged";
    EXPECT_EQ(LoadStringA(nullptr, 0, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
