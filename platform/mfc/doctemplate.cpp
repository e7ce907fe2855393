// CDocTemplate and CSingleDocTemplate: the document string, and building a
// document with its frame and view from the three run-time classes.
#include "afximpl.h"

// Builds a document, its frame and its view from run-time class records and, for the
// single-document template, keeps one document that later opens reuse. OpenDocumentFile drives it:
// CreateNewDocument makes and links the document, CreateNewFrame makes the window, then the
// contents are filled in and InitialUpdateFrame shows the result. The template's m_pOnlyDoc and
// the document's m_pDocTemplate point at each other, so AddDocument sets them and RemoveDocument
// clears them. Whichever side is deleted first has to break that link.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocTemplate, CCmdTarget)
END_MESSAGE_MAP()

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource),
      m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass) {
    LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

void CDocTemplate::LoadTemplate() {
    // Loads once: a string already held is kept, and resource 0 means there is none to load.
    if (m_strDocStrings.IsEmpty() && m_nIDResource != 0) m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const {
    // The index counts fields split by newlines: from "A\nB", index 0 gives A and index 1 gives B.
    return AfxExtractSubString(rString, m_strDocStrings, static_cast<int>(index), '\n');
}

CDocument* CDocTemplate::CreateNewDocument() {
    if (m_pDocClass == nullptr) return nullptr;
    CObject* pObject = m_pDocClass->CreateObject();
    if (pObject == nullptr) return nullptr;
    // The class record only promises a CObject, so the type is checked before the static_cast
    // relies on it.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CDocument))) {
        delete pObject;
        return nullptr;
    }
    auto* pDocument = static_cast<CDocument*>(pObject);
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
    // The context lives on the stack, which is enough because LoadFrame creates the window, and
    // the view in it, before it returns.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    if (m_pFrameClass == nullptr) return nullptr;
    CObject* pObject = m_pFrameClass->CreateObject();
    if (pObject == nullptr) return nullptr;
    if (!pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd))) {
        delete pObject;
        return nullptr;
    }
    auto* pFrame = static_cast<CFrameWnd*>(pObject);
    // A frame that fails deletes itself (PostNcDestroy).
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
        return nullptr;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::AddDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
    pDoc->m_pDocTemplate = nullptr;
}

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                       CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(nullptr) {}

CSingleDocTemplate::~CSingleDocTemplate() {
    // An auto-delete document deletes itself in here, and its destructor calls RemoveDocument,
    // which clears m_pOnlyDoc. That is why the pointer is tested again below.
    if (m_pOnlyDoc != nullptr) m_pOnlyDoc->OnCloseDocument();
    // One that is not auto-delete survives its closing; it is still ours.
    if (m_pOnlyDoc != nullptr) {
        CDocument* pDoc = m_pOnlyDoc;
        // Unlinked before the delete, so that the document's destructor does not call back into
        // this template.
        RemoveDocument(pDoc);
        delete pDoc;
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc) {
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc) {
    CDocTemplate::RemoveDocument(pDoc);
    // Compared first, so that removing some other document leaves the current one in place.
    if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument) {
    // The document string's base name, else the framework's "untitled"
    // string (this program's document string names no base).
    CString strDocName;
    if (!GetDocString(strDocName, CDocTemplate::docName) || strDocName.IsEmpty())
        strDocName.LoadString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(strDocName);
}

void CSingleDocTemplate::DiscardNew(CFrameWnd* pFrame, CDocument* pDocument) {
    // The frame takes its view, and with its last view the document goes;
    // one that never had a view is deleted here.
    pFrame->DestroyWindow();
    // Only the address is compared, as the document may already be deleted. If it is, its
    // destructor has cleared m_pOnlyDoc and the test fails.
    if (m_pOnlyDoc == pDocument) {
        RemoveDocument(pDocument);
        delete pDocument;
    }
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = nullptr;
    BOOL bCreated = FALSE;

    if (m_pOnlyDoc != nullptr) {
        // One document at a time: it is reused for the new contents.
        pDocument = m_pOnlyDoc;
        // Null if the main window is missing or is no frame; a new frame is then built round the
        // existing document.
        pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    } else {
        pDocument = CreateNewDocument();
        bCreated = TRUE;
    }
    if (pDocument == nullptr) {
        AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }

    if (pFrame == nullptr) {
        // Not deleted if the frame fails half-way: that is decided here.
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        // If a view joined and then left during a failed creation, the empty view list would make
        // an auto-delete document delete itself, and the lines below would use a dead pointer.
        pDocument->m_bAutoDelete = FALSE;
        pFrame = CreateNewFrame(pDocument, nullptr);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == nullptr) {
            AfxMessageBox("Failed to create empty document.", MB_OK | MB_ICONEXCLAMATION);
            // A reused document stays with the template; only one made by this call is thrown
            // away.
            if (bCreated) {
                // Views that were made went with the frame's window.
                RemoveDocument(pDocument);
                delete pDocument;
            }
            return nullptr;
        }
    }

    if (lpszPathName == nullptr) {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible) pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument()) {
            if (bCreated) DiscardNew(pFrame, pDocument);
            return nullptr;
        }
    } else {
        BOOL bWasModified = pDocument->IsModified();
        // Cleared before loading. If the open fails on a reused document, the old flag is put back
        // below, so unsaved changes still count as unsaved.
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName)) {
            if (bCreated) {
                DiscardNew(pFrame, pDocument);
            } else {
                pDocument->SetModifiedFlag(bWasModified);
            }
            return nullptr;
        }
        // Set only after a successful load, so a failed open leaves the old path and title alone.
        pDocument->SetPathName(lpszPathName);
    }

    CWinThread* pThread = AfxGetThread();
    // Must come before InitialUpdateFrame, which uses the start-up show command only for the frame
    // that is the application's main window.
    if (bCreated && pThread != nullptr && pThread->m_pMainWnd == nullptr)
        pThread->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
