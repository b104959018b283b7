// Speed of the almanac: the look-up of one day as the almanac page does it,
// days one after another as the CLI and the opening-day search read them, a year's solar terms as
// `jieqi` reads them, and the part of the database build that computes the table.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/dates.h"
#include "base/text.h"
#include "builder.h"
#include "calendar/almanac.h"
#include "store/catalogue.h"
#include "store/connection.h"
#include "store/data_context.h"
#include "store/query.h"

namespace {

using namespace velmora;

constexpr int kFirstDay = 367;    // 1901-01-01
constexpr int kDayCount = 73049;  // through 2100-12-31

// One query object kept for every look-up, like the main window's, on the
// one connection of a data context; days 7919 apart, so each is looked up
// alone and its page is rarely in SQLite's page cache.
void BM_LookupAlmanacDay(benchmark::State& state) {
    store::DataContext data;
    store::Query query(data, store::DataFile::KelBirth, store::Query::kDefaultTimeout);
    int day = kFirstDay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calendar::LookupAlmanac(query, day));
        day = kFirstDay + (day - kFirstDay + 7919) % kDayCount;  // hop through the range
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupAlmanacDay)->Unit(benchmark::kMicrosecond);

// The floor under BM_LookupAlmanacDay: the same days' stored records read
// through the same kept cell handle, nothing decoded. What a look-up costs
// above this is ours (the entry and its ten texts).
void BM_AlmanacRecordAlone(benchmark::State& state) {
    store::DataContext data;
    store::Query query(data, store::DataFile::KelBirth, store::Query::kDefaultTimeout);
    int day = kFirstDay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(query.ReadCell("huangdao_packed", "entry", day));
        day = kFirstDay + (day - kFirstDay + 7919) % kDayCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AlmanacRecordAlone)->Unit(benchmark::kMicrosecond);

// Days one after another, as the command line's almanac of a year and the
// search for an opening day ask for them: read ahead in blocks.
void BM_AlmanacDaysInARun(benchmark::State& state) {
    store::DataContext data;
    calendar::AlmanacDays days(data);
    int day = kFirstDay;
    for (auto _ : state) {
        benchmark::DoNotOptimize(days.Lookup(day));
        day = day + 1 == kFirstDay + kDayCount ? kFirstDay : day + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_AlmanacDaysInARun)->Unit(benchmark::kMicrosecond);

// A fresh query, and so a fresh connection, per look-up.
void BM_LookupAlmanacDayFreshQuery(benchmark::State& state) {
    int day = kFirstDay;
    for (auto _ : state) {
        store::Query query(store::BuildConnectionString(store::DataFile::KelBirth),
                           store::Query::kDefaultTimeout);
        benchmark::DoNotOptimize(calendar::LookupAlmanac(query, day));
        day = kFirstDay + (day - kFirstDay + 7919) % kDayCount;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LookupAlmanacDayFreshQuery)->Unit(benchmark::kMicrosecond);

// The solar terms of one year as `velmora-cli jieqi` reads and formats them,
// on one query kept for every year: the in-process cost of a year.
void BM_JieqiYear(benchmark::State& state) {
    store::Query query(store::BuildConnectionString(store::DataFile::Tgcode),
                       store::Query::kDefaultTimeout);
    int year = 1901;
    std::string text;
    for (auto _ : state) {
        query.SetSql("SELECT JQ, SJ FROM JQ WHERE YearA = ? ORDER BY SJ");
        query.SetParams({store::Param(static_cast<long long>(year))});
        query.Open();
        text.clear();
        for (query.First(); !query.AtEnd(); query.Next())
            text += Trim(query.FieldAt(0).AsText()) + '\t' +
                    FormatDateTime(query.FieldAt(1).AsDate()) + '\n';
        benchmark::DoNotOptimize(text);
        year = year == 2100 ? 1901 : year + 1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JieqiYear)->Unit(benchmark::kMicrosecond);

// What the almanac adds to velmora-databuild: KelBirth.db from its rule tables.
void BM_BuildAlmanacTable(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "velmora_bench_KelBirth.db";
    for (auto _ : state) {
        std::filesystem::remove(file);
        {
            databuild::Database kelbirth(file);
            kelbirth.Exec(store::SchemaSql(store::DataFile::KelBirth));
            databuild::BuildContext context{VELMORA_SOURCES_DIR, nullptr, nullptr,
                                            &kelbirth,           nullptr, nullptr};
            databuild::FillKelBirth(context);
        }  // committed and analysed here
        state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    }
    std::filesystem::remove(file);
}
BENCHMARK(BM_BuildAlmanacTable)->Unit(benchmark::kSecond)->Iterations(2);

}  // namespace
