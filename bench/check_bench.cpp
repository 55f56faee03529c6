// vq-host check on generated rename data: its time for 12,000 and 120,000 records (about 1 MB and
// 10 MB), so that the growth with the data can be read off; and the whole-text way
// (--exhaustive) on the smaller set for comparison. Then vq-host lookup with the keys of a whole
// collection: 5,000 keys on the 120,000 records. The plug-in is linked in; both run on every
// core, as the commands do.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "tools/vq-host/check.h"
#include "tools/vq-host/linked_plugin.h"
#include "tools/vq-host/lookup_keys.h"
#include "tools/vq-host/work_pool.h"

namespace {

// A header, then `records` records of sixteen fields ending in CR LF, each with a unique
// 8-hex-digit key in field 0, an 8-hex-digit checksum in field 7 and a year the plug-in accepts.
std::string CheckData(unsigned records) {
  std::string text = "id,title,maker,c3,c4,c5,version,sum,c8,c9,c10,c11,c12,year,country,c15\r\n";
  char line[200];
  for (unsigned i = 0; i < records; ++i) {
    std::snprintf(line, sizeof line,
                  "%08X,Title %u \x83\x65\x83\x58,Maker %u,%u,%u,%u,%u.%u,%08x,%u,%u,%u,%u,%u,%u,"
                  "JP,%u\r\n",
                  i * 2654435761u, i, i % 97, i % 13, i % 1000, i % 7, i % 9, i % 10,
                  i * 40503u + 7u, i % 4096, i % 77, i % 3, i % 1024, i % 99, 1850 + i % 211,
                  i % 2);
    text += line;
  }
  return text;
}

const std::string& Data(long records) {
  static std::map<long, std::string> texts;
  std::string& text = texts[records];
  if (text.empty()) text = CheckData(static_cast<unsigned>(records));
  return text;
}

void BM_Check(benchmark::State& state, bool exhaustive) {
  const std::string& text = Data(state.range(0));
  vqhost::CheckSettings settings;
  settings.exhaustive = exhaustive;
  settings.threads = vqhost::CoreCount();
  std::size_t reported = 0;
  for (auto _ : state) {
    reported = vqhost::CheckRenameData(vqhost::LinkedPlugin(), text, settings).findings.size();
  }
  state.counters["MB"] = static_cast<double>(text.size()) / (1 << 20);
  // A few checksums equal other records' keys, framed: those keys resolve there.
  state.counters["reported"] = static_cast<double>(reported);
}

BENCHMARK_CAPTURE(BM_Check, indexed, false)
    ->Arg(12000)
    ->Arg(120000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Check, exhaustive, true)
    ->Arg(12000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// The keys of a collection of `count` items: every 24th record's key, in both letter cases, and
// one in fifty a key that stands nowhere as a whole field (a piece of one), which takes the
// whole text.
std::vector<std::string> CollectionKeys(unsigned count) {
  std::vector<std::string> keys;
  char key[16];
  for (unsigned i = 0; i < count; ++i) {
    const unsigned record = i * 24;
    std::snprintf(key, sizeof key, i % 2 ? "%08X" : "%08x", record * 2654435761u);
    keys.emplace_back(i % 50 == 49 ? std::string(key, 6) : std::string(key));
  }
  return keys;
}

void BM_Lookup(benchmark::State& state, bool exhaustive) {
  const std::string& text = Data(120000);
  const std::vector<std::string> keys = CollectionKeys(static_cast<unsigned>(state.range(0)));
  vqhost::LookupSettings settings;
  settings.exhaustive = exhaustive;
  settings.threads = vqhost::CoreCount();
  std::size_t found = 0;
  for (auto _ : state) {
    found = 0;
    for (const vqhost::Item& item :
         vqhost::LookUpKeys(vqhost::LinkedPlugin(), text, keys, settings))
      found += item.title.ok() ? 1 : 0;
  }
  state.counters["found"] = static_cast<double>(found);
}

BENCHMARK_CAPTURE(BM_Lookup, indexed, false)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_Lookup, exhaustive, true)
    ->Arg(200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
