// The framework's own string table, as the framework's resources carry it
// beside the program's: what the framework falls back on where the program
// leaves a default to it. These are the Japanese framework's texts, to match
// the program's Japanese resources.
#include <utility>

#include "afximpl.h"

namespace afx {
namespace {

constexpr std::pair<UINT, const char*> kFrameworkStrings[] = {
    {AFX_IDS_UNTITLED, "無題"},  // a new document's name
};

}  // namespace

const char* FrameworkString(UINT nID) {
    for (const auto& [id, text] : kFrameworkStrings) {
        if (id == nID) return text;
    }
    return nullptr;
}

}  // namespace afx
