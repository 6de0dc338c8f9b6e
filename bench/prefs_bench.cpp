// The preferences store: what one saved write costs (a synced commit), a batch of a purchase and
// an add of a counter each cost, what a read costs once the value is cached, and how long
// opening the store takes at app start.
// The store lives in $RR_BENCH_DIR when set, else the system temp folder; a synced write costs
// what the file system's fsync costs, so run it on the storage you care about.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

namespace fs = std::filesystem;

// A folder of its own per run, removed afterwards.
struct BenchDir {
    fs::path dir;
    BenchDir() {
        const char* root = std::getenv("RR_BENCH_DIR");
        std::string tmpl = ((root && *root) ? fs::path(root) : fs::temp_directory_path()) / "rr-prefs-bench-XXXXXX";
        if (mkdtemp(tmpl.data())) dir = tmpl;
    }
    ~BenchDir() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string db() const { return (dir / "prefs.db").string(); }
};

// About as many keys as the game keeps after some play.
void FillLikeAGame(rr::Prefs& p) {
    for (const char* k : {"BusTotalCoins", "lockFrom", "Coins", "Score", "RateUs", "SelectedTask", "SelectedBus",
                          "graphics", "setting", "firsttimeHelp", "guideanimvalue", "guideanimvalue1", "lifeSave"})
        p.SetInt(k, 1);
    for (int i = 0; i < 20; ++i) p.SetInt("Star" + std::to_string(i), 2);
    for (int i = 0; i < 5; ++i) p.SetInt("UnlockCarIndex" + std::to_string(i), 1);
}

void BM_SetInt(benchmark::State& state) {
    BenchDir d;
    rr::Prefs p;
    if (!p.Open(d.db())) return state.SkipWithError("cannot open the store");
    FillLikeAGame(p);
    int v = 0;
    for (auto _ : state) p.SetInt("BusTotalCoins", ++v);
    if (rr::Log::ErrorCount() != 0) state.SkipWithError("a write failed");
}
BENCHMARK(BM_SetInt)->Unit(benchmark::kMicrosecond);

// A purchase: the unlock, the choice and the payment in one transaction, one synced commit.
void BM_BatchPurchase(benchmark::State& state) {
    BenchDir d;
    rr::Prefs p;
    if (!p.Open(d.db())) return state.SkipWithError("cannot open the store");
    FillLikeAGame(p);
    int v = 0;
    for (auto _ : state)
        p.Batch([&] {
            p.SetInt("UnlockCarIndex3", 1);
            p.SetInt("SelectedBus", 3);
            p.Add("BusTotalCoins", ++v % 2 ? -300 : 300);
        });
    if (rr::Log::ErrorCount() != 0) state.SkipWithError("a batch failed");
}
BENCHMARK(BM_BatchPurchase)->Unit(benchmark::kMicrosecond);

// A gem: a counter grown under the write lock.
void BM_Add(benchmark::State& state) {
    BenchDir d;
    rr::Prefs p;
    if (!p.Open(d.db())) return state.SkipWithError("cannot open the store");
    FillLikeAGame(p);
    for (auto _ : state) p.Add("BusTotalCoins", 1);
    if (rr::Log::ErrorCount() != 0) state.SkipWithError("an add failed");
}
BENCHMARK(BM_Add)->Unit(benchmark::kMicrosecond);

void BM_GetIntCached(benchmark::State& state) {
    BenchDir d;
    rr::Prefs p;
    if (!p.Open(d.db())) return state.SkipWithError("cannot open the store");
    FillLikeAGame(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.GetInt("Star12"));
}
BENCHMARK(BM_GetIntCached);

void BM_GetIntAbsent(benchmark::State& state) {
    BenchDir d;
    rr::Prefs p;
    if (!p.Open(d.db())) return state.SkipWithError("cannot open the store");
    FillLikeAGame(p);
    for (auto _ : state) benchmark::DoNotOptimize(p.GetInt("RainSet", 0));
}
BENCHMARK(BM_GetIntAbsent);

// App start: open, integrity check, load every key.
void BM_Open(benchmark::State& state) {
    BenchDir d;
    {
        rr::Prefs p;
        if (!p.Open(d.db())) return state.SkipWithError("cannot open the store");
        FillLikeAGame(p);
    }
    rr::Prefs p;
    for (auto _ : state) {
        if (!p.Open(d.db())) return state.SkipWithError("cannot open the store");
        p.Close();
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

}  // namespace
