// CEmbrelApp::InitInstance against doubles of the DirectDraw interfaces and
// a scripted Escape key, through the real framework and shell.
#include "afxrun.h"
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/embrel_app.h"
#include "ddraw/faults.h"
#include "display/display_device.h"
#include "support/scripted_host.h"
#include "support/ddraw_doubles.h"
#include "support/stderr_lines.h"
#include "win32/surface_dc.h"

using ::testing::_;
using ::testing::AllOf;
using ::testing::AnyNumber;
using ::testing::DoAll;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::NiceMock;
using ::testing::Pointee;
using ::testing::Return;
using ::testing::SetArgPointee;

namespace {

// Runs the whole of InitInstance, from the shell command through display set-up to the animation
// loop, with mock DirectDraw objects behind it. The key script decides how many frames a run
// lasts, since Escape ends the loop. A test installs the host, puts a driver in place, sets its
// expectations and only then calls Run, which returns the report boxes as lines read from stderr.
// The display, the offscreen surface and the driver are globals, so the fixture resets them around
// each test.
constexpr HRESULT kRefused = MAKE_DDHRESULT(430);

// Escape reads as down from query `downFrom` on (0 is the query before
// the first frame, n the one after frame n).
test_support::ScriptedHost& InstallHost(long downFrom) {
    test_support::ScriptedHost& h = test_support::InstallScriptedHost();
    h.SetKeyScript([downFrom](int vk, long, long query) {
        host::KeyState key;
        key.down = vk == VK_ESCAPE && query >= downFrom;
        return key;
    });
    return h;
}

class InitInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        char name[] = "embrel";
        char* argv[] = {name, nullptr};
        AfxWinInit(1, argv);
    }
    // Runs before the fixture's members are destroyed, so no global is left pointing at a dead
    // double.
    void TearDown() override { ResetProgramState(); }

    // What one run leaves behind (the screen, the offscreen surface) would
    // otherwise carry over into the next test.
    static void ResetProgramState() {
        ddraw::ClearFaults();
        ddraw::ResetDriver();
        theDisplay.m_pPrimary = NULL;  // doubles are not given back
        theDisplay.m_pDD = NULL;
        theDisplay.m_pBack = NULL;
        theDisplay.m_pPalette = NULL;
        g_pOffscreen = NULL;
        afx::ResetRunStatus();
    }

    // Expects the display set-up to succeed on the doubles.
    void ExpectScreenTaken() {
        // Each step is expected exactly once, but no sequence is set, so their order is not
        // checked here.
        EXPECT_CALL(dd, SetCooperativeLevel(_, 0x11u)).WillOnce(Return(DD_OK));
        EXPECT_CALL(dd, SetDisplayMode(640u, 480u, 8u)).WillOnce(Return(DD_OK));
        // Both surfaces are made through CreateSurface. The flags tell the calls apart: 0x21 here,
        // 7 for the offscreen surface.
        EXPECT_CALL(dd, CreateSurface(Pointee(Field(&DDSURFACEDESC::dwFlags, 0x21u)), _, nullptr))
            .WillOnce(DoAll(SetArgPointee<1>(&primary), Return(DD_OK)));
        EXPECT_CALL(primary, GetAttachedSurface(_, _))
            .WillOnce(DoAll(SetArgPointee<1>(&back), Return(DD_OK)));
        EXPECT_CALL(dd, CreatePalette(DDPCAPS_8BIT, _, _, nullptr))
            .WillOnce(DoAll(SetArgPointee<2>(&palette), Return(DD_OK)));
        EXPECT_CALL(primary, SetPalette(&palette)).WillOnce(Return(DD_OK));
    }
    auto OffscreenDescription() {
        return Pointee(
            AllOf(Field(&DDSURFACEDESC::dwSize, 108u), Field(&DDSURFACEDESC::dwFlags, 7u),
                  Field(&DDSURFACEDESC::dwWidth, 640u), Field(&DDSURFACEDESC::dwHeight, 480u),
                  Field(&DDSURFACEDESC::ddsCaps, Field(&DDSCAPS::dwCaps, 0x840u))));
    }
    void ExpectOffscreenMade() {
        // Matching &g_pOffscreen itself requires the program to pass the global's own address. The
        // action then stores the double through it, so g_pOffscreen ends up as &offscreen.
        EXPECT_CALL(dd, CreateSurface(OffscreenDescription(), &g_pOffscreen, nullptr))
            .WillOnce(DoAll(SetArgPointee<1>(&offscreen), Return(DD_OK)));
    }
    // The offscreen double answers its size query with 640 x 480 and
    // refuses its device context and its lock, so the renderer draws nothing.
    void OffscreenAnswersSizeOnly() {
        // ON_CALL sets behaviour without requiring a call. An EXPECT_CALL that names no action of
        // its own falls back to these answers.
        ON_CALL(offscreen, GetSurfaceDesc(_)).WillByDefault(Invoke([](LPDDSURFACEDESC d) {
            d->dwWidth = 640;
            d->dwHeight = 480;
            return DD_OK;
        }));
        ON_CALL(offscreen, GetDC(_)).WillByDefault(Return(kRefused));
        ON_CALL(offscreen, Lock(_, _, _, _)).WillByDefault(Return(kRefused));
    }

    BOOL Run(std::vector<std::string>* boxes) {
        // Starts as TRUE so that a FALSE can only have come from InitInstance. Every run here
        // expects FALSE, including those that draw their frames and end on Escape.
        BOOL result = TRUE;
        *boxes = StderrLinesOf([&] { result = theApp.InitInstance(); });
        return result;
    }

    // NiceMock keeps calls without an expectation quiet, so a test states only the calls it cares
    // about.
    NiceMock<doubles::MockDirectDraw> dd;
    NiceMock<doubles::MockSurface> primary, back, offscreen;
    NiceMock<doubles::MockPalette> palette;
};

