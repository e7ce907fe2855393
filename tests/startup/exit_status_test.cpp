// The exit status main gives: every way a run can fail is a 1, a run that
// only ended is a 0. This test program has no application object, as a
// program whose theApp went missing would not.
#include "exit_status.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <afxwin.h>

#include "afxrun.h"
#include "support/scripted_host.h"
#include "support/stderr_lines.h"

namespace {

class ExitStatus : public ::testing::Test {
protected:
    void SetUp() override { afx::ResetRunStatus(); }
    void TearDown() override { afx::ResetRunStatus(); }
};

TEST_F(ExitStatus, ARunThatOnlyEndedIsZero) {
    test_support::ScriptedHost& h = test_support::InstallScriptedHost();
    EXPECT_EQ(embrel::RunExitStatus(h), 0);
}

TEST_F(ExitStatus, AFailureBoxIsOne) {
    test_support::ScriptedHost& h = test_support::InstallScriptedHost();
    StderrLinesOf([] { MessageBoxA(nullptr, "it failed", "error", MB_ICONEXCLAMATION); });
    EXPECT_EQ(embrel::RunExitStatus(h), 1);
}

TEST_F(ExitStatus, NoApplicationObjectIsOne) {
    test_support::ScriptedHost& h = test_support::InstallScriptedHost();
    char name[] = "embrel";
    char* argv[] = {name, nullptr};
    const auto lines = StderrLinesOf([&] { EXPECT_EQ(AfxWinMain(1, argv), -1); });
    EXPECT_EQ(lines, std::vector<std::string>{"error: the program has no application object"});
    EXPECT_EQ(embrel::RunExitStatus(h), 1);
}

TEST_F(ExitStatus, AnOutputThatCouldNotBeWrittenIsOne) {
    host::Options options;
    options.record = "/nonexistent-folder/run.gif";
    test_support::ScriptedHost& h = test_support::InstallScriptedHost(options);
    h.SetMode(4, 4);
    host::Colour palette[256] = {};
    StderrLinesOf([&] { h.Present(palette); });
    EXPECT_EQ(embrel::RunExitStatus(h), 1);
}

}  // namespace
