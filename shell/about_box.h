// CAboutBox: the about box, dialog template IDD_ABOUTBOX. It exchanges no
// data with its controls; CDialog's handling ends it.
#pragma once

#include <afxwin.h>

class CAboutBox : public CDialog {
public:
    CAboutBox();

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    DECLARE_MESSAGE_MAP()
};