TEST_F(InitInstanceTest, FailedShellCommandShowsNothingOfItsOwnAndLeavesTheDisplayAlone) {
    InstallHost(0);
    bool created = false;
    // This driver only notes that it was asked. Since created stays false, the failed command must
    // have ended start-up before any DirectDraw object was requested.
    ddraw::SetDriver([&](IDirectDraw**) {
        created = true;
        return E_FAIL;
    });
    char name[] = "embrel", path[] = "/nonexistent/embrel.doc";
    char* argv[] = {name, path, nullptr};
    // Replaces the command line given in SetUp with one that names a document, which cannot be
    // opened because the path does not exist.
    AfxWinInit(2, argv);

    std::vector<std::string> boxes;
    EXPECT_FALSE(Run(&boxes));
    EXPECT_FALSE(created);
    // Reports from the framework about the document are allowed; only a box that mentions
    // DirectDraw fails the test.
    for (const std::string& box : boxes)
        EXPECT_EQ(box.find("DirectDraw"), std::string::npos) << box;
    EXPECT_EQ(theDisplay.m_pDD, nullptr);
    EXPECT_TRUE(afx::ShellCommandFailed());
}

TEST_F(InitInstanceTest, FailedDisplaySetUpShowsItsStepThenStartUpsOwnReport) {
    InstallHost(0);
    doubles::DriverScope driver(&dd);
    EXPECT_CALL(dd, SetCooperativeLevel(_, 0x11u)).WillOnce(Return(E_INVALIDARG));
    // No surface may be asked for once the cooperative level has been refused.
    EXPECT_CALL(dd, CreateSurface(_, _, _)).Times(0);

    std::vector<std::string> boxes;
    EXPECT_FALSE(Run(&boxes));
    // The same result is printed as signed decimal and as hex: 0x80070057 is -2147024809. The
    // second box carries no result, hence 0,0.
    EXPECT_THAT(boxes, ElementsAre("error: SetCooperativeLevel error-code:-2147024809,80070057",
                                   "error: DirectDraw creation failed error-code:0,0"));
    EXPECT_EQ(theDisplay.m_pDD, &dd) << "what Create took is held until exit";
    EXPECT_EQ(g_pOffscreen, nullptr);
}

