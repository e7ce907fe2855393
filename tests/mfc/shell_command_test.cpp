// ProcessShellCommand: the new document through the application's command
// map, documents opened from paths (and the reasons they cannot be), the
// commands that only run and end, and which of them count as failures.
#include "afxrun.h"
#include <sys/stat.h>
#include <unistd.h>

#include "tests/mfc/test_classes.h"

namespace {

// Drives start-up commands from argument list to outcome: windows, document, message boxes, recent
// files and the recorded failure status. SetUp registers a document template, Run parses and
// processes the arguments as a program start would, and the tests then inspect the application and
// the headless host. The result of Run says whether the program should go on running, not whether
// the command succeeded, so tests ask afx for failures separately.
class ShellCommandTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Calls().clear();
        // This flag is static and outlives a test; without the reset, the FALSE set by the failing
        // case would leak into later ones.
        TDoc::s_newResult = TRUE;
        app().AddDocTemplate(new TTemplate);
    }

    // FALSE covers both a failed command and one that has finished its work, such as
    // "-unregister".
    BOOL Run(const std::vector<std::string>& args) {
        SetCommandLine(args);
        CCommandLineInfo info;
        app().ParseCommandLine(info);
        return app().ProcessShellCommand(info);
    }

    // The cast is unchecked and front() needs a non-empty list, so this relies on the template
    // added in SetUp being the first.
    CDocument* OnlyDocument() {
        return static_cast<CSingleDocTemplate*>(app().GetDocTemplates().front())->GetOnlyDocument();
    }

    TempDir files_;
};

TEST_F(ShellCommandTest, NoDocumentMakesANewOneThroughTheApplicationsMap) {
    EXPECT_TRUE(Run({}));
    EXPECT_FALSE(afx::ShellCommandFailed());
    EXPECT_EQ(Calls(), std::vector<std::string>{"app:new"});
    auto* pFrame = dynamic_cast<TFrame*>(app().m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    ASSERT_NE(pFrame->GetActiveView(), nullptr);
    EXPECT_EQ(pFrame->GetActiveDocument(), OnlyDocument());
    EXPECT_TRUE(scripted().MessageBoxes().empty());
}

TEST_F(ShellCommandTest, AFailedNewDocumentFailsTheCommandAndLeavesNothing) {
    TDoc::s_newResult = FALSE;
    EXPECT_FALSE(Run({}));
    EXPECT_TRUE(afx::ShellCommandFailed());
    EXPECT_TRUE(afx::FailureReported());
    // The failure must also undo what was built on the way: no main window, no document and no
    // live window remain.
    EXPECT_EQ(app().m_pMainWnd, nullptr);
    EXPECT_EQ(OnlyDocument(), nullptr);
    EXPECT_EQ(win32::LiveWindowCount(), 0);
}

TEST_F(ShellCommandTest, AReadableFileOpensReadsNothingAndJoinsTheRecentFiles) {
    const std::string path = files_ / "notes.emb";
    WriteText(path, "some bytes the document never reads");

    EXPECT_TRUE(Run({path}));
    EXPECT_FALSE(afx::FailureReported());
    CDocument* pDoc = OnlyDocument();
    ASSERT_NE(pDoc, nullptr);
    EXPECT_STREQ(pDoc->GetPathName(), path.c_str());
    // There is no "app:new" in the log: opening a path does not pass through the new-document
    // command.
    EXPECT_EQ(Calls(), std::vector<std::string>{"doc:serialize"});
    EXPECT_TRUE(TDoc::s_loading);
    EXPECT_EQ(TDoc::s_position, 0u);  // the archive read nothing ahead of Serialize
    EXPECT_FALSE(pDoc->IsModified());

    CString title;
    app().m_pMainWnd->GetWindowText(title);
    EXPECT_STREQ(title, "notes.emb - Embrel");
    EXPECT_EQ(ReadText(IniPath()), "[Recent File List]\nFile1=" + path + "\n");
}

TEST_F(ShellCommandTest, ARelativePathOpensAsItsFullPath) {
    const std::string path = files_ / "rel.emb";
    WriteText(path, "");
    // Given a null buffer, getcwd allocates one, which is why it is freed below.
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(files_.path().c_str()), 0);
    // No "sub" directory is created here, so the path must be shortened as text:
    // "./sub/../rel.emb" becomes "rel.emb" under the current directory. The result is kept and
    // checked after changing back, so a wrong result cannot strand later tests in this directory.
    BOOL opened = Run({"./sub/../rel.emb"});
    ASSERT_EQ(chdir(cwd), 0);
    free(cwd);
    EXPECT_TRUE(opened);
    ASSERT_NE(OnlyDocument(), nullptr);
    EXPECT_STREQ(OnlyDocument()->GetPathName(), path.c_str());
    EXPECT_TRUE(Calls().empty());  // an empty file is not given to Serialize
}

