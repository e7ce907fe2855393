// CEmbrelDoc: the document. It holds no data and reads and writes nothing.
#pragma once

#include <afxwin.h>

class CEmbrelDoc : public CDocument {
protected:  // created from its run-time class only
    CEmbrelDoc();
    DECLARE_DYNCREATE(CEmbrelDoc)

public:
    virtual ~CEmbrelDoc();
    virtual void Serialize(CArchive& ar);
    virtual BOOL OnNewDocument();

protected:
    DECLARE_MESSAGE_MAP()
};
