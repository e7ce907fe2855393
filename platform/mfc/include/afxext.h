// This program's own stand-in for MFC's <afxext.h>: the control bars a frame keeps as members.
#pragma once

#include "afxwin.h"

// A bar that a frame creates when it wants one. Until Create (which this
// program never calls, so it is not offered) it has no window and shows nothing.
class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
public:
    virtual ~CControlBar();

protected:
    CControlBar();
};

class CStatusBar : public CControlBar {
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar();
    virtual ~CStatusBar();
};

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    virtual ~CToolBar();
};
