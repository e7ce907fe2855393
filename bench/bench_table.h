// The benchmark program: each file registers its benchmarks, bench_main.cpp
// runs them all and prints one table of every figure as a multiple of the
// memcpy measured in the same run.
#pragma once

#include <benchmark/benchmark.h>

namespace bench {

void RegisterFlameBenchmarks();  // flame_bench.cpp
void RegisterFrameBenchmarks();  // frame_bench.cpp
void RegisterScanBenchmarks();   // scan_bench.cpp

// Adds the fastest repetition to a benchmark's statistics: on a busy
// machine the best of several runs is the steadiest figure of a loop's cost.
benchmark::internal::Benchmark* WithMinimum(benchmark::internal::Benchmark* b);

}  // namespace bench
