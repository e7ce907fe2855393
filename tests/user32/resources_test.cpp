// The frame's menu, accelerators and icon loaded from the program's own
// compiled resources (id 128).
#include <string>

#include "user32_fixture.h"
#include "win32/host_types.h"

namespace {

using FrameResources = User32Test;
// The number 128 packed into a pointer, as resource calls accept it. There is no text behind it,
// so it must not be read as a string.
const char* const kFrame = MAKEINTRESOURCEA(128);

TEST_F(FrameResources, MenuHasFourPopupsWithTheirCommandsInOrder) {
    HMENU bar = LoadMenuA(nullptr, kFrame);
    ASSERT_NE(bar, nullptr);
    struct Popup {
        const char* title;
        std::vector<UINT> ids;  // 0: separator
    };
    const Popup popups[] = {
        {"ﾌｧｲﾙ(&F)", {57600, 57601, 57603, 57604, 0, 57607, 57609, 57606, 0, 57616, 0, 57665}},
        {"編集(&E)", {57643, 0, 57635, 57634, 57637}},
        {"表示(&V)", {59392, 59393}},
        {"ﾍﾙﾌﾟ(&H)", {57664}},
    };
    const std::vector<win32::MenuEntry> items = win32::MenuItems(bar);
    ASSERT_EQ(items.size(), 4u);
    for (size_t p = 0; p < 4; ++p) {
        SCOPED_TRACE(popups[p].title);
        EXPECT_EQ(items[p].text, popups[p].title);
        EXPECT_EQ(items[p].flags, static_cast<UINT>(MF_POPUP));
        std::vector<UINT> ids;
        for (const win32::MenuEntry& item : items[p].items) ids.push_back(item.id);
        EXPECT_EQ(ids, popups[p].ids);
    }

    const std::vector<win32::MenuEntry>& file = items[0].items;
    EXPECT_EQ(file[0].text, "新規作成(&N)\tCtrl+N");
    EXPECT_EQ(file[9].id, 57616u);
    EXPECT_EQ(file[9].flags, static_cast<UINT>(MF_GRAYED));
    EXPECT_EQ(file[11].flags, 0u);
    EXPECT_EQ(file[4].flags, static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(file[4].text, "");
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(bar));
}

TEST_F(FrameResources, AcceleratorTableHoldsTheFourteenEntries) {
    HACCEL table = LoadAcceleratorsA(nullptr, kFrame);
    ASSERT_NE(table, nullptr);
    const ACCEL expected[] = {
        {0x0B, 0x43, 57634}, {0x0B, 0x4E, 57600}, {0x0B, 0x4F, 57601}, {0x0B, 0x50, 57607},
        {0x0B, 0x53, 57603}, {0x0B, 0x56, 57637}, {0x13, 0x08, 57643}, {0x07, 0x2E, 57635},
        {0x03, 0x75, 57680}, {0x07, 0x75, 57681}, {0x0B, 0x2D, 57634}, {0x07, 0x2D, 57637},
        {0x0B, 0x58, 57635}, {0x0B, 0x5A, 57643},  // the resource's end mark is not an ACCEL flag
    };
    const std::vector<ACCEL> got = win32::AcceleratorEntries(table);
    ASSERT_EQ(got.size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].fVirt, expected[i].fVirt);
        EXPECT_EQ(got[i].key, expected[i].key);
        EXPECT_EQ(got[i].cmd, expected[i].cmd);
    }
}

TEST_F(FrameResources, AcceleratorTurnsCtrlNIntoTheNewCommand) {
    Register("Frame");
    HWND frame = Create("Frame");
    HACCEL table = LoadAcceleratorsA(nullptr, kFrame);
    WPARAM command = 0;
    handlers_[WM_COMMAND] = [&](HWND, WPARAM wParam, LPARAM) -> LRESULT {
        command = wParam;
        return 0;
    };
    MSG key{frame, WM_KEYDOWN, 'N', 0, 0, {}};
    // The message carries only the key. Whether Control is held comes from the host's key state,
    // so the same MSG gives 0 now and 1 after SetKeyDown.
    EXPECT_EQ(TranslateAcceleratorA(frame, table, &key), 0);  // no Ctrl: no command
    host_->SetKeyDown(VK_CONTROL, true);
    EXPECT_EQ(TranslateAcceleratorA(frame, table, &key), 1);
    // The command has reached the handler by the time the call returns. The low word is the id,
    // and the 1 in the high word says it came from an accelerator, not from a menu.
    EXPECT_EQ(command, MAKEWPARAM(57600, 1));
}

TEST_F(FrameResources, FrameIconReachesTheHostWindow) {
    HICON icon = LoadIconA(nullptr, kFrame);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(LoadIconA(nullptr, kFrame), icon);  // shared
    EXPECT_EQ(LoadIconA(nullptr, MAKEINTRESOURCEA(999)), nullptr);
    Register("Frame", nullptr, nullptr, icon);
    HWND frame = Create("Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 0, "Embrel");
    const auto* shown = host_->FindShownWindow(win32::HostWindow(frame));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->iconWidth, 32);
    EXPECT_EQ(shown->iconHeight, 32);
}

TEST_F(FrameResources, MenuOfTheWindowGoesWithIt) {
    Register("Frame");
    HMENU bar = LoadMenuA(nullptr, kFrame);
    HWND frame = CreateWindowExA(0, "Frame", "", WS_OVERLAPPEDWINDOW, 0, 0, 10, 10, nullptr, bar,
                                 nullptr, nullptr);
    EXPECT_EQ(win32::WindowMenu(frame), bar);
    DestroyWindow(frame);
    EXPECT_FALSE(IsMenu(bar));
}

}  // namespace
