// The control bars: members a frame may create windows for. This program's
// frame never does, so they stay plain objects.
#include "afxext.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)
IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

CControlBar::CControlBar() = default;
CControlBar::~CControlBar() = default;
CStatusBar::CStatusBar() = default;
CStatusBar::~CStatusBar() = default;
CToolBar::CToolBar() = default;
CToolBar::~CToolBar() = default;
