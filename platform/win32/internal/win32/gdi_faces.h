// Where GDI's faces come from: the one question the font code asks of the
// machine. The build links one answer: fontconfig (the desktop's installed
// fonts, gdi_faces_fontconfig.cpp) or faces compiled into the program
// (gdi_faces_embedded.cpp, for a machine without installed fonts).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace win32::gdi {

// A face to open with FreeType: a file and the face's index in it, or the
// face's bytes in memory (which stay valid for the life of the process).
struct FaceSource {
    std::string file;
    int index = 0;
    const unsigned char* data = nullptr;
    size_t size = 0;
    std::string family;  // the family name to report for it
};

// The faces for `name` (matched without regard to case, metric-compatible
// stand-ins honoured), `weight` (100-1000) and `italic`, best first; for a
// name that is empty or has no face of its own, the serif faces. Empty
// when there is none at all. Called once per description: the font cache
// keeps what it opened.
std::vector<FaceSource> FindFaces(const std::string& name, int weight, bool italic);

}  // namespace win32::gdi
