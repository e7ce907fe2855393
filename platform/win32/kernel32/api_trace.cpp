#include "win32/api_trace.h"

namespace win32::trace {
namespace {

std::vector<Call>* g_log = nullptr;
bool g_failAll = false;

}  // namespace

void SetLog(std::vector<Call>* log) {
    g_log = log;
}

void SetFailAll(bool failAll) {
    g_failAll = failAll;
}

bool Enter(const char* function, std::initializer_list<uintptr_t> args, std::string_view text) {
    if (g_log != nullptr) g_log->push_back({function, args, std::string(text)});
    return g_failAll;
}

}  // namespace win32::trace
