/*
 * Lets the framework create the document by run-time class and start it empty, with CDocument's
 * default handling.
 */
#include "shell/embrel_doc.h"

IMPLEMENT_DYNCREATE(CEmbrelDoc, CDocument)

BEGIN_MESSAGE_MAP(CEmbrelDoc, CDocument)
END_MESSAGE_MAP()

CEmbrelDoc::CEmbrelDoc() {}

CEmbrelDoc::~CEmbrelDoc() {}

BOOL CEmbrelDoc::OnNewDocument() {
    if (!CDocument::OnNewDocument()) return FALSE;
    return TRUE;
}

void CEmbrelDoc::Serialize(CArchive& /*ar*/) {}
