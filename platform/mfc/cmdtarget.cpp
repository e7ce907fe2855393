// CCmdTarget: message-map lookup along the chain to the root, and command
// dispatch through the entries' thunks.
#include "afximpl.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// The end of the map chain: the null base getter stops FindMessageEntry's outer loop, and the
// entry with a null handler stops its inner one.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
    static constexpr AFX_MSGMAP_ENTRY _messageEntries[] = {{0, 0, 0, 0, nullptr}};
    static constexpr AFX_MSGMAP messageMap = {nullptr, &_messageEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const {
    return GetThisMessageMap();
}

// Searches the most derived map first, so a derived class's entry hides its base's. Messages other
// than WM_COMMAND match by number alone; commands also need the code and an id within the
// inclusive range, so an entry for 10 to 12 takes 11.
const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMessage,
                                                            UINT nCode, UINT nID) {
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        for (const AFX_MSGMAP_ENTRY* p = pMap->lpEntries; p->pfn != nullptr; ++p) {
            if (p->nMessage != nMessage) continue;
            if (nMessage != WM_COMMAND) return p;
            if (p->nCode == nCode && p->nID <= nID && nID <= p->nLastID) return p;
        }
    }
    return nullptr;
}

// The result says whether an entry was found, not how its handler fared.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* /*pExtra*/, AFX_CMDHANDLERINFO* pHandlerInfo) {
    const AFX_MSGMAP_ENTRY* pEntry =
        FindMessageEntry(GetMessageMap(), WM_COMMAND, static_cast<UINT>(nCode), nID);
    if (pEntry == nullptr) return FALSE;
    // With pHandlerInfo given this is only a query: the entry is reported and no handler runs.
    if (pHandlerInfo != nullptr) {
        pHandlerInfo->pTarget = this;
        pHandlerInfo->pEntry = pEntry;
        return TRUE;
    }
    pEntry->pfn(this, MAKEWPARAM(nID, nCode), 0);
    return TRUE;
}
