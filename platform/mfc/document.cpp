// CDocument: its views, its title and path, new and opened documents, and
// command routing on to its template.
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "afximpl.h"
#include "afxtesting.h"

namespace {
// Empty means no override, and OnNewDocument then succeeds; a value held here becomes its result.
std::optional<BOOL> g_newDocumentResult;
}  // namespace

void afx::testing::SetNewDocumentResult(std::optional<BOOL> result) {
    g_newDocumentResult = result;
}

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
END_MESSAGE_MAP()

CDocument::CDocument()
    : m_pDocTemplate(nullptr), m_bAutoDelete(TRUE), m_bEmbedded(FALSE), m_bModified(FALSE) {}

CDocument::~CDocument() {
    // Views outliving their document must not point back at it.
    for (CView* pView : m_viewList) pView->m_pDocument = nullptr;
    // Lets the template drop its pointer to this document. RemoveDocument also nulls
    // m_pDocTemplate, so code that has already unlinked the document skips this call.
    if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle) {
    m_strTitle = lpszTitle;
    // The title is part of the frame captions, so they are refreshed at once.
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU) {
    // The completed path is stored first, because both the title and the recent-file entry are
    // taken from it.
    m_strPathName = afx::FullPath(lpszPathName).c_str();
    SetTitle(afx::FileTitle(static_cast<LPCSTR>(m_strPathName)).c_str());
    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp()) pApp->AddToRecentFileList(m_strPathName);
    }
}

void CDocument::AddView(CView* pView) {
    // A view belongs to one document at a time, so adding it twice, or while another document
    // holds it, does nothing.
    if (pView == nullptr || pView->m_pDocument != nullptr) return;
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end()) return;
    m_viewList.erase(it);
    // The view is fully unlinked before OnChangedViewList, since no member may be touched once
    // that call has deleted the document.
    pView->m_pDocument = nullptr;
    OnChangedViewList();  // may delete this
}

void CDocument::OnChangedViewList() {
    // The last view gone: an auto-delete document closes itself.
    if (m_bAutoDelete && m_viewList.empty()) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
    for (CView* pView : m_viewList) {
        if (pView->m_hWnd == nullptr) continue;
        if (CFrameWnd* pFrame = pView->GetParentFrame()) {
            // Only the frame's active view triggers the refresh, so a frame holding two views of
            // this document is retitled once.
            if (pFrame->GetActiveView() == pView) pFrame->OnUpdateFrameTitle(TRUE);
        }
    }
}

void CDocument::DeleteContents() {}

BOOL CDocument::OnNewDocument() {
    DeleteContents();
    m_strPathName.Empty();
    // Cleared after DeleteContents, so that emptying the document does not leave the new one
    // marked as modified.
    SetModifiedFlag(FALSE);
    return g_newDocumentResult.value_or(TRUE);
}

BOOL CDocument::OnOpenDocument(LPCSTR lpszPathName) {
    CFile file;
    CFileException fe;
    // A failed open returns before DeleteContents, so the current contents survive it.
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe)) {
        CString strMessage;
        strMessage.Format("Cannot open \"%s\": %s", lpszPathName ? lpszPathName : "",
                          afx::FileErrorReason(fe).c_str());
        AfxMessageBox(strMessage, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    DeleteContents();
    SetModifiedFlag(TRUE);  // dirty while it is being read
    CArchive loadArchive(&file, CArchive::load | CArchive::bNoFlushOnDelete);
    loadArchive.m_pDocument = this;
    // An empty file is not serialised; the document stays as DeleteContents left it.
    if (file.GetLength() != 0) Serialize(loadArchive);
    loadArchive.Close();
    file.Close();
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument() {
    // Keep this alive while its frames go (each takes its views with it).
    BOOL bAutoDelete = m_bAutoDelete;
    // With the flag still set, removing the last view would re-enter this method and delete the
    // document inside the loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->m_hWnd ? pView->GetParentFrame() : nullptr;
        if (pFrame != nullptr) pFrame->DestroyWindow();
        // A view without a frame (or one that outlived it) just leaves.
        if (!m_viewList.empty() && m_viewList.front() == pView) RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;
    DeleteContents();
    // Has to be the last statement, and callers must not use the document afterwards unless they
    // know it is not auto-delete.
    if (m_bAutoDelete) delete this;
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The document's own handlers come first, then the template's; the first one that handles the
    // command ends the search.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (m_pDocTemplate != nullptr && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}
