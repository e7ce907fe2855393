/*
 * Captures stderr while ReportFailure runs and checks the line's text, its length limit and the
 * failure flag.
 */
#include "failure_report.h"

#include <gtest/gtest.h>

#include "support/stderr_lines.h"
#include "win32/message_box.h"

TEST(FailureReport, FormatsLabelAndBothNumbersUnderTheErrorCaption) {
    // Cleared first, so the last check cannot pass on a flag left by an earlier report.
    win32::ResetFailureReported();
    auto lines = StderrLinesOf([] { ReportFailure("DirectDraw creation failed", 0, 0); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "error: DirectDraw creation failed error-code:0,0");
    EXPECT_TRUE(win32::FailureReported());
}

TEST(FailureReport, LongLabelIsCutAtTheBuffer) {
    std::string label(2000, 'x');
    auto lines = StderrLinesOf([&] { ReportFailure(label.c_str(), -1, -1); });
    ASSERT_EQ(lines.size(), 1u);
    // The caption does not count towards the cut: 7 + 1023 = 1030 characters.
    EXPECT_EQ(lines[0].size(), std::string("error: ").size() + 1023);
}
