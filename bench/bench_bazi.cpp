// Speed of the four-pillars engine (luck pillars included), and of the
// single lookups it is made of, on the built databases.

#include <benchmark/benchmark.h>

#include "bazi/four_pillars.h"
#include "bazi/lookups.h"
#include "store/data_context.h"

namespace {

using namespace velmora;

void BM_ComputeFourPillars(benchmark::State& state) {
    store::DataContext data;
    int day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bazi::ComputeFourPillars(data, 1980, 2, 1 + day, 10, 30, calendar::Sex::Male));
        day = (day + 1) % 28;
    }
}
BENCHMARK(BM_ComputeFourPillars)->Unit(benchmark::kNanosecond);

void BM_NayinOf(benchmark::State& state) {
    store::DataContext data;
    for (auto _ : state) benchmark::DoNotOptimize(bazi::NayinOf(data, "丁巳"));
}
BENCHMARK(BM_NayinOf)->Unit(benchmark::kMicrosecond);

void BM_BoneWeightLine(benchmark::State& state) {
    store::DataContext data;
    for (auto _ : state)
        benchmark::DoNotOptimize(bazi::BoneWeightLine(data, "1980", "1", "1", "10", 1));
}
BENCHMARK(BM_BoneWeightLine)->Unit(benchmark::kMicrosecond);

}  // namespace
