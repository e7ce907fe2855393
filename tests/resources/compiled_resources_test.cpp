// The compiled resources as the reader finds them in the linked blob: every
// field that the program's design fixes, checked against the bytes windres
// wrote rather than against the script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "res/resource.h"
#include "win32/res_reader.h"

namespace {

using namespace win32::res;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::Pair;

// Starts each test from the linked resources, whatever blob an earlier test may have installed.
class CompiledResources : public ::testing::Test {
protected:
    void SetUp() override { ResetModuleResources(); }

    // Looks a record up by its two ordinals. A missing one fails the test but still returns an
    // empty entry, so the caller can go on without a null check; its own size or parse checks then
    // fail too. The empty entry is static because the function returns a reference.
    static const Entry& Get(uint16_t type, uint16_t name) {
        const Entry* e = Find(Id(type), Id(name));
        EXPECT_NE(e, nullptr) << "type " << type << " name " << name;
        static const Entry none;
        return e ? *e : none;
    }
};

TEST_F(CompiledResources, EveryResourceIsJapanese) {
    auto entries = ModuleEntries();
    // Without a second record the loop below would check nothing and pass.
    ASSERT_GT(entries.size(), 1u);
    // The format's opening record has type 0 and no language.
    EXPECT_TRUE(entries[0].type.isOrdinal && entries[0].type.ordinal == 0);
    // Starts at 1 to pass over the opening record.
    for (size_t i = 1; i < entries.size(); ++i) {
        // 0x0411 is the Windows language id for Japanese: primary language 0x11 with sublanguage
        // 1.
        EXPECT_EQ(entries[i].language, 0x0411) << "record " << i;
    }
}

// --- Menu 128 ---

struct ExpectedItem {
    const char* text;  // nullptr for a separator
    uint16_t id;
    bool grayed;
};

// Compares the parsed menu with a literal copy of its design, pop-up by pop-up and item by item,
// so an added, lost or moved entry fails as well as a changed text.
TEST_F(CompiledResources, MenuHasEveryItemInOrder) {
    const std::vector<std::pair<const char*, std::vector<ExpectedItem>>> expected = {
        {"ﾌｧｲﾙ(&F)",
         {{"新規作成(&N)\tCtrl+N", 57600, false},
          {"開く(&O)...\tCtrl+O", 57601, false},
          {"上書き保存(&S)\tCtrl+S", 57603, false},
          {"名前を付けて保存(&A)...", 57604, false},
          {nullptr, 0, false},
          {"印刷(&P)...\tCtrl+P", 57607, false},
          {"印刷ﾌﾟﾚﾋﾞｭｰ(&V)", 57609, false},
          {"ﾌﾟﾘﾝﾀの設定(&R)...", 57606, false},
          {nullptr, 0, false},
          {"最新のﾌｧｲﾙ", 57616, true},
          {nullptr, 0, false},
          {"ｱﾌﾟﾘｹｰｼｮﾝの終了(&X)", 57665, false}}},
        {"編集(&E)",
         {{"元に戻す(&U)\tCtrl+Z", 57643, false},
          {nullptr, 0, false},
          {"切り取り(&T)\tCtrl+X", 57635, false},
          {"ｺﾋﾟｰ(&C)\tCtrl+C", 57634, false},
          {"貼り付け(&P)\tCtrl+V", 57637, false}}},
        {"表示(&V)", {{"ﾂｰﾙ ﾊﾞｰ(&T)", 59392, false}, {"ｽﾃｰﾀｽ ﾊﾞｰ(&S)", 59393, false}}},
        {"ﾍﾙﾌﾟ(&H)", {{"ﾊﾞｰｼﾞｮﾝ情報(Embrel) (&A)...", 57664, false}}},
    };

    auto menu = LoadMenuTemplate(IDR_MAINFRAME);
    ASSERT_TRUE(menu.has_value());
    // Fatal on purpose: the loop indexes the menu by the expected count.
    ASSERT_EQ(menu->size(), expected.size());
    for (size_t p = 0; p < expected.size(); ++p) {
        const MenuItem& popup = (*menu)[p];
        SCOPED_TRACE(popup.text);
        EXPECT_EQ(popup.text, expected[p].first);
        EXPECT_TRUE(popup.popup);
        // Pop-ups carry MF_POPUP, the last one MF_END as well, nothing else.
        EXPECT_EQ(popup.flags, p + 1 == expected.size() ? 0x90 : 0x10);
        const auto& items = expected[p].second;
        ASSERT_EQ(popup.items.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const MenuItem& item = popup.items[i];
            SCOPED_TRACE(i);
            // The template format has no item count, so the final item of a pop-up carries an end
            // mark, and it must appear on that item alone.
            bool last = i + 1 == items.size();
            EXPECT_FALSE(item.popup);
            EXPECT_FALSE(item.checked);
            EXPECT_EQ(item.end, last);
            // A separator is stored as an item with no text, id or flags. None of the expected
            // ones stands last in its pop-up, so the end bit is absent too.
            if (!items[i].text) {
                EXPECT_TRUE(item.separator);
                EXPECT_EQ(item.text, "");
                EXPECT_EQ(item.id, 0);
                EXPECT_EQ(item.flags, 0);
                // The checks below would compare against a null text pointer.
                continue;
            }
            EXPECT_FALSE(item.separator);
            EXPECT_EQ(item.text, items[i].text);
            EXPECT_EQ(item.id, items[i].id);
            EXPECT_EQ(item.grayed, items[i].grayed);
            // Only the recent-file item is grayed (MF_GRAYED); no other state bits.
            EXPECT_EQ(item.flags, (items[i].grayed ? 0x01 : 0) | (last ? 0x80 : 0));
        }
    }
}

// --- Accelerators 128 ---

TEST_F(CompiledResources, AcceleratorsHaveExactFlagsBytes) {
    // One accelerator: modifier flags, virtual key code and the command it sends.
    struct Row {
        uint8_t flags;
        uint16_t key;
        uint16_t cmd;
    };
    // In the flags, 0x01 means a virtual key, 0x02 no menu highlight, 0x04 Shift, 0x08 Ctrl, 0x10
    // Alt and 0x80 the last entry. So {0x0B, 0x43, 57634} is Ctrl+C for copy, and {0x13, 0x08,
    // 57643} is Alt+Backspace for undo. The final row is Ctrl+Z, 0x0B with the end bit added,
    // which gives 0x8B. The order of the rows matters, as they are compared by index.
    const Row expected[] = {
        {0x0B, 0x43, 57634}, {0x0B, 0x4E, 57600}, {0x0B, 0x4F, 57601}, {0x0B, 0x50, 57607},
        {0x0B, 0x53, 57603}, {0x0B, 0x56, 57637}, {0x13, 0x08, 57643}, {0x07, 0x2E, 57635},
        {0x03, 0x75, 57680}, {0x07, 0x75, 57681}, {0x0B, 0x2D, 57634}, {0x07, 0x2D, 57637},
        {0x0B, 0x58, 57635}, {0x8B, 0x5A, 57643},
    };
    // The raw bytes are read first, since the high byte of the flags and the padding have no field
    // in the rows above.
    const Entry& e = Get(kTypeAccelerator, IDR_MAINFRAME);
    // Fourteen entries of eight bytes: flags word, key, command, padding.
    ASSERT_EQ(e.data.size(), 14u * 8);
    for (size_t i = 0; i < 14; ++i) {
        // Entry i starts at byte 8 * i. For the last one, i = 13, the flags' high byte is at 105
        // and the padding at 110 and 111, the end of the 112 bytes.
        EXPECT_EQ(e.data[8 * i + 1], 0) << "flags high byte, entry " << i;
        EXPECT_EQ(e.data[8 * i + 6] | e.data[8 * i + 7], 0) << "padding, entry " << i;
    }
    auto table = LoadAcceleratorTable(IDR_MAINFRAME);
    ASSERT_TRUE(table.has_value());
    // Fatal, because the loop below runs to the table's size and indexes the expected rows with
    // it.
    ASSERT_EQ(table->size(), std::size(expected));
    for (size_t i = 0; i < table->size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ((*table)[i].flags, expected[i].flags);
        EXPECT_EQ((*table)[i].key, expected[i].key);
        EXPECT_EQ((*table)[i].cmd, expected[i].cmd);
    }
}

// --- Icons ---

const std::vector<uint32_t> kStandardColours = {
    0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
    0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
};

// An icon image that uses its mask: some pixels transparent, the rest
// opaque and all of them standard colours.
void ExpectMaskedStandardImage(const Image& image, int size) {
    // A fatal failure here leaves this helper but not the calling test, which goes on to the next
    // image.
    ASSERT_EQ(image.width, size);
    ASSERT_EQ(image.height, size);
    EXPECT_EQ(image.bitCount, 4);
    std::set<uint32_t> colours;
    size_t transparent = 0;
    for (uint32_t px : image.argb) {
        // Transparent pixels are wholly zero. Opaque black is 0xFF000000, so it is not counted
        // here.
        if (px == 0) {
            ++transparent;
            continue;
        }
        EXPECT_EQ(px >> 24, 0xFFu);
        // The alpha byte is cut off because the standard colours are listed as plain RGB.
        colours.insert(px & 0xFFFFFF);
    }
    EXPECT_GT(transparent, 0u);
    // For a 32 x 32 icon this means fewer than 512 of 1024 pixels are transparent. With the lower
    // bound above, it catches a mask that is ignored, and one that is inverted on a mostly opaque
    // drawing.
    EXPECT_LT(transparent, image.argb.size() / 2);
    // Catches an image that decodes to a blank or nearly blank square.
    EXPECT_GE(colours.size(), 3u);
    for (uint32_t c : colours) {
        EXPECT_NE(std::find(kStandardColours.begin(), kStandardColours.end(), c),
                  kStandardColours.end());
    }
}

// Follows each icon from its group directory to the image record it names, then to the bitmap
// inside, and last through LoadIconImage, so a wrong link between the stages shows at the stage
// where it occurs.
TEST_F(CompiledResources, IconGroupsHoldTheirImages) {
    struct Group {
        uint16_t id;
        std::vector<int> sizes;
    };
    // The sizes stand in directory order: the frame's icon lists its 32-pixel image before the
    // 16-pixel one.
    for (const Group& g : {Group{IDR_MAINFRAME, {32, 16}}, Group{IDR_EMBRELTYPE, {32}}}) {
        SCOPED_TRACE(g.id);
        auto entries = ParseIconGroup(Get(kTypeGroupIcon, g.id).data);
        ASSERT_TRUE(entries.has_value());
        ASSERT_EQ(entries->size(), g.sizes.size());
        for (size_t i = 0; i < entries->size(); ++i) {
            const IconDirEntry& d = (*entries)[i];
            EXPECT_EQ(d.width, g.sizes[i]);
            EXPECT_EQ(d.height, g.sizes[i]);
            EXPECT_EQ(d.colorCount, 16);
            EXPECT_EQ(d.planes, 1);
            EXPECT_EQ(d.bitCount, 4);
            // The directory entry names its image by ordinal and repeats the byte count, so the
            // two records must agree.
            const Entry& icon = Get(kTypeIcon, d.id);
            EXPECT_EQ(icon.data.size(), d.bytes);

            auto dib = ParseDib(icon.data, true);
            ASSERT_TRUE(dib.has_value());
            EXPECT_EQ(dib->width, g.sizes[i]);
            // An icon's header counts the colour rows and the mask rows together, so a 32-pixel
            // icon says 64.
            EXPECT_EQ(dib->height, 2 * g.sizes[i]);  // colour bits and mask
            EXPECT_EQ(dib->bitCount, 4);
            EXPECT_EQ(dib->colors, kStandardColours);

            // Asks by group and size, the way a program would, and must get the image just checked
            // by hand.
            auto image = LoadIconImage(g.id, g.sizes[i]);
            ASSERT_TRUE(image.has_value());
            ExpectMaskedStandardImage(*image, g.sizes[i]);
        }
    }
    // The two pictures of the frame's icon are different drawings, not one
    // picture and its copy.
    auto big = LoadIconImage(IDR_MAINFRAME, 32);
    auto doc = LoadIconImage(IDR_EMBRELTYPE, 32);
    // Both are dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(big && doc);
    EXPECT_NE(big->argb, doc->argb);
}

// --- Strings ---

std::vector<uint16_t> ExpectedStringIds() {
    // Kept in ascending order, since the test compares it as a list with sorted ids. The three
    // parts give 12 + 16 + 35 = 63 ids.
    std::vector<uint16_t> ids = {128,   57344, 57345, 57600, 57601, 57602,
                                 57603, 57604, 57605, 57606, 57607, 57609};
    for (uint16_t id = 57616; id <= 57631; ++id) ids.push_back(id);
    for (uint16_t id :
         {57632, 57633, 57634, 57635, 57636, 57637, 57640, 57641, 57642, 57643, 57644, 57653,
          57664, 57665, 57680, 57681, 59136, 59137, 59138, 59139, 59140, 59141, 59142, 59392,
          59393, 61184, 61185, 61186, 61187, 61188, 61189, 61190, 61202, 61203, 61445}) {
        ids.push_back(id);
    }
    return ids;
}

// Collects the ids that have text from the string blocks in the blob and compares them with the
// full list, so a surplus string fails just as a missing one does.
TEST_F(CompiledResources, StringTableHoldsExactlyTheSixtyThreeIdsInThirteenBlocks) {
    std::vector<uint16_t> found;
    std::set<uint16_t> blocks;
    for (const Entry& e : ModuleEntries()) {
        // Checks isOrdinal first, because a type given by name has no meaningful ordinal.
        if (!e.type.isOrdinal || e.type.ordinal != kTypeString) continue;
        ASSERT_TRUE(e.name.isOrdinal);
        blocks.insert(e.name.ordinal);
        auto block = ParseStringBlock(e.data);
        ASSERT_TRUE(block.has_value()) << "block " << e.name.ordinal;
        for (int i = 0; i < 16; ++i) {
            // A block holds sixteen strings and block numbers start at 1, so slot i of block n has
            // id (n - 1) * 16 + i. Block 9, slot 0 is 128; block 0xF01, slot 5 is 61445. An unused
            // slot is stored as an empty string and is not counted.
            if (!(*block)[i].empty()) found.push_back((e.name.ordinal - 1) * 16 + i);
        }
    }
    // Records may come in any order in the blob, while the expected list is ascending.
    std::sort(found.begin(), found.end());
    auto expected = ExpectedStringIds();
    // Guards the expected list itself against an edit that drops or repeats an id.
    ASSERT_EQ(expected.size(), 63u);
    EXPECT_EQ(found, expected);
    // Checked apart from the ids, since a block with sixteen empty slots would add nothing to the
    // list found.
    EXPECT_EQ(blocks, (std::set<uint16_t>{9, 0xE01, 0xE11, 0xE12, 0xE13, 0xE14, 0xE15, 0xE16, 0xE71,
                                          0xE81, 0xEF1, 0xEF2, 0xF01}));
}

TEST_F(CompiledResources, GivenStringsAreExact) {
    // Texts whose wording is fixed. Half-width and full-width forms are different characters here,
    // so the comparison notices one swapped for the other.
    const std::map<uint16_t, std::string> given = {
        {128, "Embrel\n\nEmbrel\n\n\nEmbrel.Document\nEmbrel Document"},
        {57344, "Embrel"},
        {57345, "ﾚﾃﾞｨ"},
        {57600, "新規にﾌｧｲﾙを作成\n新規ﾌｧｲﾙ"},
        {57604, "作業中のﾌｧｲﾙに名前を付けて保存\n名前をつけて保存"},
        {57634, "選択範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存\nｺﾋﾟ-"},
        {57665, "ｱﾌﾟﾘｹｰｼｮﾝを終了し、ﾌｧｲﾙの保存を指示\n終了"},
        {59136, "EXT"},
        {59137, "CAP"},
        {59138, "NUM"},
        {59139, "SCRL"},
        {59140, "上書"},
        {59141, "記録"},
        {59142, "ｶﾅ"},
        {59392, "ﾂｰﾙ ﾊﾞｰの表示/非表示\nﾂｰﾙ ﾊﾞｰの表示/非表示"},
        {59393, "ｽﾃｰﾀｽ ﾊﾞｰの表示/非表示\nｽﾃｰﾀｽ ﾊﾞｰの表示/非表示"},
        {61184, "ｳｨﾝﾄﾞｳのｻｲｽﾞを変更"},
        {61445, "印刷ﾌﾟﾚﾋﾞｭｰ ﾓｰﾄﾞを閉じる\nﾌﾟﾚﾋﾞｭｰのｷｬﾝｾﾙ"},
    };
    for (const auto& [id, text] : given) {
        // A string that is not found compares unequal to any text, so it fails here without a
        // separate check.
        EXPECT_EQ(LoadStringUtf8(id), text) << id;
    }
    // The short name of the copy command ends in a plain hyphen-minus.
    EXPECT_EQ(LoadStringUtf8(57634)->back(), '-');
    // The sixteen recent-file slots share one prompt and have no short name after a line break.
    for (uint16_t id = 57616; id <= 57631; ++id) {
        EXPECT_EQ(LoadStringUtf8(id), "指定のﾌｧｲﾙを開く") << id;
    }
}

// The document string packs its fields into one text with line breaks between them. Empty fields
// count, because a field is known by its position.
TEST_F(CompiledResources, DocumentStringHasSevenFields) {
    auto text = LoadStringUtf8(IDR_MAINFRAME);
    ASSERT_TRUE(text.has_value());
    std::vector<std::string> fields;
    size_t start = 0;
    // Each turn cuts the text up to the next line break and moves past it. The first break is at
    // 6, giving "Embrel" and start 7; the second is at 7, giving an empty field.
    for (size_t nl; (nl = text->find('\n', start)) != std::string::npos; start = nl + 1) {
        fields.push_back(text->substr(start, nl - start));
    }
    // The last field has no line break after it, so the loop leaves it: six breaks make seven
    // fields.
    fields.push_back(text->substr(start));
    EXPECT_THAT(fields,
                ElementsAre("Embrel", "", "Embrel", "", "", "Embrel.Document", "Embrel Document"));
}

TEST_F(CompiledResources, CommandPromptsHaveAShortName) {
    // Rows of commands other than the recent-file slots carry "prompt\nname".
    for (uint16_t id : ExpectedStringIds()) {
        // Takes the command ids from 57600 to 57681 without the recent-file slots, plus the two
        // bar toggles and the preview-close text. Left out are 128, the application titles, the
        // status indicators such as 59138, and the rows from 61184 to 61203.
        bool command = (id >= 57600 && id <= 57681 && !(id >= 57616 && id <= 57631)) ||
                       id == 59392 || id == 59393 || id == 61445;
        if (!command) continue;
        auto text = LoadStringUtf8(id);
        ASSERT_TRUE(text.has_value()) << id;
        auto nl = text->find('\n');
        // Together these four checks ask for exactly one line break with text on both sides of it.
        // The first is fatal because the others do arithmetic on the position.
        ASSERT_NE(nl, std::string::npos) << id;
        EXPECT_GT(nl, 0u) << id;
        EXPECT_LT(nl + 1, text->size()) << id;
        EXPECT_EQ(text->find('\n', nl + 1), std::string::npos) << id;
    }
}

// --- Dialog 100 ---

TEST_F(CompiledResources, AboutDialogTemplate) {
    auto d = LoadDialogTemplate(IDD_ABOUTBOX);
    ASSERT_TRUE(d.has_value());
    // The template is in the classic form, not DIALOGEX, so it has no help id, font weight or
    // charset of its own.
    EXPECT_FALSE(d->extended);
    // A pop-up with caption and system menu (0x80C80000), a modal frame (0x80) and its own font
    // (0x40). The font bit is what makes the point size and face below part of the template.
    EXPECT_EQ(d->style, 0x80C800C0u);
    EXPECT_EQ(d->exStyle, 0u);
    EXPECT_EQ(d->x, 0);
    EXPECT_EQ(d->y, 0);
    // Sizes are in dialog units, which scale with the font, not in pixels.
    EXPECT_EQ(d->cx, 217);
    EXPECT_EQ(d->cy, 55);
    EXPECT_TRUE(d->menu.empty());
    EXPECT_TRUE(d->windowClass.empty());
    EXPECT_EQ(d->caption, "ﾊﾞｰｼﾞｮﾝ情報(Embrel)");
    EXPECT_TRUE(d->hasFont);
    EXPECT_EQ(d->pointSize, 9);
    EXPECT_EQ(d->face, "ＭＳ Ｐゴシック");

    // The fields of a control that are compared as numbers; the texts are checked after the loop
    // because their forms differ.
    struct Control {
        uint32_t style;
        uint32_t id;
        uint16_t windowClass;
        int16_t x, y, cx, cy;
    };
    // Class 0x82 is the predefined static control and 0x80 the button. The first row's style ends
    // in 3, an icon static; the last row's ends in 1, a default push button, and its id 1 is IDOK.
    // The statics have the id 0xFFFF, which must stay a 16-bit value and not be widened to
    // 0xFFFFFFFF.
    const Control expected[] = {
        {0x50000003, 0xFFFF, 0x82, 11, 17, 20, 20},
        {0x50020080, 0xFFFF, 0x82, 40, 10, 119, 8},
        {0x50020000, 0xFFFF, 0x82, 40, 25, 119, 8},
        {0x50030001, 1, 0x80, 178, 7, 32, 14},
    };
    // Fatal, as the loop and the text checks below index four controls.
    ASSERT_EQ(d->controls.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        const DialogControl& c = d->controls[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(c.style, expected[i].style);
        EXPECT_EQ(c.exStyle, 0u);
        EXPECT_EQ(c.id, expected[i].id);
        EXPECT_EQ(c.windowClass, Id(expected[i].windowClass));
        EXPECT_EQ(c.x, expected[i].x);
        EXPECT_EQ(c.y, expected[i].y);
        EXPECT_EQ(c.cx, expected[i].cx);
        EXPECT_EQ(c.cy, expected[i].cy);
        EXPECT_TRUE(c.creationData.empty());
    }
    // The icon control shows icon 128; the others carry their texts.
    EXPECT_EQ(d->controls[0].text, Id(IDR_MAINFRAME));
    EXPECT_EQ(d->controls[1].text, Id::Named("Embrel Version 1.0"));
    // This control's wording is left open: any text will do, but not an ordinal or an empty name.
    EXPECT_FALSE(d->controls[2].text.isOrdinal);
    EXPECT_FALSE(d->controls[2].text.name.empty());
    EXPECT_EQ(d->controls[3].text, Id::Named("OK"));
}

// --- Toolbar 128 and its bitmap ---

TEST_F(CompiledResources, ToolbarRecordWords) {
    const Entry& e = Get(kTypeToolbar, IDR_MAINFRAME);
    // Four header words and ten item words make 14 words, or 28 bytes. The even size also keeps
    // the pairwise read below inside the data.
    ASSERT_EQ(e.data.size(), 28u);
    std::vector<uint16_t> words;
    for (size_t i = 0; i < e.data.size(); i += 2) {
        // Words are stored low byte first: 57600 is 0xE100, so its bytes are 0x00 and 0xE1.
        words.push_back(static_cast<uint16_t>(e.data[i] | e.data[i + 1] << 8));
    }
    // The header reads version 1, buttons of 16 x 15 pixels and ten items; command ids follow,
    // with 0 for a separator.
    EXPECT_THAT(words, ElementsAreArray<uint16_t>({1, 16, 15, 10, 57600, 57601, 57603, 0, 57635,
                                                   57634, 57637, 0, 57607, 57664}));
    auto toolbar = LoadToolbar(IDR_MAINFRAME);
    ASSERT_TRUE(toolbar.has_value());
    EXPECT_EQ(toolbar->items.size(), 10u);
    // Ten items less two separators leave eight buttons, which matches the eight pictures in the
    // 128-pixel-wide bitmap.
    EXPECT_EQ(std::count(toolbar->items.begin(), toolbar->items.end(), 0), 2);
}

TEST_F(CompiledResources, ToolbarBitmapHeaderAndColours) {
    const Entry& e = Get(kTypeBitmap, IDR_MAINFRAME);
    // False selects the plain bitmap layout, whose height is not doubled for a mask.
    auto dib = ParseDib(e.data, false);
    ASSERT_TRUE(dib.has_value());
    EXPECT_EQ(dib->width, 128);
    EXPECT_EQ(dib->height, 15);  // positive: stored bottom-up
    EXPECT_EQ(dib->planes, 1);
    EXPECT_EQ(dib->bitCount, 4);
    EXPECT_EQ(dib->compression, 0u);
    EXPECT_EQ(dib->colors, kStandardColours);
    // At 4 bits a pixel, 128 pixels take 64 bytes, already a multiple of four, so 15 rows make
    // 960.
    EXPECT_EQ(dib->bitsSize, 960u);
    // The resource is the bitmap file without its file header: info header,
    // colour table, pixels, nothing more.
    EXPECT_EQ(dib->bitsOffset, 40u + 16 * 4);
    // 40 + 64 + 960 = 1064 bytes.
    EXPECT_EQ(e.data.size(), 40u + 16 * 4 + 960);
}

// Cuts the decoded strip into its eight 16-pixel cells and checks that each holds a drawing and
// that no two are alike.
TEST_F(CompiledResources, ToolbarBitmapHoldsEightDistinctButtons) {
    auto image = DecodeBitmap(Get(kTypeBitmap, IDR_MAINFRAME).data);
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->width, 128);
    ASSERT_EQ(image->height, 15);
    std::vector<std::vector<uint32_t>> buttons;
    for (int b = 0; b < 8; ++b) {
        std::vector<uint32_t> cell;
        int drawn = 0;
        for (int y = 0; y < 15; ++y) {
            for (int x = 0; x < 16; ++x) {
                // Cell b starts at column 16 * b, so button 7 covers columns 112 to 127.
                uint32_t px = image->At(16 * b + x, y);
                cell.push_back(px);
                // Adds 1 for a pixel that differs from the opaque light grey.
                drawn += px != 0xFFC0C0C0;
            }
        }
        // Each button is drawn on the light-grey ground: its corner shows it.
        EXPECT_EQ(image->At(16 * b, 14), 0xFFC0C0C0u) << "button " << b;
        // Of a cell's 240 pixels, 20 to 220 must be drawn, which rules out a blank cell and a
        // filled one.
        EXPECT_GE(drawn, 20) << "button " << b;
        EXPECT_LE(drawn, 16 * 15 - 20) << "button " << b;
        buttons.push_back(cell);
    }
    // Starting b after a compares each of the 28 pairs once and never a button with itself.
    for (int a = 0; a < 8; ++a) {
        for (int b = a + 1; b < 8; ++b) EXPECT_NE(buttons[a], buttons[b]) << a << " " << b;
    }
}

// --- Version block ---

TEST_F(CompiledResources, VersionBlock) {
    // Checks the binary part of the version block first, then its texts, which repeat the same
    // version in words.
    auto v = LoadVersionInfo(1);
    ASSERT_TRUE(v.has_value());
    // The fixed part is optional in the format, so its presence is checked before its fields are
    // read.
    ASSERT_TRUE(v->hasFixed);
    const FixedFileInfo& f = v->fixed;
    EXPECT_EQ(f.signature, 0xFEEF04BDu);
    // Each half packs two 16-bit numbers, the higher in the upper word: 0x00010000 and 0x00000001
    // read as 1.0 and 0.1, which is the 1, 0, 0, 1 of the texts below.
    EXPECT_EQ(f.fileVersionMs, 0x00010000u);
    EXPECT_EQ(f.fileVersionLs, 0x00000001u);
    EXPECT_EQ(f.productVersionMs, 0x00010000u);
    EXPECT_EQ(f.productVersionLs, 0x00000001u);
    EXPECT_EQ(f.flagsMask, 0x3Fu);
    EXPECT_EQ(f.flags, 0u);
    // 4 stands for 32-bit Windows, and the type 1 below for an application.
    EXPECT_EQ(f.os, 4u);
    EXPECT_EQ(f.type, 1u);
    EXPECT_EQ(f.subtype, 0u);
    EXPECT_EQ(f.dateMs, 0u);
    EXPECT_EQ(f.dateLs, 0u);

    ASSERT_EQ(v->stringTables.size(), 1u);
    // The key is language and code page in hexadecimal: 0411 for Japanese and 04B0, which is 1200,
    // for Unicode.
    EXPECT_EQ(v->stringTables[0].key, "041104B0");
    // ElementsAre also fixes the number of entries, so an extra string fails; the empty company
    // and trademark values must still be present.
    EXPECT_THAT(
        v->stringTables[0].values,
        ElementsAre(Pair("CompanyName", ""), Pair("FileDescription", "EMBREL MFC ｱﾌﾟﾘｹｰｼｮﾝ"),
                    Pair("FileVersion", "1, 0, 0, 1"), Pair("InternalName", "EMBREL"),
                    Pair("LegalTrademarks", ""), Pair("OriginalFilename", "EMBREL.EXE"),
                    Pair("ProductName", "EMBREL ｱﾌﾟﾘｹｰｼｮﾝ"), Pair("ProductVersion", "1, 0, 0, 1")));
    // The translation list must name the same language and code page as the table's key, since
    // programs use it to build that key.
    EXPECT_THAT(v->translations, ElementsAre(Pair(0x0411, 1200)));
}

}  // namespace
