// The processor a run measured, as /proc/cpuinfo names it, and what of it
// the figures depend on: the extensions the paths need and the copy uses,
// and the paths of the cooling pass and the scan-out it runs.
#include "processor.h"

#include <stdio.h>
#include <string.h>

#include <fstream>
#include <map>

#include "flame/flame_cool_paths.h"
#include "host/scan_pixels.h"

namespace bench {
namespace {

// The first processor's fields, "name: value" a line up to its blank line.
std::map<std::string, std::string> FirstProcessor() {
    std::map<std::string, std::string> fields;
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) {
            if (!fields.empty()) break;
            continue;
        }
        const size_t colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = line.substr(0, colon);
        name.erase(name.find_last_not_of(" \t") + 1);
        const size_t at = line.find_first_not_of(' ', colon + 1);
        fields[name] = at == std::string::npos ? "" : line.substr(at);
    }
    return fields;
}

// The first core's data caches, "L1 32K, L2 512K, L3 32768K": whether a
// frame and its copy stay in the second level sets what a whole frame costs
// beyond its stages.
std::string Caches() {
    std::string caches;
    for (int i = 0;; i++) {
        const std::string dir = "/sys/devices/system/cpu/cpu0/cache/index" + std::to_string(i);
        std::ifstream level(dir + "/level"), type(dir + "/type"), size(dir + "/size");
        std::string l, t, z;
        if (!(level >> l) || !(type >> t) || !(size >> z)) break;
        if (t == "Instruction") continue;
        caches += std::string(caches.empty() ? "" : ", ") + "L" + l + " " + z;
    }
    return caches;
}

}  // namespace

std::vector<std::string> DescribeProcessor() {
    std::map<std::string, std::string> cpu = FirstProcessor();
    std::vector<std::string> lines;
    if (cpu.count("vendor_id") != 0) {
        lines.push_back("Processor: " + cpu["vendor_id"] + " family " + cpu["cpu family"] +
                        " model " + cpu["model"] + " stepping " + cpu["stepping"] + ", " +
                        cpu["model name"]);
    } else {
        lines.push_back("Processor: not named by /proc/cpuinfo");
    }
    if (const std::string caches = Caches(); !caches.empty())
        lines.push_back("Data caches of its first core: " + caches);
    // The extensions the cooling and scan-out paths need, and those that
    // decide how glibc's memcpy copies (rep movsb where erms is there).
    if (cpu.count("flags") != 0) {
        const std::string flags = " " + cpu["flags"] + " ";
        std::string has, lacks;
        for (const char* flag :
             {"sse2", "avx2", "avx512f", "avx512bw", "avx512vbmi", "erms", "fsrm"}) {
            std::string& list =
                flags.find(std::string(" ") + flag + " ") != std::string::npos ? has : lacks;
            list += std::string(list.empty() ? "" : " ") + flag;
        }
        lines.push_back("Its extensions: " + (has.empty() ? "none of these" : has) +
                        (lacks.empty() ? "" : "; not " + lacks));
    }
    std::string cooling = "Cooling paths it runs:";
    const COOLPATH* pChosen = GetCoolPath();
    for (int i = 0; i < g_nCoolPaths; i++) {
        const COOLPATH& path = g_aCoolPaths[i];
        if (!path.pfnSupported()) continue;
        cooling += std::string(cooling.back() == ':' ? " " : ", ") + path.pszName +
                   (&path == pChosen ? " (chosen)" : "");
    }
    lines.push_back(cooling);
    std::string scan = "Scan-out paths it runs:";
    for (int i = 0; i < host::kScanPathCount; i++) {
        const host::ScanPath& path = host::kScanPaths[i];
        if (!path.supported()) continue;
        scan += std::string(scan.back() == ':' ? " " : ", ") + path.name +
                (&path == &host::ChosenScanPath() ? " (chosen)" : "");
    }
    lines.push_back(scan);
    return lines;
}

}  // namespace bench