TEST_F(InitInstanceTest, NoDirectDrawAtAllGivesTheTwoBoxesInOrder) {
    InstallHost(0);
    // Here the driver hands out no object at all. Code 565 is 0x235, which MAKE_DDHRESULT turns
    // into 0x88760235.
    doubles::DriverScope driver(nullptr, MAKE_DDHRESULT(565));
    std::vector<std::string> boxes;
    EXPECT_FALSE(Run(&boxes));
    EXPECT_THAT(boxes, ElementsAre("error: DirectDrawCreate error-code:-2005532107,88760235",
                                   "error: DirectDraw creation failed error-code:0,0"));
}

TEST_F(InitInstanceTest, FailedOffscreenSurfaceShowsOneBoxWithItsResultTwice) {
    InstallHost(0);
    doubles::DriverScope driver(&dd);
    ExpectScreenTaken();
    // The null written through the argument leaves g_pOffscreen empty, as a failed creation would.
    EXPECT_CALL(dd, CreateSurface(OffscreenDescription(), &g_pOffscreen, nullptr))
        .WillOnce(DoAll(SetArgPointee<1>(nullptr), Return(E_OUTOFMEMORY)));

    std::vector<std::string> boxes;
    EXPECT_FALSE(Run(&boxes));
    EXPECT_THAT(boxes, ElementsAre("error: CreateSurface error error-code:-2147024882,8007000e"));
    // The failure does not undo the earlier steps: the display object, primary surface and palette
    // all stay in place.
    EXPECT_EQ(theDisplay.m_pDD, &dd);
    EXPECT_EQ(theDisplay.m_pPrimary, &primary);
    EXPECT_EQ(theDisplay.m_pPalette, &palette);
}

TEST_F(InitInstanceTest, EscapeAlreadyDownDrawsNoFrameAfterTheTwoVelocityDraws) {
    test_support::ScriptedHost& h = InstallHost(0);
    doubles::DriverScope driver(&dd);
    ExpectScreenTaken();
    ExpectOffscreenMade();
    EXPECT_CALL(offscreen, GetSurfaceDesc(_)).Times(0);
    EXPECT_CALL(primary, BltFast(_, _, _, _, _)).Times(0);

    std::srand(77);
    std::rand(), std::rand();
    int third = std::rand();
    std::srand(77);

    std::vector<std::string> boxes;
    EXPECT_FALSE(Run(&boxes));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(std::rand(), third) << "exactly two numbers were drawn";
    EXPECT_EQ(h.KeyQueries(), 1);
    EXPECT_EQ(g_pOffscreen, &offscreen);
}

TEST_F(InitInstanceTest, EachFrameMakesItsCallsInOrderAndEscapeIsReadOncePerFrame) {
    test_support::ScriptedHost& h = InstallHost(3);
    doubles::DriverScope driver(&dd);
    ExpectScreenTaken();
    ExpectOffscreenMade();
    OffscreenAnswersSizeOnly();
    {
        InSequence frames;
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_CALL(offscreen, GetSurfaceDesc(Pointee(Field(&DDSURFACEDESC::dwSize, 108u))));
            EXPECT_CALL(offscreen, GetDC(_));
            EXPECT_CALL(offscreen, Lock(nullptr, _, 0u, nullptr));
            EXPECT_CALL(primary,
                        BltFast(0u, 0u, &offscreen,
                                Pointee(AllOf(Field(&RECT::left, 0), Field(&RECT::top, 0),
                                              Field(&RECT::right, 640), Field(&RECT::bottom, 480))),
                                0u))
                .WillOnce(Return(kRefused));  // not tested: the next frame goes on
        }
    }
    std::vector<std::string> boxes;
    EXPECT_FALSE(Run(&boxes));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(h.KeyQueries(), 4) << "once before the first frame, once after each";
}

