// CString::LoadString over the module's string table: a string longer than
// the first buffer comes whole, and an id the program leaves out comes from
// the framework's own strings or not at all.
#include <gtest/gtest.h>

#include <afxres.h>
#include <afxwin.h>

#include <string>

#include "tests/resources/res_builder.h"
#include "win32/res_reader.h"

namespace {

using restest::Bytes;

class LoadStringTest : public ::testing::Test {
protected:
    // Block 1 (ids 0-15): `texts` by id, the rest empty.
    void Install(const std::vector<std::pair<int, std::string>>& texts) {
        Bytes block;
        for (int id = 0; id < 16; ++id) {
            std::string text;
            for (const auto& [i, t] : texts)
                if (i == id) text = t;
            restest::PutU16(block, static_cast<uint16_t>(text.size()));
            for (char c : text) restest::PutU16(block, static_cast<uint8_t>(c));
        }
        blob_ = restest::ResBuilder().Add(6, 1, block).bytes();
        win32::res::SetModuleResources(blob_.data(), blob_.size());
    }
    void TearDown() override { win32::res::ResetModuleResources(); }

    Bytes blob_;
};

TEST_F(LoadStringTest, LongStringsComeWholeAndMissingOnesFromTheFramework) {
    std::string longText;
    for (int i = 0; i < 700; ++i) longText += static_cast<char>('a' + i % 26);
    Install({{2, std::string(253, 'x')}, {5, longText}});

    struct Case {
        UINT id;
        BOOL found;
        std::string text;
    };
    const Case cases[] = {
        {2, TRUE, std::string(253, 'x')},  // fills the first buffer but for its slack
        {5, TRUE, longText},
        {3, FALSE, ""},                    // empty in the table: as missing
        {AFX_IDS_UNTITLED, TRUE, "無題"},  // not the program's: the framework's own
        {1234, FALSE, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CString s("before");
        EXPECT_EQ(s.LoadString(c.id), c.found);
        EXPECT_EQ(std::string(static_cast<LPCSTR>(s)), c.text);
    }
}

}  // namespace
