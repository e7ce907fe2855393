// Faces compiled into the program, for a machine with no fonts installed
// (the browser): Liberation Serif, the metric-compatible stand-in for
// Times New Roman, serves its own name, the Windows names it stands in for,
// the generic serif, and, as the desktop's serif fallback would, any other.
#include "win32/gdi_faces.h"

extern "C" const unsigned char embrel_face_liberation_serif[];
extern "C" const std::size_t embrel_face_liberation_serif_size;

namespace win32::gdi {

std::vector<FaceSource> FindFaces(const std::string& name, int weight, bool italic) {
    // One weight and slant only: the stamp asks for nothing else.
    (void)name;
    (void)weight;
    (void)italic;
    FaceSource face;
    face.data = embrel_face_liberation_serif;
    face.size = embrel_face_liberation_serif_size;
    face.family = "Liberation Serif";
    return {face};
}

}  // namespace win32::gdi