TEST_F(InitInstanceTest, APressBetweenTwoQueriesDoesNotEndTheAnimation) {
    test_support::ScriptedHost& ref = test_support::InstallScriptedHost();
    ref.SetKeyScript([](int, long, long query) {
        host::KeyState key;
        key.pressedSinceLastQuery = query == 2;  // went down and up again during frame 2
        key.down = query >= 5;
        return key;
    });
    doubles::DriverScope driver(&dd);
    ExpectScreenTaken();
    ExpectOffscreenMade();
    OffscreenAnswersSizeOnly();
    EXPECT_CALL(primary, BltFast(_, _, _, _, _)).Times(5);

    std::vector<std::string> boxes;
    EXPECT_FALSE(Run(&boxes));
    EXPECT_EQ(ref.KeyQueries(), 6);
}

// Where the word's glyphs land in one frame's stamp.
struct Stamp {
    // Larger than any screen coordinate, so the first glyph pixel found replaces it. It remains if
    // nothing was drawn.
    int left = 1 << 30, top = 1 << 30;
};

TEST_F(InitInstanceTest, FirstFrameIsStampedAtTheStartAndTheWordMovesAfterTheCopy) {
    InstallHost(3);
    doubles::DriverScope driver(&dd);
    ExpectScreenTaken();
    ExpectOffscreenMade();
    OffscreenAnswersSizeOnly();

    // The offscreen double lends a real device context over a buffer and
    // notes where each frame's glyphs fall.
    std::vector<BYTE> bits(640 * 480);
    std::vector<Stamp> stamps;
    std::vector<std::string> order;
    // A newer ON_CALL takes precedence, so this replaces the refusal set by
    // OffscreenAnswersSizeOnly. Lock is still refused.
    ON_CALL(offscreen, GetDC(_)).WillByDefault(Invoke([&](HDC* out) {
        // Cleared for each frame so that the scan sees only that frame's glyphs, not the word's
        // earlier position.
        std::fill(bits.begin(), bits.end(), 0);
        *out = win32::CreateSurfaceDC(win32::SurfaceBits{bits.data(), 640, 480, 640, nullptr});
        return DD_OK;
    }));
    // The frame's drawing is complete when the context is given back, so the buffer is measured
    // here. Left and top are separate minimums and may come from different pixels.
    ON_CALL(offscreen, ReleaseDC(_)).WillByDefault(Invoke([&](HDC dc) {
        win32::DeleteSurfaceDC(dc);
        Stamp s;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (bits[y * 640 + x]) s.left = std::min(s.left, x), s.top = std::min(s.top, y);
        stamps.push_back(s);
        order.push_back("stamp");
        return DD_OK;
    }));
    ON_CALL(primary, BltFast(_, _, _, _, _)).WillByDefault(Invoke([&](auto...) {
        order.push_back("copy");
        return DD_OK;
    }));

    std::srand(1);
    // Predicts the start velocity: the run makes the same two draws from the same seed, dx first.
    // A draw of 5 would give 5 - 16 = -11.
    int r1 = std::rand(), r2 = std::rand();
    LONG dx = (r1 % 32) - 16, dy = (r2 % 32) - 16;
    std::srand(1);

    std::vector<std::string> boxes;
    EXPECT_FALSE(Run(&boxes));
    ASSERT_EQ(stamps.size(), 3u);
    // Each frame is drawn before it is copied to the screen.
    EXPECT_THAT(order, ElementsAre("stamp", "copy", "stamp", "copy", "stamp", "copy"));
    // The glyphs sit a little inside their cell, whose corner is the point.
    EXPECT_GE(stamps[0].left, 100);
    EXPECT_LT(stamps[0].left, 120);
    EXPECT_GE(stamps[0].top, 100);
    EXPECT_LT(stamps[0].top, 130);
    // No seed was set by the renderer (its lock failed), so the second
    // frame sits one velocity further on, unless it bounced.
    EXPECT_EQ(stamps[1].left - stamps[0].left, dx);
    // The glyphs' inset within their cell is the same in both stamps, so it cancels out and the
    // difference is the velocity alone.
    EXPECT_EQ(stamps[1].top - stamps[0].top, dy);
}

}  // namespace
