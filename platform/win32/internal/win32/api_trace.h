// A seam for tests of code that calls GDI32 and KERNEL32, as ddraw/faults.h
// is for DirectDraw: the calls of the word stamp report themselves here, in
// the order made, and can be made to fail. Nothing in the program sets it.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace win32::trace {

struct Call {
    std::string function;
    std::vector<uintptr_t> args;  // handles and numbers as passed
    std::string text;             // the string or record argument, where there is one
};

// While set, every traced call is appended to *log before it runs.
void SetLog(std::vector<Call>* log);
// While true, every traced call that can fail (GDI32's) fails at once: it
// does nothing and returns its failure value.
void SetFailAll(bool failAll);

// The first line of each traced function: logs the call, and says whether
// it must fail at once.
bool Enter(const char* function, std::initializer_list<uintptr_t> args, std::string_view text = {});

inline uintptr_t Arg(const void* handle) {
    return reinterpret_cast<uintptr_t>(handle);
}
inline uintptr_t Arg(long long value) {
    return static_cast<uintptr_t>(value);
}

}  // namespace win32::trace
