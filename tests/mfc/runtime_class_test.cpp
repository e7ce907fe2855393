// The run-time class records and the list they join during static initialisation.
#include <map>

#include <afxext.h>

#include "tests/mfc/test_classes.h"

namespace {

// Checks the linked list of class records that classes join before main runs, and what a record
// can do. AllClasses walks the list into a map by name, reporting repeats as it goes, and the
// first test uses that map to look up bases and to count against AfxDoForAllClasses. The other
// tests create objects from records and ask about kinship.
std::map<std::string, const CRuntimeClass*> AllClasses() {
    std::map<std::string, const CRuntimeClass*> all;
    for (const CRuntimeClass* p = AfxGetFirstRuntimeClass(); p != nullptr; p = p->m_pNextClass) {
        // Looked up before storing, since the assignment below would silently replace an earlier
        // record of the same name.
        EXPECT_EQ(all.count(p->m_lpszClassName), 0u) << p->m_lpszClassName << " listed twice";
        all[p->m_lpszClassName] = p;
    }
    return all;
}

TEST(RuntimeClass, EveryRecordIsListedOnceWithItsBaseListedToo) {
    const auto all = AllClasses();
    for (const char* name : {"CObject", "CCmdTarget", "CWnd", "CFrameWnd", "CView", "CDocument",
                             "CDocTemplate", "CSingleDocTemplate", "CWinThread", "CWinApp",
                             "CDialog", "CStatusBar", "CToolBar", "TDoc", "TView", "TFrame"})
        EXPECT_EQ(all.count(name), 1u) << name;
    for (const auto& [name, p] : all) {
        // CObject is the sole root; a record without a base under another name means a broken
        // chain.
        if (p->m_pBaseClass == nullptr) {
            EXPECT_EQ(name, "CObject");
        } else {
            EXPECT_EQ(all.count(p->m_pBaseClass->m_lpszClassName), 1u) << name;
        }
    }

    // AfxDoForAllClasses walks the same list.
    int visited = 0;
    // A lambda without captures converts to a plain function pointer, so the counter has to travel
    // through the void pointer.
    AfxDoForAllClasses([](const CRuntimeClass*, void* n) { ++*static_cast<int*>(n); }, &visited);
    EXPECT_EQ(static_cast<size_t>(visited), all.size());
}

TEST(RuntimeClass, CreatableRecordsMakeObjectsOfTheirClass) {
    CRuntimeClass* pClass = RUNTIME_CLASS(TDoc);
    EXPECT_STREQ(pClass->m_lpszClassName, "TDoc");
    EXPECT_EQ(pClass->m_wSchema, 0xFFFFu);
    EXPECT_EQ(pClass->m_nObjectSize, static_cast<int>(sizeof(TDoc)));
    EXPECT_EQ(pClass->m_pBaseClass, RUNTIME_CLASS(CDocument));

    // The caller owns the created object; the smart pointer deletes it through CObject's virtual
    // destructor.
    std::unique_ptr<CObject> pObject(pClass->CreateObject());
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetRuntimeClass(), pClass);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CDocument)));
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_NE(dynamic_cast<TDoc*>(pObject.get()), nullptr);

    EXPECT_TRUE(RUNTIME_CLASS(TView)->IsDerivedFrom(RUNTIME_CLASS(CView)));
    EXPECT_TRUE(RUNTIME_CLASS(CToolBar)->IsDerivedFrom(RUNTIME_CLASS(CWnd)));
    // Kinship runs one way: a base is not derived from its own subclass.
    EXPECT_FALSE(RUNTIME_CLASS(CView)->IsDerivedFrom(RUNTIME_CLASS(TView)));
}

TEST(RuntimeClass, ClassesThatAreNotCreatableMakeNothing) {
    // CView is abstract and CDocument only dynamic: no creation function.
    EXPECT_EQ(RUNTIME_CLASS(CView)->m_pfnCreateObject, nullptr);
    // With no creation function the call yields null, so callers must check the result.
    EXPECT_EQ(RUNTIME_CLASS(CView)->CreateObject(), nullptr);
    EXPECT_EQ(RUNTIME_CLASS(CDocument)->CreateObject(), nullptr);
}

}  // namespace
