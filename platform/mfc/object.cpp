// CObject and the run-time class records: creation by class, the
// derivation test, and the list every record joins at static initialisation.
#include "afx.h"

namespace {
// Constant-initialised, so records may join from any translation unit's
// static initialisation in any order.
CRuntimeClass* g_pFirstClass = nullptr;
}  // namespace

CRuntimeClass CObject::classCObject = {
    "CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};
static const AFX_CLASSINIT afxClassInitCObject(&CObject::classCObject);

CObject::CObject() = default;
CObject::~CObject() = default;
CRuntimeClass* CObject::GetRuntimeClass() const {
    return &CObject::classCObject;
}
void CObject::Serialize(CArchive&) {}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

CObject* CRuntimeClass::CreateObject() {
    if (m_pfnCreateObject == nullptr) return nullptr;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBaseClass) return TRUE;
    return FALSE;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
    pNewClass->m_pNextClass = g_pFirstClass;
    g_pFirstClass = pNewClass;
}

CRuntimeClass* AFXAPI AfxGetFirstRuntimeClass() {
    return g_pFirstClass;
}

void AFXAPI AfxDoForAllClasses(void (*pfn)(const CRuntimeClass*, void*), void* pContext) {
    for (const CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass)
        pfn(p, pContext);
}
