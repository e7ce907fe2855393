// The document: OnNewDocument's exact answers, and Serialize touching nothing.
#include "afxrun.h"
#include "afxtesting.h"
#include "tests/shell/shell_test_support.h"

namespace {

// Builds the document through its runtime class alone, with no template, frame or view; the caller
// owns the result.
std::unique_ptr<CDocument> NewEmbrelDoc() {
    return std::unique_ptr<CDocument>(
        static_cast<CDocument*>(RUNTIME_CLASS(CEmbrelDoc)->CreateObject()));
}

TEST_F(ShellTest, OnNewDocumentAnswersExactlyOneOrZero) {
    // BOOL is an int, so 2 and -1 also count as true. Comparing with exactly 1 catches an override
    // that passes the base's value straight through: base 2 must give 1, not 2.
    const struct {
        BOOL base;
        BOOL expected;
    } rows[] = {{TRUE, 1}, {2, 1}, {-1, 1}, {FALSE, 0}};
    for (const auto& row : rows) {
        afx::testing::SetNewDocumentResult(row.base);
        EXPECT_EQ(NewEmbrelDoc()->OnNewDocument(), row.expected) << row.base;
    }
}

TEST_F(ShellTest, AFailedNewDocumentFailsTheStartUpCommand) {
    afx::testing::SetNewDocumentResult(FALSE);
    EXPECT_FALSE(NewDocument());
    EXPECT_TRUE(afx::ShellCommandFailed());
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    EXPECT_EQ(win32::LiveWindowCount(), 0);
}

TEST_F(ShellTest, SerializeReadsAndWritesNothing) {
    TempDir dir;
    const std::string path = dir / "doc.emb";
    const std::string content = "bytes that stay where they are";
    WriteText(path, content);
    std::unique_ptr<CDocument> pDoc = NewEmbrelDoc();
    {
        CFile file;
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeRead));
        CArchive ar(&file, CArchive::load);
        pDoc->Serialize(ar);
        // An archive fills its buffer from the file on the first read, so even a one-byte read
        // would move this position.
        EXPECT_EQ(file.GetPosition(), 0u);
    }
    {
        CFile file;
        // Without modeCreate the open keeps the existing contents, which the final comparison
        // relies on.
        ASSERT_TRUE(file.Open(path.c_str(), CFile::modeReadWrite));
        CArchive ar(&file, CArchive::store);
        pDoc->Serialize(ar);
        EXPECT_EQ(file.GetPosition(), 0u);
    }
    // Compared only after the archive and then the file are destroyed, so bytes still buffered at
    // the position check would show up here.
    EXPECT_EQ(ReadText(path), content);
    EXPECT_FALSE(pDoc->IsModified());
}

TEST_F(ShellTest, OpeningAFileOnTheCommandLineReadsNothingFromIt) {
    TempDir dir;
    const std::string path = dir / "doc.emb";
    WriteText(path, "contents");
    SetCommandLine({path});
    // The template must be registered before the command is processed, since opening the path goes
    // through it; the application then owns it.
    app().AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CEmbrelDoc),
                                                RUNTIME_CLASS(CMainFrame),
                                                RUNTIME_CLASS(CEmbrelView)));
    CCommandLineInfo cmdInfo;
    app().ParseCommandLine(cmdInfo);
    EXPECT_TRUE(app().ProcessShellCommand(cmdInfo));
    ASSERT_NE(Frame(), nullptr);
    EXPECT_STREQ(Frame()->GetActiveDocument()->GetPathName(), path.c_str());
    EXPECT_EQ(ReadText(path), "contents");
}

}  // namespace
