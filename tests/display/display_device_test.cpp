// CDisplayDevice against doubles of the DirectDraw interfaces.
#include "display_device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/ddraw_doubles.h"
#include "support/stderr_lines.h"

using ::testing::_;
using ::testing::AllOf;
using ::testing::DoAll;
using ::testing::Field;
using ::testing::InSequence;
using ::testing::Pointee;
using ::testing::Return;
using ::testing::SetArgPointee;
using ::testing::StrictMock;

namespace {

// Matches the description passed for the primary surface by its raw values: size 108, flags 0x21
// for DDSD_CAPS (0x1) and DDSD_BACKBUFFERCOUNT (0x20), and caps 0x218 for primary (0x200), flip
// (0x10) and complex (0x8). Width and height must stay 0.
auto PrimaryDescription() {
    return Pointee(AllOf(Field(&DDSURFACEDESC::dwSize, 108u), Field(&DDSURFACEDESC::dwFlags, 0x21u),
                         Field(&DDSURFACEDESC::dwBackBufferCount, 1u),
                         Field(&DDSURFACEDESC::dwWidth, 0u), Field(&DDSURFACEDESC::dwHeight, 0u),
                         Field(&DDSURFACEDESC::ddsCaps, Field(&DDSCAPS::dwCaps, 0x218u))));
}

// The mocks are strict, so a call that a test did not announce fails it. As fixture members they
// outlive the devices declared in test bodies, which may still release them on the way out.
class DisplayDeviceTest : public ::testing::Test {
public:  // the step helper below sets expectations on them
    HWND const hwnd = reinterpret_cast<HWND>(7);
    StrictMock<doubles::MockDirectDraw> dd;
    StrictMock<doubles::MockSurface> primary;
    StrictMock<doubles::MockSurface> back;
    StrictMock<doubles::MockPalette> palette;
};

struct Mode {
    int width, height, bpp;
};
constexpr Mode kFlameMode{640, 480, 8};

// Expects the calls of `device`.Create up to and including `failingStep`
// (1-5; 6 = none fails), the failing one answering `hr`. The create calls
// must write straight into the device's own fields.
void ExpectCreateSteps(DisplayDeviceTest& t, CDisplayDevice& device, int failingStep, HRESULT hr,
                       Mode mode = kFlameMode) {
    // Expectations set while this is in scope must be met in the order they are written, which
    // pins down the order of the steps in Create.
    InSequence order;
    auto result = [&](int step) { return step == failingStep ? hr : DD_OK; };
    // Step 1 has no expectation here because DirectDrawCreate is not a mock method; its answer is
    // set through doubles::DriverScope.
    if (failingStep >= 2)
        EXPECT_CALL(t.dd, SetCooperativeLevel(t.hwnd, 0x11u)).WillOnce(Return(result(2)));
    if (failingStep >= 3)
        EXPECT_CALL(t.dd, SetDisplayMode(DWORD(mode.width), DWORD(mode.height), DWORD(mode.bpp)))
            .WillOnce(Return(result(3)));
    // Steps 4 and 5 each have two forms, as a failing call writes null to the out parameter and a
    // successful one writes the mock. Matching on the field's own address is what proves the
    // pointer goes straight into the device.
    if (failingStep == 4)
        EXPECT_CALL(t.dd, CreateSurface(PrimaryDescription(), &device.m_pPrimary, nullptr))
            .WillOnce(DoAll(SetArgPointee<1>(nullptr), Return(hr)));
    if (failingStep > 4)
        EXPECT_CALL(t.dd, CreateSurface(PrimaryDescription(), &device.m_pPrimary, nullptr))
            .WillOnce(DoAll(SetArgPointee<1>(&t.primary), Return(DD_OK)));
    if (failingStep == 5)
        EXPECT_CALL(t.primary,
                    GetAttachedSurface(Pointee(Field(&DDSCAPS::dwCaps, 4u)), &device.m_pBack))
            .WillOnce(DoAll(SetArgPointee<1>(nullptr), Return(hr)));
    if (failingStep > 5)
        EXPECT_CALL(t.primary,
                    GetAttachedSurface(Pointee(Field(&DDSCAPS::dwCaps, 4u)), &device.m_pBack))
            .WillOnce(DoAll(SetArgPointee<1>(&t.back), Return(DD_OK)));
}

struct FailingStep {
    int step;
    HRESULT hr;
    const char* text;
};

class CreateFailure : public DisplayDeviceTest,
                      public ::testing::WithParamInterface<FailingStep> {};

TEST_P(CreateFailure, ShowsOneBoxForItsStepAndStops) {
    const FailingStep& p = GetParam();
    // For step 1 the driver itself fails with the error under test; for later steps it succeeds
    // and hands out dd.
    doubles::DriverScope driver(&dd, p.step == 1 ? p.hr : DD_OK);
    CDisplayDevice device;
    ExpectCreateSteps(*this, device, p.step, p.hr);

    BOOL ok = TRUE;
    auto boxes = StderrLinesOf([&] { ok = device.Create(hwnd, 640, 480, 8); });

    EXPECT_FALSE(ok);
    EXPECT_THAT(boxes, ::testing::ElementsAre(std::string("error: ") + p.text));
    // What the steps before the failing one stored stays; nothing is reset.
    EXPECT_EQ(device.m_pDD, p.step == 1 ? nullptr : &dd);
    EXPECT_EQ(device.m_pPrimary, p.step <= 4 ? nullptr : &primary);
    EXPECT_EQ(device.m_pBack, nullptr);
    EXPECT_EQ(device.m_pPalette, nullptr);

    // At exit: the primary (if any) first, then the DirectDraw object.
    ::testing::Mock::VerifyAndClearExpectations(&dd);
    {
        // Step 5 expects both releases, steps 2 to 4 only the DirectDraw object's, and step 1
        // none, since nothing was stored.
        InSequence order;
        if (p.step == 5) EXPECT_CALL(primary, Release()).WillOnce(Return(0));
        if (p.step >= 2) EXPECT_CALL(dd, Release()).WillOnce(Return(0));
    }
    device.Destroy();
    EXPECT_EQ(device.m_pDD, nullptr);
    EXPECT_EQ(device.m_pPrimary, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, CreateFailure,
    ::testing::Values(
        FailingStep{1, MAKE_DDHRESULT(565), "DirectDrawCreate error-code:-2005532107,88760235"},
        FailingStep{2, E_INVALIDARG, "SetCooperativeLevel error-code:-2147024809,80070057"},
        FailingStep{3, E_FAIL, "SetDisplaymode error-code:-2147467259,80004005"},
        FailingStep{4, MAKE_DDHRESULT(564), "CreateSurface error-code:-2005532108,88760234"},
        FailingStep{5, MAKE_DDHRESULT(255), "GetAttachedSurface error-code:-2005532417,887600ff"}),
    // The step's label: "DirectDrawCreate", "SetCooperativeLevel", ...
    [](const auto& info) {
        // Cuts the text at its first space. Test names may hold only letters, digits and
        // underscores and must be unique, which the leading method names satisfy.
        const std::string text = info.param.text;
        return text.substr(0, text.find(' '));
    });

TEST_F(DisplayDeviceTest, SuccessSetsThreeFieldsAndShowsNothing) {
    doubles::DriverScope driver(&dd);
    CDisplayDevice device;
    // Step 6 lies past the last one, so all the calls are expected and all succeed.
    ExpectCreateSteps(*this, device, 6, DD_OK);

    BOOL ok = FALSE;
    auto boxes = StderrLinesOf([&] { ok = device.Create(hwnd, 640, 480, 8); });

    EXPECT_TRUE(ok);
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(device.m_pDD, &dd);
    EXPECT_EQ(device.m_pPrimary, &primary);
    EXPECT_EQ(device.m_pBack, &back);
    EXPECT_EQ(device.m_pPalette, nullptr);

    // Destroy gives back the primary, then the DirectDraw object, and
    // leaves the back buffer and palette pointers as they were.
    {
        InSequence order;
        EXPECT_CALL(primary, Release()).WillOnce(Return(0));
        EXPECT_CALL(dd, Release()).WillOnce(Return(0));
    }
    device.Destroy();
    EXPECT_EQ(device.m_pBack, &back);
    // The first Destroy cleared m_pDD, which is what stops this one. Another Release would go
    // beyond the single call each mock allows.
    device.Destroy();  // a second Destroy does nothing
}

TEST_F(DisplayDeviceTest, TheModeItIsGivenIsTheModeItAsksFor) {
    doubles::DriverScope driver(&dd);
    CDisplayDevice device;
    // All three values differ from kFlameMode, so a size or depth fixed inside Create would miss
    // the SetDisplayMode expectation.
    ExpectCreateSteps(*this, device, 6, DD_OK, Mode{800, 600, 16});
    EXPECT_TRUE(device.Create(hwnd, 800, 600, 16));
    InSequence order;
    EXPECT_CALL(primary, Release()).WillOnce(Return(0));
    EXPECT_CALL(dd, Release()).WillOnce(Return(0));
    device.Destroy();
}

TEST_F(DisplayDeviceTest, NullWindowIsHandedOnUnchanged) {
    doubles::DriverScope driver(&dd);
    // The only step expected: after this refusal Create must stop, as the strict mock would fail
    // on SetDisplayMode.
    EXPECT_CALL(dd, SetCooperativeLevel(nullptr, 0x11u)).WillOnce(Return(E_INVALIDARG));
    CDisplayDevice device;
    auto boxes = StderrLinesOf([&] { EXPECT_FALSE(device.Create(nullptr, 640, 480, 8)); });
    EXPECT_EQ(boxes.size(), 1u);
    // The test never calls Destroy, so this release has to come from the device going out of
    // scope.
    EXPECT_CALL(dd, Release()).WillOnce(Return(0));
}

TEST_F(DisplayDeviceTest, SetPaletteIsTrueAndSilentEvenWhenBothCallsFail) {
    PALETTEENTRY entries[256] = {};
    CDisplayDevice device;
    // The fields are filled in by hand, so SetPalette is tested without running Create first.
    device.m_pDD = &dd;
    device.m_pPrimary = &primary;
    {
        InSequence order;
        EXPECT_CALL(dd, CreatePalette(0x4u, entries, &device.m_pPalette, nullptr))
            .WillOnce(DoAll(SetArgPointee<2>(nullptr), Return(E_FAIL)));
        // The null left by the failed CreatePalette is handed on to the primary surface all the
        // same.
        EXPECT_CALL(primary, SetPalette(nullptr)).WillOnce(Return(E_FAIL));
    }
    BOOL ok = FALSE;
    auto boxes = StderrLinesOf([&] { ok = device.SetPalette(entries); });
    EXPECT_TRUE(ok);
    EXPECT_TRUE(boxes.empty());

    ::testing::Mock::VerifyAndClearExpectations(&primary);
    // gMock tries the newest expectation first, so this one takes the second CreatePalette call
    // although the earlier one is still on record for dd.
    EXPECT_CALL(dd, CreatePalette(0x4u, entries, &device.m_pPalette, nullptr))
        .WillOnce(DoAll(SetArgPointee<2>(&palette), Return(DD_OK)));
    EXPECT_CALL(primary, SetPalette(&palette)).WillOnce(Return(DD_OK));
    EXPECT_TRUE(device.SetPalette(entries));
    EXPECT_EQ(device.m_pPalette, &palette);
    // With m_pDD null the device releases nothing as it goes out of scope, so the strict mocks see
    // no unexpected Release.
    device.m_pDD = nullptr;  // nothing to give back in this test
}

TEST_F(DisplayDeviceTest, DestroyWithoutDirectDrawDoesNothingWhateverTheOtherFields) {
    CDisplayDevice device;
    device.m_pPrimary = &primary;  // a StrictMock: any call would fail the test
    device.m_pBack = &back;
    device.Destroy();
    // m_pDD alone decides whether Destroy acts. Without it the other pointers are neither released
    // nor cleared.
    EXPECT_EQ(device.m_pPrimary, &primary);
}

// Holds only while no test run earlier in the process fills in theDisplay. The tests above keep to
// devices of their own.
TEST(TheDisplay, IsConstantInitialisedEmpty) {
    EXPECT_EQ(theDisplay.m_pDD, nullptr);
    EXPECT_EQ(theDisplay.m_pPrimary, nullptr);
    EXPECT_EQ(theDisplay.m_pBack, nullptr);
    EXPECT_EQ(theDisplay.m_pPalette, nullptr);
}

}  // namespace
