// The exit status main gives: every way a run can fail is a 1, a run that
// only ended is a 0. This test program has no application object, as a
// program whose theApp went missing would not.
#include "exit_status.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <afxwin.h>

#include "afxrun.h"
#include "host/headless_host.h"
#include "support/stderr_lines.h"

namespace {

class ExitStatus : public ::testing::Test {
protected:
    void SetUp() override { afx::ResetRunStatus(); }
    void TearDown() override { afx::ResetRunStatus(); }
};

TEST_F(ExitStatus, ARunThatOnlyEndedIsZero) {
    host::HeadlessHost& h = host::InstallHeadlessHost();
    EXPECT_EQ(embrel::RunExitStatus(h), 0);
}

TEST_F(ExitStatus, AFailureBoxIsOne) {
    host::HeadlessHost& h = host::InstallHeadlessHost();
    StderrLinesOf([] { MessageBoxA(nullptr, "it failed", "error", MB_ICONEXCLAMATION); });
    EXPECT_EQ(embrel::RunExitStatus(h), 1);
}

TEST_F(ExitStatus, NoApplicationObjectIsOne) {
    host::HeadlessHost& h = host::InstallHeadlessHost();
    char name[] = "embrel";
    char* argv[] = {name, nullptr};
    const auto lines = StderrLinesOf([&] { EXPECT_EQ(AfxWinMain(1, argv), -1); });
    EXPECT_EQ(lines, std::vector<std::string>{"error: the program has no application object"});
    EXPECT_EQ(embrel::RunExitStatus(h), 1);
}

TEST_F(ExitStatus, AnOutputThatCouldNotBeWrittenIsOne) {
    host::Options options;
    options.record = "/nonexistent-folder/run.gif";
    host::HeadlessHost& h = host::InstallHeadlessHost(options);
    h.SetMode(4, 4);
    PALETTEENTRY palette[256] = {};
    StderrLinesOf([&] { h.Present(palette); });
    EXPECT_EQ(embrel::RunExitStatus(h), 1);
}

}  // namespace
