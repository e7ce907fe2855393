// Runs every benchmark, then prints one table: each stage of a frame as a
// multiple of one memcpy of the 640 x 480 frame measured in the same run,
// beside the figure it is held to. Exits 1 when a benchmark failed.
#include <malloc.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "bench_table.h"
#include "processor.h"
#include "flame/flame_cool_paths.h"
#include "host/scan_pixels.h"

namespace bench {

benchmark::internal::Benchmark* WithMinimum(benchmark::internal::Benchmark* b) {
    return b->ComputeStatistics(
        "min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

namespace {

// Keeps each benchmark's time per iteration: the fastest repetition where
// there are several, else the single run.
class TableReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            std::string name = run.run_name.str();
            if (run.error_occurred) {
                failed_.push_back(name + ": " + run.error_message);
                failedNames_.push_back(name);
                continue;
            }
            if (run.run_type == Run::RT_Aggregate) {
                if (run.aggregate_name == "min") minimum_[name] = run.GetAdjustedRealTime();
            } else {
                single_[name] = run.GetAdjustedRealTime();
            }
        }
    }

    // Nanoseconds per iteration, or 0 when it did not run.
    double Time(const std::string& name) const {
        auto it = minimum_.find(name);
        if (it != minimum_.end()) return it->second;
        it = single_.find(name);
        return it != single_.end() ? it->second : 0;
    }
    const std::vector<std::string>& failed() const { return failed_; }
    bool Failed(const std::string& name) const {
        return std::find(failedNames_.begin(), failedNames_.end(), name) != failedNames_.end();
    }

private:
    std::map<std::string, double> minimum_, single_;
    std::vector<std::string> failed_, failedNames_;
};

struct ROW {
    std::string benchmark;  // empty: not built yet
    std::string stage;
    std::string target;  // the multiple of the copy it is held to, e.g. "1.1"
    std::string note;
    bool bPerSecond = false;  // also says what it costs a second at 60 frames a second
    // The stages whose times add up to this row's floor: its target is
    // their sum in this run plus kFrameCalls.
    std::vector<std::string> parts = {};
    // Said after "over": why the row cannot be held to its target here.
    std::string whyOver = {};
    // Said beside a BltFast row: its time split into the call (this
    // benchmark's time) and the copy.
    std::string callOf = {};
};

// What a whole frame may take beyond its stages' own rows: its own calls
// around them (the lock, Unlock, the host's Present).
const double kFrameCalls = 0.05;

std::vector<ROW> Rows() {
    std::vector<ROW> rows;
    for (int i = 0; i < g_nCoolPaths; i++) {
        const COOLPATH& path = g_aCoolPaths[i];
        ROW row = {std::string("CoolPass/") + path.pszName,
                   std::string("cooling pass, ") + path.pszName, "", ""};
        if (strcmp(path.pszName, "Avx512Vbmi") == 0) {
            row.target = "1.1";
            // Each 64-byte block is ten 512-bit operations, three of them
            // byte permutes: 5.5 to 5.8 cycles on Zen 4 from the registers
            // alone, against two rows' 128 bytes of the copy, which the
            // caches' speed sets (docs/speed.md).
            row.whyOver = "compute-bound, 10 operations a 64-byte block (docs/speed.md)";
        }
        if (!path.pfnSupported()) row.note = std::string("not here: needs ") + path.pszNeeds;
        rows.push_back(row);
    }
    rows.push_back({"Stamp", "word stamp, GetDC to ReleaseDC", "0.4", ""});
    rows.push_back({"SeedRow", "seed row (srand, rand, tents)", "", ""});
    rows.push_back({"DrawFlameFrame", "DrawFlameFrame", "", ""});
    ROW blt = {"BltFast", "BltFast onto the primary", "1.05", ""};
    blt.callOf = "BltFastCall";
    rows.push_back(blt);
    rows.push_back({"BltFastCall", "BltFast of 8 x 1 pixels (the call without the copy)", "", ""});
    // The on-screen software scan-out's pixel work, on each of its paths.
    for (const char* pszKind : {"ScanConvert/", "ScanScale2/"}) {
        for (int i = 0; i < host::kScanPathCount; i++) {
            const host::ScanPath& path = host::kScanPaths[i];
            ROW row = {pszKind + std::string(path.name),
                       strcmp(pszKind, "ScanConvert/") == 0
                           ? std::string("scan-out: palette conversion, ") + path.name
                           : std::string("scan-out: 2x, 1280 x 960 in 1920 x 1080, ") + path.name,
                       "", "", true};
            if (!path.supported()) row.note = std::string("not here: needs ") + path.needs;
            rows.push_back(row);
        }
    }
    rows.push_back({"ScanPreview", "scan-out: preview, resampled to 320 x 240", "", "", true});
    // A whole frame is its four stages one after the other.
    std::vector<std::string> paths = {GetCoolPath()->pszName};
    if (paths[0] != "Avx2") paths.push_back("Avx2");
    for (const std::string& path : paths) {
        ROW row = {"HeadlessFrame/" + path, "whole headless frame, " + path + " cooling", "", ""};
        row.parts = {"Stamp", "CoolPass/" + path, "SeedRow", "BltFast"};
        rows.push_back(row);
    }
    return rows;
}

void PrintTable(const TableReporter& reporter) {
    const double copy = reporter.Time("Memcpy");
    printf("\n");
    for (const std::string& line : DescribeProcessor()) printf("%s\n", line.c_str());
    printf(
        "\nEvery stage as a multiple of one memcpy of the 640 x 480 frame in this run\n"
        "(destination half a page, 2048 bytes, off the source; fastest of the\n"
        "repetitions).\n\n");
    printf("  %-54s %9s %9s %9s\n", "stage", "time", "x memcpy", "target");
    if (copy > 0) {
        printf("  %-54s %6.2f us %8.2fx\n", "memcpy of the frame", copy / 1000, 1.0);
    } else {
        printf("  %-54s %9s\n", "memcpy of the frame", "-");
    }
    for (const ROW& row : Rows()) {
        const double t = row.benchmark.empty() ? 0 : reporter.Time(row.benchmark);
        // A frame's target is its stages' rows of this run added up, so it
        // is known only where every one of them ran.
        double parts = 0;
        bool bParts = copy > 0;
        for (const std::string& part : row.parts) {
            parts += reporter.Time(part);
            bParts = bParts && reporter.Time(part) > 0;
        }
        double limit = row.target.empty() ? 0 : std::stod(row.target);
        if (!row.parts.empty()) limit = bParts ? parts / copy + kFrameCalls : 0;
        char szLine[256];
        std::string target = row.target.empty() ? "" : "<= " + row.target + "x";
        if (!row.parts.empty() && limit > 0) {
            snprintf(szLine, sizeof(szLine), "<= %.2fx", limit);
            target = szLine;
        }
        std::string note = row.note;
        if (t > 0 && copy > 0) {
            const double ratio = t / copy;
            const bool bOver = limit > 0 && ratio > limit;
            if (limit > 0) note = bOver ? "over" : "met";
            if (!row.parts.empty() && bParts) {
                snprintf(szLine, sizeof(szLine), "%s %.2fx",
                         bOver ? ": beyond its stages, which add up to" : "; its stages add up to",
                         parts / copy);
                note += szLine;
            } else if (!row.parts.empty()) {
                note = "a stage of it did not run";
            } else if (!row.callOf.empty() && reporter.Time(row.callOf) > 0) {
                // Over with the copy itself above the target, the memmove
                // between these two blocks is slower than the measured copy;
                // else the call's own work is what is left.
                const double call = reporter.Time(row.callOf) / copy, rest = ratio - call;
                const char* pszForm = !bOver         ? "; the call %.2fx, the copy %.2fx"
                                      : rest > limit ? ": the call %.2fx, the copy alone %.2fx"
                                                     : ": the call %.2fx beyond the copy's %.2fx";
                snprintf(szLine, sizeof(szLine), pszForm, call, rest);
                note += szLine;
            } else if (bOver && !row.whyOver.empty()) {
                note += ": " + row.whyOver;
            }
            if (row.bPerSecond) {
                snprintf(szLine, sizeof(szLine), "%.1f ms a second at 60 fps", t * 60 / 1e6);
                note = szLine;
            }
            snprintf(szLine, sizeof(szLine), "  %-54s %6.2f us %8.2fx %9s  %s", row.stage.c_str(),
                     t / 1000, ratio, target.c_str(), note.c_str());
        } else {
            if (note.empty()) note = reporter.Failed(row.benchmark) ? "failed" : "not run";
            snprintf(szLine, sizeof(szLine), "  %-54s %9s %9s %9s  %s", row.stage.c_str(), "-", "-",
                     target.c_str(), note.c_str());
        }
        std::string line = szLine;
        line.erase(line.find_last_not_of(' ') + 1);
        printf("%s\n", line.c_str());
    }
    printf(
        "\nTargets: a whole headless frame within its stages' rows of this run added up\n"
        "(the word stamp, the cooling pass on its path, the seed row, BltFast: the\n"
        "program copies the whole frame onto the primary every frame) plus %.2fx for\n"
        "the frame's own calls; the cooling pass <= 1.1x with AVX-512 VBMI; BltFast\n"
        "<= 1.05x; the word stamp <= 0.4x.\n",
        kFrameCalls);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    // Surfaces in memory of their own, as in the program, which makes them
    // once: after the first large block is freed glibc would serve them from
    // the heap, at page offsets that put the offscreen surface a few hundred
    // bytes ahead of the screen's memory in the page, where loads run into
    // the copy's own stores (4K aliasing) and BltFast measured 5 to 10%
    // slower than in the program.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // Several repetitions, shuffled among the benchmarks, unless asked
    // otherwise: the table takes the fastest of each, and a machine whose
    // speed drifts during the run then shifts every figure alike.
    std::vector<char*> args(argv, argv + argc);
    bool bRepetitions = false;
    for (int i = 1; i < argc; i++) {
        if (strncmp(argv[i], "--benchmark_repetitions", 23) == 0) bRepetitions = true;
    }
    char szRepetitions[] = "--benchmark_repetitions=7";
    char szAggregates[] = "--benchmark_display_aggregates_only=true";
    char szInterleave[] = "--benchmark_enable_random_interleaving=true";
    if (!bRepetitions) {
        args.insert(args.begin() + 1, szInterleave);
        args.insert(args.begin() + 1, szAggregates);
        args.insert(args.begin() + 1, szRepetitions);
    }
    int nArgs = (int)args.size();
    args.push_back(nullptr);

    bench::RegisterFlameBenchmarks();
    bench::RegisterFrameBenchmarks();
    bench::RegisterScanBenchmarks();
    benchmark::Initialize(&nArgs, args.data());
    if (benchmark::ReportUnrecognizedArguments(nArgs, args.data())) return 1;
    bench::TableReporter reporter;
    size_t nRun = benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::PrintTable(reporter);

    if (nRun == 0) {
        fprintf(stderr, "bench: no benchmark ran\n");
        return 1;
    }
    for (const std::string& failure : reporter.failed())
        fprintf(stderr, "bench: %s\n", failure.c_str());
    return reporter.failed().empty() ? 0 : 1;
}
