// A full board's project file: 251 components, each a 34-line record.
// Run with the default options; the median of ten repetitions is reported.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/BoardState.h"
#include "store/ProjectFile.h"
#include "store/pq_store.h"

namespace {

using namespace morvik;

std::vector<Talkatresz> fullBoard() {
  std::vector<Talkatresz> placed;
  for (int i = 0; i < kMaxPlaced; ++i) {
    Talkatresz r;
    r.nev = i % 2 ? "Ellen\xE1ll\xE1s" : "Vezet\xE9k";
    r.tipus = i % 2 ? "ellenallas" : "vezetek";
    r.pont[0] = {i % 61, i / 61};
    r.pont[1] = {(i + 3) % 61, i / 61};
    r.maxpont = 2;
    r.ketpontos = 1;
    r.maxhossz = 10;
    r.betujel = i % 2 ? "R" : "Vez";
    r.me = std::to_string(i) + " k\xD6hm 5%";
    r.nev2 = r.betujel + std::to_string(i / 2 + 1);
    r.forgatas = "korlatlan";
    placed.push_back(r);
  }
  return placed;
}

const std::string& fileText() {
  static const std::string text = projectText(fullBoard());
  return text;
}

const char* const kTextKeys[] = {"nev", "tipus", "betujel", "me", "nev2", "forgatas"};
const char* const kIntKeys[] = {"maxpont", "labak", "szelesseg", "ketpontos", "maxhossz", "irany"};

// The store alone: split the file, look up keys 0..400, and read the 34 fields of
// each record from its own store.
void BM_StoreParseAndReadBack(benchmark::State& state) {
  const std::string& text = fileText();
  const std::string keys[] = {"pontx0", "ponty0", "pontx1", "ponty1", "pontx2",  "ponty2", "pontx3", "ponty3",
                              "pontx4", "ponty4", "pontx5", "ponty5", "pontx6",  "ponty6", "pontx7", "ponty7",
                              "pontx8", "ponty8", "pontx9", "ponty9", "pontx10", "ponty10"};
  for (auto _ : state) {
    Tpq_store file;
    file.SetText(text);
    int64_t sum = 0;
    for (int k = 0; k <= 400; ++k) {
      const std::string v = file.ReadString(std::to_string(k));
      if (v.empty()) continue;
      Tpq_store rec;
      rec.SetText(v);
      for (const auto& key : keys) sum += rec.ReadInteger(key);
      for (const char* key : kIntKeys) sum += rec.ReadInteger(key);
      for (const char* key : kTextKeys) sum += static_cast<int64_t>(rec.ReadString(key).size());
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_StoreParseAndReadBack)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Opening a full board's file: parse, convert and check every record.
void BM_ParseProject(benchmark::State& state) {
  const std::string& text = fileText();
  for (auto _ : state) {
    auto recs = parseProject(text, "bench.mrv");
    benchmark::DoNotOptimize(recs.data());
  }
}
BENCHMARK(BM_ParseProject)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

// Saving a full board: the file's bytes.
void BM_ProjectText(benchmark::State& state) {
  const auto placed = fullBoard();
  for (auto _ : state) {
    std::string text = projectText(placed);
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_ProjectText)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
