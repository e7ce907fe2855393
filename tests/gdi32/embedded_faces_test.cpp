// The embedded face provider: every name gets the compiled-in Liberation
// Serif, which FreeType opens and which is the installed file's face.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "win32/gdi_faces.h"

namespace {

TEST(EmbeddedFaces, EveryNameGetsTheCompiledInSerif) {
    std::ifstream in(EMBEDDED_FACE_FILE, std::ios::binary);
    // Read in binary mode, because the embedded bytes are compared with the whole file. A file
    // that could not be opened yields an empty vector, which the next check catches.
    const std::vector<unsigned char> installed{std::istreambuf_iterator<char>(in), {}};
    ASSERT_FALSE(installed.empty());

    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    for (const char* name :
         {"Times new roman", "TIMES NEW ROMAN", "Liberation Serif", "serif", "", "No Such Face"}) {
        SCOPED_TRACE(name);
        const std::vector<win32::gdi::FaceSource> faces = win32::gdi::FindFaces(name, 400, false);
        ASSERT_EQ(faces.size(), 1u);
        const win32::gdi::FaceSource& face = faces[0];
        EXPECT_TRUE(face.file.empty());
        EXPECT_EQ(face.family, "Liberation Serif");
        ASSERT_EQ(face.size, installed.size());
        // std::equal reads installed.size() bytes from face.data, so the size check has to be an
        // ASSERT that ends the test before a shorter buffer is overread.
        EXPECT_TRUE(std::equal(installed.begin(), installed.end(), face.data));

        FT_Face ft = nullptr;
        // FreeType does not copy a memory face's buffer, so face.data has to stay valid until
        // FT_Done_Face.
        ASSERT_EQ(FT_New_Memory_Face(library, face.data, static_cast<FT_Long>(face.size),
                                     face.index, &ft),
                  0);
        EXPECT_TRUE(FT_IS_SCALABLE(ft));
        EXPECT_STREQ(ft->family_name, "Liberation Serif");
        FT_Done_Face(ft);
    }
    FT_Done_FreeType(library);
}

}  // namespace
