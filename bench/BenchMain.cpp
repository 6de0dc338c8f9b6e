// The main of every benchmark program: one engine for the whole run, with nothing joined to its
// frame until a benchmark adds what it measures (the whole-game ones start every service).
#include <benchmark/benchmark.h>

#include "engine/runtime/Engine.h"

int main(int argc, char** argv) {
    rr::Engine engine;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
