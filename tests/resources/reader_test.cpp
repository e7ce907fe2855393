// The .res walk and the parsers on small hand-made fixtures: damaged blobs
// and templates yield "not found", never a crash, and the forms the linked
// resources do not use (DIALOGEX, other colour depths) read right.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "res_builder.h"
#include "win32/res_reader.h"

namespace {

using namespace win32::res;
using restest::Bytes;
using restest::PutOrdinal;
using restest::PutS16;
using restest::PutU16;
using restest::PutU32;
using restest::PutWString;
using restest::ResBuilder;

Bytes Data(const Entry* e) {
    return e ? Bytes(e->data.begin(), e->data.end()) : Bytes{};
}

class Reader : public ::testing::Test {
protected:
    void TearDown() override { ResetModuleResources(); }
    void Install(const Bytes& blob) { SetModuleResources(blob.data(), blob.size()); }
};

void SetU32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Offset of the n-th record (0 is the opening empty one) of a well-formed blob.
size_t RecordOffset(const Bytes& blob, int n) {
    size_t at = 0;
    for (int i = 0; i < n; ++i) {
        uint32_t data, header;
        std::memcpy(&data, &blob[at], 4);
        std::memcpy(&header, &blob[at + 4], 4);
        at += header + data;
        at += (4 - at % 4) % 4;
    }
    return at;
}

TEST_F(Reader, WalksRecordsOfEveryNameFormAndOddSizes) {
    // A 3-byte record is padded before the next; the last one may end unpadded.
    Bytes blob = ResBuilder()
                     .Add(kTypeRcData, 7, {1, 2, 3})
                     .Add("MYTYPE", "Picture", {4, 5})
                     .Add(kTypeRcData, 8, {6, 7, 8, 9, 10}, 0x0409)
                     .bytes();
    blob.resize(blob.size() - 3);
    Install(blob);
    auto entries = ModuleEntries();
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_THAT(Data(Find(kTypeRcData, 7)), ::testing::ElementsAre(1, 2, 3));
    // Names match without regard to case, as Win32's do.
    const Entry* named = Find(Id::Named("mytype"), Id::Named("PICTURE"));
    ASSERT_NE(named, nullptr);
    EXPECT_THAT(Data(named), ::testing::ElementsAre(4, 5));
    EXPECT_EQ(named->memoryFlags, 0x1030);
    EXPECT_EQ(Find(kTypeRcData, 8)->data.size(), 5u);
    EXPECT_EQ(Find(kTypeRcData, 8, 0x0409)->language, 0x0409);
    EXPECT_EQ(Find(kTypeRcData, 8, 0x0411), nullptr);
    EXPECT_EQ(Find(kTypeRcData, 9), nullptr);
    // An ordinal never matches a name that spells it.
    EXPECT_EQ(Find(kTypeRcData, Id::Named("7")), nullptr);
}

TEST_F(Reader, DamagedRecordEndsTheWalk) {
    const Bytes good =
        ResBuilder().Add(kTypeRcData, 1, {1, 2, 3, 4}).Add(kTypeRcData, 2, {5, 6}).bytes();
    const size_t second = RecordOffset(good, 2);
    struct Case {
        const char* what;
        std::function<void(Bytes&)> damage;
        bool first_survives;
    };
    const Case cases[] = {
        {"data size past the end", [&](Bytes& b) { SetU32(b, second, 1000); }, true},
        {"data size near 4 GiB", [&](Bytes& b) { SetU32(b, second, 0xFFFFFFF0u); }, true},
        {"header size past the end", [&](Bytes& b) { SetU32(b, second + 4, 4096); }, true},
        {"header size near 4 GiB", [&](Bytes& b) { SetU32(b, second + 4, 0xFFFFFFFCu); }, true},
        {"header size too small", [&](Bytes& b) { SetU32(b, second + 4, 16); }, true},
        {"odd header size", [&](Bytes& b) { SetU32(b, second + 4, 33); }, true},
        {"truncated inside the header", [&](Bytes& b) { b.resize(second + 12); }, true},
        {"truncated inside the data", [&](Bytes& b) { b.resize(b.size() - 3); }, true},
        {"first record's data runs over the second",
         [&](Bytes& b) { SetU32(b, RecordOffset(b, 1), 200); }, false},
        // The type becomes a string with no terminator inside the header.
        {"name without terminator",
         [&](Bytes& b) {
             for (size_t i = second + 8; i < second + 32; ++i) b[i] = 'A';
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes blob = good;
        c.damage(blob);
        Install(blob);
        EXPECT_EQ(Find(kTypeRcData, 2), nullptr);
        EXPECT_EQ(Find(kTypeRcData, 1) != nullptr, c.first_survives);
    }
}

TEST_F(Reader, EmptyOrTinyBlobsHoldNothing) {
    for (size_t size : {0, 1, 7, 8, 31}) {
        Bytes blob(size, 0);
        Install(blob);
        EXPECT_EQ(ModuleEntries().size(), 0u) << size;
    }
    SetModuleResources(nullptr, 100);
    EXPECT_EQ(ModuleEntries().size(), 0u);
}

// Every parser, run on data it may not expect: it must stay in bounds.
void ParseAll(std::span<const uint8_t> d) {
    (void)ParseStringBlock(d);
    (void)ParseMenu(d);
    (void)ParseAccelerators(d);
    (void)ParseDialog(d);
    (void)ParseIconGroup(d);
    (void)ParseDib(d, true);
    (void)ParseDib(d, false);
    (void)DecodeIconImage(d);
    (void)DecodeBitmap(d);
    (void)ParseVersion(d);
    (void)ParseToolbar(d);
}

TEST_F(Reader, TruncatedResourcesAreNotFound) {
    // Cut every resource of the linked blob short by every amount: the
    // all-or-nothing formats must refuse every cut.
    ResetModuleResources();
    std::vector<std::pair<Id, Bytes>> resources;
    for (const Entry& e : ModuleEntries()) {
        resources.emplace_back(e.type, Bytes(e.data.begin(), e.data.end()));
    }
    ASSERT_GT(resources.size(), 10u);
    for (const auto& [type, data] : resources) {
        if (!type.isOrdinal) continue;
        for (size_t cut = 0; cut < data.size(); ++cut) {
            // Padding the compiler adds at the end may go without loss.
            bool tail_is_zero =
                std::all_of(data.begin() + cut, data.end(), [](uint8_t b) { return b == 0; });
            Bytes part(data.begin(), data.begin() + cut);
            SCOPED_TRACE(testing::Message() << "type " << type.ordinal << " cut " << cut);
            ParseAll(part);
            if (tail_is_zero) continue;
            switch (type.ordinal) {
                case kTypeMenu:
                    EXPECT_FALSE(ParseMenu(part));
                    break;
                case kTypeDialog:
                    EXPECT_FALSE(ParseDialog(part));
                    break;
                case kTypeString:
                    EXPECT_FALSE(ParseStringBlock(part));
                    break;
                case kTypeGroupIcon:
                    EXPECT_FALSE(ParseIconGroup(part));
                    break;
                case kTypeIcon:
                    EXPECT_FALSE(DecodeIconImage(part));
                    break;
                case kTypeBitmap:
                    EXPECT_FALSE(DecodeBitmap(part));
                    break;
                case kTypeVersion:
                    EXPECT_FALSE(ParseVersion(part));
                    break;
                case kTypeToolbar:
                    EXPECT_FALSE(ParseToolbar(part));
                    break;
                default:
                    break;
            }
        }
    }
}

TEST_F(Reader, GarbledBlobsNeverCrash) {
    // Random damage to the linked blob, reproducible by its seed: the walk
    // and every parser on every record it still finds stay in bounds
    // (the sanitizer build checks that).
    ResetModuleResources();
    auto linked = ModuleBlob();
    Bytes original(linked.begin(), linked.end());
    ASSERT_FALSE(original.empty());

    std::mt19937 rng(1996);
    for (int round = 0; round < 300; ++round) {
        Bytes blob = original;
        int flips = 1 + static_cast<int>(rng() % 8);
        for (int i = 0; i < flips; ++i) {
            size_t at = rng() % blob.size();
            blob[at] = static_cast<uint8_t>(rng() % 3 == 0 ? 0xFF : rng());
        }
        if (round % 3 == 0) blob.resize(rng() % blob.size());
        Install(blob);
        for (const Entry& e : ModuleEntries()) ParseAll(e.data);
        for (uint32_t id : {128u, 57344u, 57616u, 61445u}) (void)LoadStringUtf8(id);
        (void)LoadIconImage(128, 32);
    }
}

// --- Templates ---

TEST_F(Reader, MenuTemplatesThatNeverEndAreRefused) {
    Bytes header;
    PutU16(header, 0);
    PutU16(header, 0);
    {
        Bytes m = header;  // an item, but none marked last
        PutU16(m, 0);
        PutU16(m, 100);
        PutWString(m, "Item");
        EXPECT_FALSE(ParseMenu(m));
    }
    {
        Bytes m = header;  // pop-ups inside pop-ups, far deeper than any menu
        for (int i = 0; i < 40; ++i) {
            PutU16(m, 0x10);
            PutWString(m, "P");
        }
        PutU16(m, 0x80);
        PutU16(m, 1);
        PutWString(m, "Leaf");
        EXPECT_FALSE(ParseMenu(m));
    }
    {
        Bytes m;  // another menu format
        PutU16(m, 1);
        PutU16(m, 4);
        PutU32(m, 0);
        EXPECT_FALSE(ParseMenu(m));
    }
}

TEST_F(Reader, ReadsDialogExTemplates) {
    Bytes d;
    PutU16(d, 1);
    PutU16(d, 0xFFFF);
    PutU32(d, 77);          // help id
    PutU32(d, 0x00000200);  // ex style
    PutU32(d, 0x80C800C8);  // style, DS_SHELLFONT
    PutU16(d, 2);
    PutS16(d, -5);
    PutS16(d, 6);
    PutS16(d, 100);
    PutS16(d, 50);
    PutWString(d, "MYMENU");
    PutOrdinal(d, 0x8002);
    PutWString(d, "Title");
    PutU16(d, 8);
    PutU16(d, 700);
    d.push_back(1);
    d.push_back(128);
    PutWString(d, "Face");
    restest::Align4(d);
    // An edit control with a 32-bit id and three bytes of creation data.
    PutU32(d, 5);
    PutU32(d, 0x200);
    PutU32(d, 0x50810080);
    PutS16(d, 1);
    PutS16(d, 2);
    PutS16(d, 3);
    PutS16(d, 4);
    PutU32(d, 0x12345);
    PutOrdinal(d, 0x81);
    PutWString(d, "");
    PutU16(d, 3);
    d.insert(d.end(), {9, 8, 7});
    restest::Align4(d);
    // A control of a named class.
    PutU32(d, 0);
    PutU32(d, 0);
    PutU32(d, 0x50000000);
    PutS16(d, 0);
    PutS16(d, 0);
    PutS16(d, 10);
    PutS16(d, 10);
    PutU32(d, 0xFFFFFFFF);
    PutWString(d, "SysListView32");
    PutOrdinal(d, 5);
    PutU16(d, 0);

    auto t = ParseDialog(d);
    ASSERT_TRUE(t.has_value());
    EXPECT_TRUE(t->extended);
    EXPECT_EQ(t->helpId, 77u);
    EXPECT_EQ(t->exStyle, 0x200u);
    EXPECT_EQ(t->style, 0x80C800C8u);
    EXPECT_EQ(t->x, -5);
    EXPECT_EQ(t->cy, 50);
    EXPECT_EQ(t->menu, Id::Named("MYMENU"));
    EXPECT_EQ(t->windowClass, Id(0x8002));
    EXPECT_EQ(t->caption, "Title");
    EXPECT_TRUE(t->hasFont);
    EXPECT_EQ(t->pointSize, 8);
    EXPECT_EQ(t->weight, 700);
    EXPECT_TRUE(t->italic);
    EXPECT_EQ(t->charset, 128);
    EXPECT_EQ(t->face, "Face");
    ASSERT_EQ(t->controls.size(), 2u);
    EXPECT_EQ(t->controls[0].helpId, 5u);
    EXPECT_EQ(t->controls[0].exStyle, 0x200u);
    EXPECT_EQ(t->controls[0].style, 0x50810080u);
    EXPECT_EQ(t->controls[0].id, 0x12345u);
    EXPECT_EQ(t->controls[0].windowClass, Id(0x81));
    EXPECT_TRUE(t->controls[0].text.empty());
    EXPECT_THAT(t->controls[0].creationData, ::testing::ElementsAre(9, 8, 7));
    EXPECT_EQ(t->controls[1].id, 0xFFFFFFFFu);
    EXPECT_EQ(t->controls[1].windowClass, Id::Named("SysListView32"));
    EXPECT_EQ(t->controls[1].text, Id(5));

    // One control more than the template holds.
    Bytes more = d;
    more[12 + 4] = 3;
    EXPECT_FALSE(ParseDialog(more));
}

TEST_F(Reader, VersionBlockWithDamagedLengthsIsRefused) {
    ResetModuleResources();
    const Entry* e = Find(kTypeVersion, 1);
    ASSERT_NE(e, nullptr);
    Bytes v(e->data.begin(), e->data.end());
    ASSERT_TRUE(ParseVersion(v));
    struct Case {
        const char* what;
        size_t at;
        uint16_t value;
    };
    // Offsets in the block as windres lays it out: the root's length, then
    // StringFileInfo's (after the root's key and fixed info, at 92).
    for (const Case& c :
         {Case{"root longer than the data", 0, 0xFFF0}, Case{"root shorter than its header", 0, 4},
          Case{"child longer than its parent", 92, 0xF000},
          Case{"child shorter than its header", 92, 2}}) {
        SCOPED_TRACE(c.what);
        Bytes bad = v;
        bad[c.at] = static_cast<uint8_t>(c.value);
        bad[c.at + 1] = static_cast<uint8_t>(c.value >> 8);
        EXPECT_FALSE(ParseVersion(bad));
    }
}

// --- Images ---

Bytes InfoHeader(int32_t w, int32_t h, uint16_t bits, uint32_t colours_used = 0) {
    Bytes b;
    PutU32(b, 40);
    PutU32(b, static_cast<uint32_t>(w));
    PutU32(b, static_cast<uint32_t>(h));
    PutU16(b, 1);
    PutU16(b, bits);
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, 0);
    PutU32(b, colours_used);
    PutU32(b, 0);
    return b;
}

TEST_F(Reader, DecodesOtherDepthsAndTopDownBitmaps) {
    {
        // 24 bits, 2x2, top-down (negative height): rows as stored.
        Bytes b = InfoHeader(2, -2, 24);
        b.insert(b.end(), {0x00, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0, 0});  // red, green, pad
        b.insert(b.end(), {0xFF, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0, 0});  // blue, white, pad
        auto img = DecodeBitmap(b);
        ASSERT_TRUE(img.has_value());
        EXPECT_THAT(img->argb,
                    ::testing::ElementsAre(0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF));
    }
    {
        // 1 bit with a two-colour table, bottom-up.
        Bytes b = InfoHeader(3, 2, 1, 2);
        b.insert(b.end(), {0x00, 0x00, 0x00, 0, 0x10, 0x20, 0x30, 0});
        b.insert(b.end(), {0b10100000, 0, 0, 0});  // bottom row: 1 0 1
        b.insert(b.end(), {0b01000000, 0, 0, 0});  // top row: 0 1 0
        auto img = DecodeBitmap(b);
        ASSERT_TRUE(img.has_value());
        EXPECT_THAT(img->argb, ::testing::ElementsAre(0xFF000000, 0xFF302010, 0xFF000000,
                                                      0xFF302010, 0xFF000000, 0xFF302010));
    }
    {
        // 32-bit icon with alpha: the alpha decides, not the mask.
        Bytes b = InfoHeader(1, 2, 32);
        b.insert(b.end(), {0x10, 0x20, 0x30, 0x80});
        b.insert(b.end(), {0x80, 0, 0, 0});  // mask says transparent
        auto img = DecodeIconImage(b);
        ASSERT_TRUE(img.has_value());
        EXPECT_THAT(img->argb, ::testing::ElementsAre(0x80302010));
    }
    {
        // 8 bits with a short colour table: an index past it shows black.
        Bytes b = InfoHeader(2, 1, 8, 1);
        b.insert(b.end(), {0x44, 0x55, 0x66, 0});
        b.insert(b.end(), {0, 200, 0, 0});
        auto img = DecodeBitmap(b);
        ASSERT_TRUE(img.has_value());
        EXPECT_THAT(img->argb, ::testing::ElementsAre(0xFF665544, 0xFF000000));
    }
}

TEST_F(Reader, RefusesImpossibleImageHeaders) {
    struct Case {
        const char* what;
        Bytes dib;
        bool icon;
    };
    auto with = [](Bytes b, size_t extra) {
        b.resize(b.size() + extra, 0);
        return b;
    };
    const Case cases[] = {
        {"zero width", with(InfoHeader(0, 4, 4), 200), false},
        {"huge width", with(InfoHeader(0x7FFFFFFF, 1, 1), 200), false},
        {"most negative height", with(InfoHeader(4, INT32_MIN, 4), 200), false},
        {"odd icon height", with(InfoHeader(4, 5, 4), 200), true},
        {"unknown depth", with(InfoHeader(4, 4, 3), 200), false},
        {"more colours than the depth has", with(InfoHeader(4, 4, 4, 17), 200), false},
        {"colour table past the end", InfoHeader(4, 4, 8), false},
        {"pixels past the end", with(InfoHeader(64, 64, 4), 64), false},
        {"no room for the mask", with(InfoHeader(32, 64, 4), 64 + 512), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_FALSE(ParseDib(c.dib, c.icon));
        EXPECT_FALSE(c.icon ? DecodeIconImage(c.dib) : DecodeBitmap(c.dib));
    }
}

TEST_F(Reader, PicksTheNearestIconSizeThenTheMostColours) {
    std::vector<IconDirEntry> entries = {
        {32, 32, 16, 1, 4, 0, 1},
        {16, 16, 16, 1, 4, 0, 2},
        {32, 32, 0, 1, 8, 0, 3},
        {0, 0, 0, 1, 32, 0, 4},  // 256 x 256
    };
    EXPECT_EQ(PickIcon(entries, 32, 32)->id, 3);
    EXPECT_EQ(PickIcon(entries, 16, 16)->id, 2);
    EXPECT_EQ(PickIcon(entries, 20, 20)->id, 2);
    EXPECT_EQ(PickIcon(entries, 200, 200)->id, 4);
    EXPECT_EQ(PickIcon({}, 32, 32), nullptr);
}

TEST_F(Reader, IconGroupNamingAMissingImageIsNotFound) {
    Bytes group;
    PutU16(group, 0);
    PutU16(group, 1);
    PutU16(group, 1);
    group.insert(group.end(), {32, 32, 16, 0});
    PutU16(group, 1);
    PutU16(group, 4);
    PutU32(group, 744);
    PutU16(group, 9);  // no RT_ICON 9 in the blob
    Install(ResBuilder().Add(kTypeGroupIcon, 128, group).bytes());
    ASSERT_NE(Find(kTypeGroupIcon, 128), nullptr);
    EXPECT_FALSE(LoadIconImage(128, 32));
}

}  // namespace
