// Build-time tool of the browser build: writes the page's favicon.ico from
// the frame's icon resource as it is linked into the program. An .ico file
// is an icon group's directory followed by its images, so every image of
// the group goes in as the resource holds it.
//
//   embrel_favicon OUT.ico      (run under node; see cmake/Web.cmake)
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "res/resource.h"
#include "win32/res_reader.h"

// The program's compiled resources, linked in as into the executable.
extern "C" const unsigned char embrel_res_begin[];
extern "C" const unsigned char embrel_res_end[];

namespace {

using namespace win32::res;

void Put16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value));
    out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The .ico file of the frame's icon group; empty when the group or one of
// its images is missing.
std::vector<uint8_t> FrameIcon() {
    const Entry* group = Find(Id(kTypeGroupIcon), Id(IDR_MAINFRAME));
    if (!group) return {};
    auto entries = ParseIconGroup(group->data);
    if (!entries || entries->empty()) return {};
    std::vector<const Entry*> images;
    for (const IconDirEntry& entry : *entries) {
        const Entry* image = Find(Id(kTypeIcon), Id(entry.id));
        if (!image) return {};
        images.push_back(image);
    }
    std::vector<uint8_t> ico;
    Put16(ico, 0);  // reserved
    Put16(ico, 1);  // an icon, not a cursor
    Put16(ico, static_cast<uint32_t>(entries->size()));
    uint32_t offset = 6 + 16 * static_cast<uint32_t>(entries->size());
    for (size_t i = 0; i < entries->size(); ++i) {
        const IconDirEntry& entry = (*entries)[i];
        const uint32_t size = static_cast<uint32_t>(images[i]->data.size());
        ico.push_back(entry.width);
        ico.push_back(entry.height);
        ico.push_back(entry.colorCount);
        ico.push_back(0);
        Put16(ico, entry.planes);
        Put16(ico, entry.bitCount);
        Put32(ico, size);
        Put32(ico, offset);
        offset += size;
    }
    for (const Entry* image : images) ico.insert(ico.end(), image->data.begin(), image->data.end());
    return ico;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: embrel_favicon OUT.ico\n");
        return 2;
    }
    AttachModuleResources(
        {embrel_res_begin, static_cast<size_t>(embrel_res_end - embrel_res_begin)});
    const std::vector<uint8_t> ico = FrameIcon();
    if (ico.empty()) {
        std::fprintf(stderr, "embrel_favicon: the program has no frame icon to make it from\n");
        return 1;
    }
    // Written beside its final name first, so a failed build leaves no half file.
    const std::string out = argv[1];
    const std::string part = out + ".part";
    FILE* f = std::fopen(part.c_str(), "wb");
    bool ok = f && std::fwrite(ico.data(), 1, ico.size(), f) == ico.size();
    if (f) ok = std::fclose(f) == 0 && ok;
    if (!ok || std::rename(part.c_str(), out.c_str()) != 0) {
        std::perror(("embrel_favicon: " + out).c_str());
        std::remove(part.c_str());
        return 1;
    }
    return 0;
}