// The path is built by a function because the test's temporary directory does not exist yet when
// the table is set up. An empty string from it means the case cannot be staged and is skipped.
struct BadPath {
    const char* name;
    std::string (*make)(const TempDir& dir);
    const char* reason;
};

class BadPathTest : public ShellCommandTest, public ::testing::WithParamInterface<BadPath> {};

TEST_P(BadPathTest, IsReportedNamingPathAndReasonAndFails) {
    const std::string path = GetParam().make(files_);
    if (path.empty()) GTEST_SKIP() << "permissions do not bind this user";

    EXPECT_FALSE(Run({path}));
    EXPECT_TRUE(afx::ShellCommandFailed());
    EXPECT_TRUE(afx::FailureReported());
    ASSERT_EQ(scripted().MessageBoxes().size(), 1u);
    EXPECT_EQ(scripted().MessageBoxes()[0].caption, "Embrel");
    EXPECT_EQ(scripted().MessageBoxes()[0].text,
              "Cannot open \"" + path + "\": " + GetParam().reason);
    EXPECT_EQ(app().m_pMainWnd, nullptr);
    EXPECT_EQ(OnlyDocument(), nullptr);
    EXPECT_EQ(win32::LiveWindowCount(), 0);
    EXPECT_TRUE(Calls().empty());
    EXPECT_FALSE(std::filesystem::exists(IniPath()));  // nothing joined the recent files
}

INSTANTIATE_TEST_SUITE_P(
    Paths, BadPathTest,
    ::testing::Values(BadPath{"Missing", [](const TempDir& d) { return d / "nope.emb"; },
                              "No such file or directory"},
                      BadPath{"Directory", [](const TempDir& d) { return d.path(); },
                              "Is a directory"},
                      BadPath{"ThroughAFile",
                              [](const TempDir& d) {
                                  // A regular file stands where the path needs a directory, which
                                  // is a different error from a missing file.
                                  WriteText(d / "file", "x");
                                  return d / "file/inner.emb";
                              },
                              "Not a directory"},
                      BadPath{"Unreadable",
                              [](const TempDir& d) {
                                  const std::string p = d / "locked.emb";
                                  WriteText(p, "x");
                                  chmod(p.c_str(), 0);
                                  // Root can read the file whatever its mode, so the case would
                                  // not fail there; the empty path makes the test skip.
                                  return geteuid() == 0 ? std::string() : p;
                              },
                              "Permission denied"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellCommandTest, PrintOpensHiddenPrintsNothingAndEndsWithoutFailing) {
    const std::string path = files_ / "print.emb";
    WriteText(path, "x");
    // FALSE here means the work is over, which the next check separates from a failure.
    EXPECT_FALSE(Run({"-p", path}));
    EXPECT_FALSE(afx::FailureReported());
    ASSERT_NE(app().m_pMainWnd, nullptr);
    EXPECT_FALSE(app().m_pMainWnd->IsWindowVisible());
    // The document is loaded and the view is asked to prepare, but no drawing call follows.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"doc:serialize", "view:prepare"}));
    EXPECT_TRUE(TView::s_lastInfo.m_bDirect);
}

TEST_F(ShellCommandTest, PrintOfAMissingFileFails) {
    EXPECT_FALSE(Run({"-p", files_ / "nope.emb"}));
    EXPECT_TRUE(afx::ShellCommandFailed());
    EXPECT_EQ(scripted().MessageBoxes().size(), 1u);
}

TEST_F(ShellCommandTest, CommandsThatOnlyRunAndEnd) {
    EXPECT_FALSE(Run({"-unregister"}));
    EXPECT_FALSE(Run({"-regserver"}));
    EXPECT_FALSE(afx::FailureReported());
    EXPECT_EQ(win32::LiveWindowCount(), 0);

    // DDE waits hidden, with no document and no main window.
    EXPECT_TRUE(Run({"-dde"}));
    EXPECT_EQ(app().m_nCmdShow, SW_HIDE);
    EXPECT_EQ(app().m_pMainWnd, nullptr);

    EXPECT_TRUE(Run({"-embedding"}));
    EXPECT_EQ(win32::LiveWindowCount(), 0);
    EXPECT_FALSE(afx::FailureReported());
    EXPECT_TRUE(scripted().MessageBoxes().empty());
}

TEST_F(ShellCommandTest, OpenAndPrintSetupHaveNoDialogsToShow) {
    app().OnFileOpen();
    app().OnFilePrintSetup();
    EXPECT_EQ(win32::LiveWindowCount(), 0);
    EXPECT_TRUE(scripted().Dialogs().empty());
    EXPECT_TRUE(scripted().MessageBoxes().empty());
}

}  // namespace
