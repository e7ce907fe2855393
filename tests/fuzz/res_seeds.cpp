// Seeds for the .res fuzz targets from the program's own compiled
// resources: the whole blob for the file target, and each record behind
// its type's selector byte for the record target.
#include <cstdio>
#include <fstream>
#include <string>

#include "res_parsers.h"

// The program's compiled resources, linked in as into the executable.
extern "C" const unsigned char embrel_res_begin[];
extern "C" const unsigned char embrel_res_end[];

namespace {

bool Write(const std::string& path, const void* data, size_t size, int selector = -1) {
    std::ofstream out(path, std::ios::binary);
    if (selector >= 0) out.put(static_cast<char>(selector));
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: res_seeds FILE-SEED-DIR RECORD-SEED-DIR\n");
        return 2;
    }
    const std::string fileDir = argv[1], recordDir = argv[2];
    fuzz::res::AttachModuleResources(
        {embrel_res_begin, static_cast<size_t>(embrel_res_end - embrel_res_begin)});
    const auto blob = fuzz::res::ModuleBlob();
    if (!Write(fileDir + "/embrel.res", blob.data(), blob.size())) return 1;
    int n = 0;
    for (const fuzz::res::Entry& e : fuzz::res::ModuleEntries()) {
        if (!e.type.isOrdinal) continue;
        for (size_t i = 0; i < fuzz::kTypes.size(); ++i) {
            if (fuzz::kTypes[i] != e.type.ordinal) continue;
            const std::string name =
                recordDir + "/type" + std::to_string(e.type.ordinal) + "-" + std::to_string(++n);
            if (!Write(name, e.data.data(), e.data.size(), static_cast<int>(i))) return 1;
        }
    }
    return n > 0 ? 0 : 1;
}
