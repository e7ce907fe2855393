// Collects what a block of code writes to stderr, line by line.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Lines that start with `prefix` among what `body` writes to stderr.
template <class F>
std::vector<std::string> StderrLinesOf(F&& body, const std::string& prefix = "error: ") {
    testing::internal::CaptureStderr();
    body();
    std::vector<std::string> matching;
    for (const std::string& line : SplitLines(testing::internal::GetCapturedStderr()))
        if (line.rfind(prefix, 0) == 0) matching.push_back(line);
    return matching;
}
