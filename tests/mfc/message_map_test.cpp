// Message maps: lookup along the chain to the base classes, and command
// routing from the frame through the view, document and template to the
// frame itself and the application, all through real window messages.
#include "tests/mfc/test_classes.h"

namespace {

class Base : public CCmdTarget {
public:
    afx_msg void OnBaseOne() { Calls().push_back("base:1"); }
    afx_msg void OnBaseTwo() { Calls().push_back("base:2"); }
    DECLARE_MESSAGE_MAP()
};

class Derived : public Base {
public:
    afx_msg void OnDerivedOne() { Calls().push_back("derived:1"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Base, CCmdTarget)
ON_COMMAND(1, OnBaseOne)
ON_COMMAND(2, OnBaseTwo)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(Derived, Base)
ON_COMMAND(1, OnDerivedOne)
END_MESSAGE_MAP()

class MessageMapTest : public FrameworkTest {
protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        Calls().clear();
    }
};

TEST_F(MessageMapTest, OwnEntriesComeFirstThenTheBaseMapsInChainOrder) {
    Derived target;
    EXPECT_TRUE(target.OnCmdMsg(1, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(target.OnCmdMsg(2, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(3, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(target.OnCmdMsg(1, 1, nullptr, nullptr));  // another notification code
    EXPECT_EQ(Calls(), (std::vector<std::string>{"derived:1", "base:2"}));

    // Asked only who would handle it, nothing runs.
    AFX_CMDHANDLERINFO info{};
    EXPECT_TRUE(target.OnCmdMsg(2, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &target);
    EXPECT_EQ(Calls().size(), 2u);
}

TEST_F(MessageMapTest, CommandsToTheFrameAreRoutedViewDocumentTemplateFrameApplication) {
    app().AddDocTemplate(new TTemplate);
    app().OnFileNew();
    CWnd* pFrame = app().m_pMainWnd;
    ASSERT_NE(pFrame, nullptr);

    const char* expected[] = {"view", "doc", "template", "frame", "app"};
    for (UINT n = 0; n < 5; ++n) {
        Calls().clear();
        EXPECT_EQ(::SendMessageA(pFrame->m_hWnd, WM_COMMAND, kRoute + n, 0), 1);
        EXPECT_EQ(Calls(), std::vector<std::string>{expected[n]}) << "command " << n;
    }
    // A command nobody handles goes on to the default processing.
    Calls().clear();
    EXPECT_EQ(::SendMessageA(pFrame->m_hWnd, WM_COMMAND, kRoute + 5, 0), 0);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MessageMapTest, AViewWithoutAPaintEntryPaintsThroughItsBaseMap) {
    app().AddDocTemplate(new TTemplate);
    app().OnFileNew();
    auto* pFrame = static_cast<CFrameWnd*>(app().m_pMainWnd);
    ASSERT_NE(pFrame, nullptr);
    CView* pView = pFrame->GetActiveView();
    ASSERT_NE(pView, nullptr);
    Calls().clear();
    ::InvalidateRect(pView->m_hWnd, nullptr, TRUE);
    ::UpdateWindow(pView->m_hWnd);
    EXPECT_EQ(Calls(), std::vector<std::string>{"view:draw"});
    EXPECT_FALSE(win32::UpdateRegion(pView->m_hWnd));  // validated
}

}  // namespace
