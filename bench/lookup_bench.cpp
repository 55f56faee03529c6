// Lookup speed against two yardsticks measured in the same run: each search path's floor, a plain
// NUL scan of the path's own width over the same text (nul_scan.h: reading the text once), and
// the copying algorithm (two copies of the text, fold one, substring searches), written here as
// the baseline. The four data shapes of rename_data.h, five sizes from in-cache (256 KB, 1 MB) to
// beyond any last-level cache (1 GB, four times the largest of today's server parts), the
// exported getter (the best path this processor has) and each search path on its own. Besides
// the fixed keys of the scenarios, 32 random checksum keys, drawn as real ones are: each looked up
// once among the others, framed in the last record and absent, and framed with the five getters
// called in a row as a host lists an item, reported as the median and the worst of their ratios.
// The run starts with the processor and the cache sizes the OS reports; after it tables give every
// time as a multiple of its path's floor over the same text, timed in the same iterations, and
// the floors' own speeds beside strlen's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "bench/nul_scan.h"
#include "bench/read_floor.h"
#include "bench/rename_data.h"
#include "lookup/key_search.h"
#include "lookup/lookup_record_field.h"
#include "plugin/plugin_api.h"

namespace {

using vqbench::Shape;

// The copying algorithm: copy, fold, search framed then bare, walk commas from the line start.
int CopyingLookup(const char* listText, const char* key, int keyKind, char*& buffer, int bufferSize,
                  int fieldIndex) {
  if (keyKind > 32) return -512;
  std::string unfolded(listText);
  std::string folded(listText);
  for (char& c : folded) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::string bare(key);
  for (char& c : bare) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  std::size_t at = folded.find("," + bare + ",");
  if (at == std::string::npos) at = folded.find(bare);
  if (at == std::string::npos) return -512;
  const std::size_t line = folded.rfind('\n', at);
  if (line == std::string::npos) return -768;
  std::size_t pos = line;
  for (int i = 0; i < fieldIndex; ++i) {
    pos = unfolded.find(',', pos);
    if (pos == std::string::npos) return -768;
    ++pos;
  }
  const std::size_t end = unfolded.find(',', pos);
  const std::string field = unfolded.substr(pos, end == std::string::npos ? end : end - pos);
  if (bufferSize == 0) return static_cast<int>(field.size()) + 1;
  const std::size_t n = std::min(field.size(), static_cast<std::size_t>(bufferSize) - 1);
  std::memcpy(buffer, field.data(), n);
  buffer[n] = '\0';
  return static_cast<int>(n);
}

struct DataSet {
  const char* name;
  Shape shape;
};
const DataSet kDataSets[] = {{"plain", Shape::Plain},
                             {"hex", Shape::HexColumns},
                             {"words", Shape::Words},
                             {"hexdense", Shape::HexDense}};

struct Size {
  const char* name;
  std::size_t bytes;
  bool copying;     // the copying baseline takes seconds a call beyond this
  int repetitions;  // 0: as the command line says; fewer for the largest, to keep the run short,
                    // each of them long enough for several calls (one call reads 1 GB twice)
};
// A 32-bit process cannot hold the four texts of 1 GB (nor two): its run stops at 100 MB.
const Size kSizes[] = {{"256KB", 256u << 10, true, 0},
                       {"1MB", 1u << 20, true, 0},
                       {"10MB", 10u << 20, true, 0},
                       {"100MB", 100u << 20, false, 0},
#if UINTPTR_MAX > 0xFFFFFFFFu
                       {"1GB", std::size_t{1} << 30, false, 3}
#endif
};

struct Scenario {
  const char* name;
  const char* key;
  bool scansWholeText;
};
const Scenario kScenarios[] = {
    {"absent", vqbench::kAbsentKey, true},
    {"last_framed", vqbench::kLastFramedKey, true},
    {"last_framed_lower", "feedc0de", true},
    {"last_field0", vqbench::kLastFieldZeroKey, true},
    {"first_framed", vqbench::kFirstFramedKey, false},
};

const vq::SearchPath kVectorPaths[] = {vq::SearchPath::Avx512, vq::SearchPath::Avx2,
                                       vq::SearchPath::Sse2};

// Random checksum keys, drawn as real ones are: eight hex digits, upper case, from a fixed seed so
// that every run looks up the same ones. A key of digits only is drawn again: it could stand as a
// decimal number of the generated data (an index, a date). No generated hex field takes one of
// their values (rename_data.h), so each occurs only where a benchmark puts it.
constexpr int kRandomKeyCount = 32;

const std::vector<std::string>& RandomKeys() {
  static const std::vector<std::string> keys = [] {
    std::mt19937 draw(20261215);
    std::vector<std::string> drawn;
    while (drawn.size() < kRandomKeyCount) {
      char key[16];
      std::snprintf(key, sizeof key, "%08X", static_cast<unsigned>(draw()));
      const std::string k = key;
      const bool digitsOnly = k.find_first_not_of("0123456789") == std::string::npos;
      if (!digitsOnly && std::find(drawn.begin(), drawn.end(), k) == drawn.end()) {
        drawn.push_back(k);
      }
    }
    return drawn;
  }();
  return keys;
}

const vqbench::ReservedValues& Reserved() {
  static const vqbench::ReservedValues reserved = [] {
    std::vector<std::uint32_t> values;
    for (const std::string& key : RandomKeys()) {
      values.push_back(static_cast<std::uint32_t>(std::stoul(key, nullptr, 16)));
    }
    return vqbench::ReservedValues(values);
  }();
  return reserved;
}

// The texts, made once each; the random-key benchmarks write into the last record's key field.
std::string& MutableText(const DataSet& data, const Size& size) {
  static std::map<std::pair<int, std::size_t>, std::string> texts;
  auto [it, inserted] = texts.try_emplace({static_cast<int>(data.shape), size.bytes});
  if (inserted) it->second = vqbench::MakeRenameData(data.shape, size.bytes, Reserved());
  return it->second;
}
const std::string& Text(const DataSet& data, const Size& size) {
  return MutableText(data, size);
}

std::string Name(const char* what, const DataSet& data, const Size& size,
                 const char* scenario = nullptr) {
  std::string name = std::string(what) + "/" + data.name + "/" + size.name;
  return scenario == nullptr ? name : name + "/" + scenario;
}

void BM_Strlen(benchmark::State& state, const DataSet* data, const Size* size) {
  const char* volatile p = Text(*data, *size).c_str();
  for (auto _ : state) benchmark::DoNotOptimize(std::strlen(p));
}

// A path's floor on its own, for the table of the floors' speeds.
void BM_NulScan(benchmark::State& state, const DataSet* data, const Size* size,
                vq::SearchPath path) {
  if (!vq::SearchPathUsable(path)) {
    state.SkipWithError("path not usable on this machine");
    return;
  }
  const char* volatile p = Text(*data, *size).c_str();
  for (auto _ : state) benchmark::DoNotOptimize(vqbench::NulScan(path, p));
}

// The floor over `text` (the NUL scan of `floor`'s width), then `lookup`, timed back to back:
// the seconds of each.
struct BackToBack {
  double floorSeconds;
  double lookupSeconds;
};
template <class Lookup>
BackToBack TimeBackToBack(const char* text, vq::SearchPath floor, Lookup lookup) {
  using Clock = std::chrono::steady_clock;
  const char* volatile p = text;
  const auto t0 = Clock::now();
  benchmark::DoNotOptimize(vqbench::NulScan(floor, p));
  const auto t1 = Clock::now();
  benchmark::DoNotOptimize(lookup());
  benchmark::ClobberMemory();
  const auto t2 = Clock::now();
  return {std::chrono::duration<double>(t1 - t0).count(),
          std::chrono::duration<double>(t2 - t1).count()};
}

// Runs `lookup` against the floor of `floor`'s width over the same text, the two timed back to
// back in every iteration, and reports the lookup's time and "x", its total over the floor's.
// Pairing them keeps the ratio steady where the machine's memory bandwidth drifts (beyond the
// cache, on a shared machine, a scan alone varies twofold from run to run).
template <class Lookup>
void PairedWithFloor(benchmark::State& state, const std::string& text, vq::SearchPath floor,
                     Lookup lookup) {
  double floorSeconds = 0;
  double lookupSeconds = 0;
  for (auto _ : state) {
    const BackToBack times = TimeBackToBack(text.c_str(), floor, lookup);
    state.SetIterationTime(times.lookupSeconds);
    lookupSeconds += times.lookupSeconds;
    floorSeconds += times.floorSeconds;
  }
  state.counters["x"] = lookupSeconds / floorSeconds;
}

// The exported getter: what a host gets, on the best path of this processor.
// A scenario that stops early (no full scan) is timed on its own: paired with a full scan it
// would need millions of them to add up to the minimum time.
void BM_Plugin(benchmark::State& state, const DataSet* data, const Size* size, const Scenario* s) {
  const std::string& text = Text(*data, *size);
  char out[256];
  const auto lookup = [&] {
    char* buffer = out;
    return GetTitle(text.c_str(), s->key, 0, buffer, sizeof out);
  };
  if (s->scansWholeText) {
    PairedWithFloor(state, text, vq::BestSearchPath(), lookup);
  } else {
    for (auto _ : state) benchmark::DoNotOptimize(lookup());
  }
}

// One search path on its own, so the layers can be compared with each other.
void BM_Path(benchmark::State& state, const DataSet* data, const Size* size, const Scenario* s,
             vq::SearchPath path) {
  if (!vq::SearchPathUsable(path)) {
    state.SkipWithError("path not usable on this machine");
    return;
  }
  const std::string& text = Text(*data, *size);
  char out[256];
  PairedWithFloor(state, text, path, [&] {
    char* buffer = out;
    return vq::LookupRecordFieldOn(path, text.c_str(), s->key, 0, buffer, sizeof out,
                                   vq::FieldTitle);
  });
}

// How a random-key benchmark looks its keys up: through the exported getter, or on one path.
struct Route {
  const char* name;
  bool plugin;
  vq::SearchPath path;
};
const Route kRoutes[] = {{"plugin", true, vq::SearchPath::Scalar},
                         {"avx512", false, vq::SearchPath::Avx512},
                         {"avx2", false, vq::SearchPath::Avx2},
                         {"sse2", false, vq::SearchPath::Sse2}};

// The getters a host calls to list an item, in its order: the title first.
constexpr int kGetterFields[] = {vq::FieldTitle, vq::FieldMaker, vq::FieldVersion, vq::FieldYear,
                                 vq::FieldCountry};

// The getter of `field` through the exported entry point, or that field on one path.
int LookUp(const Route& route, const char* text, const char* key, int field = vq::FieldTitle) {
  char out[256];
  char* buffer = out;
  if (!route.plugin) {
    return vq::LookupRecordFieldOn(route.path, text, key, 0, buffer, sizeof out, field);
  }
  switch (field) {
    case vq::FieldMaker:
      return GetMaker(text, key, 0, buffer, sizeof out);
    case vq::FieldVersion:
      return GetVersion(text, key, 0, buffer, sizeof out);
    case vq::FieldYear:
      return GetYear(text, key, 0);
    case vq::FieldCountry:
      return GetCountry(text, key, 0, buffer, sizeof out);
    default:
      return GetTitle(text, key, 0, buffer, sizeof out);
  }
}

// How a random-key benchmark places its keys, and how many getters it calls for each.
struct RandomCase {
  const char* name;
  bool framed;  // each key in the last record's key field in turn, or absent
  int getters;  // the title alone, or the five getters in a row, as a host lists an item
};

// The random keys in the last record's key field (`framed`), or that field left as it is (each key
// absent). Once per text: every key must then be found, or not found, as it stands there.
bool RandomKeysStandAsSaid(const Route& route, std::string& text, bool framed) {
  static std::map<std::pair<const std::string*, bool>, bool> checked;
  auto [it, inserted] = checked.try_emplace({&text, framed}, true);
  if (!inserted) return it->second;
  const std::size_t slot = vqbench::SlotOffset(text);
  for (const std::string& key : RandomKeys()) {
    if (framed) text.replace(slot, key.size(), key);
    const bool found = LookUp(route, text.c_str(), key.c_str()) >= 0;
    text.replace(slot, key.size(), vqbench::kSlotFiller);
    if (found != framed) it->second = false;
  }
  return it->second;
}

// Each random key in turn, looked up once among the others (a lone lookup: the processor has not
// seen that key's chance passes just before), or with the five getters in a row, timed back to
// back with the floor over the same text as in PairedWithFloor. Reports the median ("x") and the
// worst ("worst") of the keys' ratios, each the key's total over the floor's.
void BM_RandomKeys(benchmark::State& state, const DataSet* data, const Size* size,
                   const Route* route, const RandomCase* random) {
  const bool framed = random->framed;
  if (!route->plugin && !vq::SearchPathUsable(route->path)) {
    state.SkipWithError("path not usable on this machine");
    return;
  }
  std::string& text = MutableText(*data, *size);
  if (!RandomKeysStandAsSaid(*route, text, framed)) {
    state.SkipWithError("a random key occurs in the generated text");
    return;
  }
  const std::vector<std::string>& keys = RandomKeys();
  const std::size_t slot = vqbench::SlotOffset(text);
  std::vector<double> lookupSeconds(keys.size());
  std::vector<double> floorSeconds(keys.size());
  const vq::SearchPath floor = route->plugin ? vq::BestSearchPath() : route->path;
  const char* p = text.c_str();
  for (auto _ : state) {
    double seconds = 0;
    for (std::size_t k = 0; k < keys.size(); ++k) {
      if (framed) text.replace(slot, keys[k].size(), keys[k]);
      const BackToBack times = TimeBackToBack(p, floor, [&] {
        int result = 0;
        for (int g = 0; g < random->getters; ++g) {
          result |= LookUp(*route, p, keys[k].c_str(), kGetterFields[g]);
        }
        return result;
      });
      floorSeconds[k] += times.floorSeconds * random->getters;
      lookupSeconds[k] += times.lookupSeconds;
      seconds += times.lookupSeconds;
    }
    state.SetIterationTime(seconds);
  }
  text.replace(slot, keys[0].size(), vqbench::kSlotFiller);
  std::vector<double> ratios;
  for (std::size_t k = 0; k < keys.size(); ++k) {
    ratios.push_back(lookupSeconds[k] / floorSeconds[k]);
  }
  std::sort(ratios.begin(), ratios.end());
  const std::size_t n = ratios.size();
  state.counters["x"] = (ratios[(n - 1) / 2] + ratios[n / 2]) / 2;
  state.counters["worst"] = ratios.back();
}

// One part of the AVX-512 filter's work on its own (read_floor.h): it runs over a text of known
// length and returns a count, so that none of it can be left out.
using FloorWork = std::size_t (*)(const unsigned char* text, std::size_t size);

void BM_Floor(benchmark::State& state, const DataSet* data, const Size* size, FloorWork work) {
  if (!vqbench::ReadFloorUsable()) {
    state.SkipWithError("needs AVX-512BW");
    return;
  }
  const std::string& text = Text(*data, *size);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  PairedWithFloor(state, text, vq::SearchPath::Avx512, [&] { return work(bytes, text.size()); });
}

void BM_Copying(benchmark::State& state, const DataSet* data, const Size* size, const Scenario* s) {
  const std::string& text = Text(*data, *size);
  char out[256];
  PairedWithFloor(state, text, vq::SearchPath::Scalar, [&] {
    char* buffer = out;
    return CopyingLookup(text.c_str(), s->key, 0, buffer, sizeof out, 1);
  });
}

// Collects each run's time per iteration and its ratios to its floor (the counters "x" and, for the
// random keys, "worst"), for the tables after the run.
// With repetitions, the table takes each benchmark's best repetition (the "min" statistic, of
// the time and of the ratio alike): on a shared machine the best run is the least disturbed.
// Without, its only run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool best = run.run_type == Run::RT_Aggregate && run.aggregate_name == "min";
      const bool only = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
      if ((best || only) && !run.error_occurred) {
        const std::string& name = run.run_name.function_name;
        seconds_[name] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [counter, value] : run.counters) ratios_[name + "#" + counter] = value;
      }
    }
  }
  double Seconds(const std::string& name) const { return Find(seconds_, name); }
  double Ratio(const std::string& name, const char* counter = "x") const {
    return Find(ratios_, name + "#" + counter);
  }

 private:
  static double Find(const std::map<std::string, double>& values, const std::string& name) {
    auto it = values.find(name);
    return it == values.end() ? 0 : it->second;
  }
  std::map<std::string, double> seconds_;
  std::map<std::string, double> ratios_;
};

// A ratio, or blank when that benchmark did not run.
std::string Cell(double ratio) {
  if (ratio <= 0) return "";
  char cell[16];
  std::snprintf(cell, sizeof cell, "%.2f", ratio);
  return cell;
}

// The ways the random keys stand in the text; and the statistics over the keys.
// random_host: what a host does to list its items, each key's five getters in a row, key after
// key. The fixed keys, each looked up again and again, and the host's second to fifth getters let
// the processor's branch predictor learn where the probes pass by chance in the text; a key
// among others does not (on Zen 5, a two-probe AVX2 lookup among other keys took 1.5 to 1.8 times
// as long as the same lookup repeated).
const RandomCase kRandomCases[] = {
    {"random_framed", true, 1}, {"random_absent", false, 1}, {"random_host", true, 5}};
struct Statistic {
  const char* name;
  const char* counter;
};
const Statistic kStatistics[] = {{"median", "x"}, {"worst", "worst"}};

// The ratios of the full scans as tab-separated rows (data, size in bytes, case, path, ratio),
// for scripts/bench.sh to draw. The random keys give two rows a case and path, "_median" and
// "_worst".
void WriteRatios(const RatioReporter& r, const char* file) {
  std::FILE* out = std::fopen(file, "w");
  if (out == nullptr) {
    std::perror(file);
    return;
  }
  std::fprintf(out, "data\tbytes\tcase\tpath\tratio\n");
  for (const DataSet& data : kDataSets) {
    for (const Size& size : kSizes) {
      for (const Scenario& s : kScenarios) {
        if (!s.scansWholeText) continue;
        std::vector<std::string> paths{"plugin"};
        for (vq::SearchPath path : kVectorPaths) paths.emplace_back(vq::SearchPathName(path));
        for (const std::string& path : paths) {
          const double ratio = r.Ratio(Name(path.c_str(), data, size, s.name));
          if (ratio > 0) {
            std::fprintf(out, "%s\t%zu\t%s\t%s\t%.3f\n", data.name, size.bytes, s.name,
                         path.c_str(), ratio);
          }
        }
      }
      for (const RandomCase& random : kRandomCases) {
        for (const Route& route : kRoutes) {
          for (const Statistic& statistic : kStatistics) {
            const double ratio =
                r.Ratio(Name(route.name, data, size, random.name), statistic.counter);
            if (ratio > 0) {
              std::fprintf(out, "%s\t%zu\t%s_%s\t%s\t%.3f\n", data.name, size.bytes, random.name,
                           statistic.name, route.name, ratio);
            }
          }
        }
      }
    }
  }
  std::fclose(out);
}

// The floors: strlen and the NUL scan of each path's width, in microseconds and GB/s.
void PrintFloors(const RatioReporter& r) {
  std::printf(
      "\nThe floors: a plain NUL scan of each path's width over the text (and the C library's "
      "strlen, no floor in 32-bit code), microseconds and GB/s\n");
  std::printf("%-8s %-6s %17s %17s %17s %17s\n", "data", "size", "strlen", "scan_sse2", "scan_avx2",
              "scan_avx512");
  for (const DataSet& data : kDataSets) {
    for (const Size& size : kSizes) {
      std::string cells;
      for (const char* what : {"strlen", "scan_sse2", "scan_avx2", "scan_avx512"}) {
        const double seconds = r.Seconds(Name(what, data, size));
        char cell[32] = "";
        if (seconds > 0) {
          std::snprintf(cell, sizeof cell, "%.1fus %.0fGB/s", seconds * 1e6,
                        static_cast<double>(size.bytes) / seconds / 1e9);
        }
        char column[40];
        std::snprintf(column, sizeof column, " %17s", cell);
        cells += column;
      }
      if (cells.find_first_not_of(' ') == std::string::npos) continue;
      std::printf("%-8s %-6s%s\n", data.name, size.name, cells.c_str());
    }
  }
}

void PrintRatios(const RatioReporter& r) {
  std::printf(
      "\nTimes as multiples of each path's floor over the same text (a NUL scan of its own width; "
      "plugin: the exported getter, on %s; scalar and copying: strlen), each timed back to back "
      "with it\n",
      vq::SearchPathName(vq::BestSearchPath()));
  std::printf("%-8s %-6s %-18s %11s %7s %7s %7s %7s %7s %9s\n", "data", "size", "case", "plugin",
              "x", "avx512", "avx2", "sse2", "scalar", "copying");
  for (const DataSet& data : kDataSets) {
    for (const Size& size : kSizes) {
      for (const Scenario& s : kScenarios) {
        const double plugin = r.Seconds(Name("plugin", data, size, s.name));
        if (plugin <= 0) continue;
        std::string paths;
        for (vq::SearchPath path : kVectorPaths) {
          char cell[10];
          std::snprintf(cell, sizeof cell, " %7s",
                        Cell(r.Ratio(Name(vq::SearchPathName(path), data, size, s.name))).c_str());
          paths += cell;
        }
        std::printf(
            "%-8s %-6s %-18s %9.3fus %7s%s %7s %9s\n", data.name, size.name, s.name, plugin * 1e6,
            s.scansWholeText ? Cell(r.Ratio(Name("plugin", data, size, s.name))).c_str() : "",
            paths.c_str(), Cell(r.Ratio(Name("scalar", data, size, s.name))).c_str(),
            Cell(r.Ratio(Name("copying", data, size, s.name))).c_str());
      }
    }
  }
}

void PrintRandomKeys(const RatioReporter& r) {
  std::printf(
      "\n%d random checksum keys, each looked up once among the others, framed in the last record "
      "and absent, and framed with the five getters in a row (host): the median and the worst "
      "of their times as multiples of the path's floor\n",
      kRandomKeyCount);
  std::printf("%-8s %-6s %-14s", "data", "size", "keys");
  for (const Route& route : kRoutes) std::printf(" %13s", route.name);
  std::printf("\n");
  for (const DataSet& data : kDataSets) {
    for (const Size& size : kSizes) {
      for (const RandomCase& random : kRandomCases) {
        std::string cells;
        for (const Route& route : kRoutes) {
          const std::string name = Name(route.name, data, size, random.name);
          const std::string median = Cell(r.Ratio(name, "x"));
          char cell[32];
          std::snprintf(
              cell, sizeof cell, " %13s",
              median.empty() ? "" : (median + " / " + Cell(r.Ratio(name, "worst"))).c_str());
          cells += cell;
        }
        if (cells.find_first_not_of(' ') == std::string::npos) continue;
        std::printf("%-8s %-6s %-14s%s\n", data.name, size.name, random.name + 7, cells.c_str());
      }
    }
  }
}

struct FloorPart {
  const char* name;
  FloorWork work;
};
// The loads with the window of an 8-byte key (+7, across two cache lines) and aligned (+64).
std::size_t ReadsSplit(const unsigned char* text, std::size_t size) {
  return vqbench::ReadLikeFilter(text, size, 7);
}
std::size_t ReadsAligned(const unsigned char* text, std::size_t size) {
  return vqbench::ReadLikeFilter(text, size, 64);
}
const FloorPart kFloorParts[] = {{"reads_split", ReadsSplit},
                                 {"reads_aligned", ReadsAligned},
                                 {"compares", vqbench::CompareLikeFilter}};

void PrintFloor(const RatioReporter& r) {
  std::printf(
      "\nThe AVX-512 filter's work in parts, as multiples of the AVX-512 NUL scan: its loads "
      "alone, "
      "nothing "
      "compared (per 128 bytes two aligned blocks ahead, the pair, a 64-byte window per block), "
      "and its compares alone, each block loaded once, no window\n");
  std::printf("%-8s %-6s %16s %17s %15s\n", "data", "size", "loads, win +7", "loads, win +64",
              "compares");
  for (const DataSet& data : kDataSets) {
    for (const Size& size : kSizes) {
      std::string cells[3];
      for (int i = 0; i < 3; ++i) cells[i] = Cell(r.Ratio(Name(kFloorParts[i].name, data, size)));
      if (cells[0].empty() && cells[1].empty() && cells[2].empty()) continue;
      std::printf("%-8s %-6s %16s %17s %15s\n", data.name, size.name, cells[0].c_str(),
                  cells[1].c_str(), cells[2].c_str());
    }
  }
}

double Fastest(const std::vector<double>& times) {
  return *std::min_element(times.begin(), times.end());
}

// Every benchmark keeps its best repetition; the largest size runs fewer of them.
benchmark::internal::Benchmark* Best(benchmark::internal::Benchmark* b, const Size& size) {
  if (size.repetitions > 0) b->Repetitions(size.repetitions)->MinTime(0.6);
  return b->ComputeStatistics("min", Fastest);
}

void Register() {
  for (const DataSet& data : kDataSets) {
    for (const Size& size : kSizes) {
      Best(
          benchmark::RegisterBenchmark(Name("strlen", data, size).c_str(), BM_Strlen, &data, &size),
          size);
      for (vq::SearchPath path : kVectorPaths) {
        const std::string scan = std::string("scan_") + vq::SearchPathName(path);
        Best(benchmark::RegisterBenchmark(Name(scan.c_str(), data, size).c_str(), BM_NulScan, &data,
                                          &size, path),
             size);
      }
      for (const Scenario& s : kScenarios) {
        auto* plugin = Best(benchmark::RegisterBenchmark(Name("plugin", data, size, s.name).c_str(),
                                                         BM_Plugin, &data, &size, &s),
                            size);
        if (s.scansWholeText) plugin->UseManualTime();
        if (!s.scansWholeText) continue;
        for (vq::SearchPath path : kVectorPaths) {
          Best(benchmark::RegisterBenchmark(
                   Name(vq::SearchPathName(path), data, size, s.name).c_str(), BM_Path, &data,
                   &size, &s, path),
               size)
              ->UseManualTime();
        }
        if (size.copying) {
          Best(benchmark::RegisterBenchmark(Name("copying", data, size, s.name).c_str(), BM_Copying,
                                            &data, &size, &s),
               size)
              ->UseManualTime();
        }
      }
      // A few dozen keys a run: up to 100 MB, where the text already streams from main memory.
      if (size.repetitions == 0) {
        for (const Route& route : kRoutes) {
          for (const RandomCase& random : kRandomCases) {
            Best(benchmark::RegisterBenchmark(Name(route.name, data, size, random.name).c_str(),
                                              BM_RandomKeys, &data, &size, &route, &random),
                 size)
                ->UseManualTime();
          }
        }
      }
      for (const FloorPart& part : kFloorParts) {
        Best(benchmark::RegisterBenchmark(Name(part.name, data, size).c_str(), BM_Floor, &data,
                                          &size, part.work),
             size)
            ->UseManualTime();
      }
      // The portable path is far slower; once per size is enough to show it, and the largest
      // size would take it seconds a call.
      if (size.repetitions > 0) continue;
      Best(benchmark::RegisterBenchmark(Name("scalar", data, size, kScenarios[0].name).c_str(),
                                        BM_Path, &data, &size, &kScenarios[0],
                                        vq::SearchPath::Scalar),
           size)
          ->UseManualTime();
    }
  }
}

// The processor (name, family and model from /proc/cpuinfo where there is one) and the caches
// the OS reports, so that every set of figures says where it was measured.
void PrintMachine() {
  std::string model = "unknown processor", family, number;
  std::ifstream cpuinfo("/proc/cpuinfo");
  const auto value = [](const std::string& line) { return line.substr(line.find(':') + 2); };
  for (std::string line; std::getline(cpuinfo, line) && !line.empty();) {
    if (line.rfind("model name", 0) == 0) model = value(line);
    if (line.rfind("cpu family", 0) == 0) family = value(line);
    if (line.rfind("model\t", 0) == 0) number = value(line);
  }
  if (!family.empty()) model += " (family " + family + ", model " + number + ")";
  std::printf("Processor: %s; the plug-in's path: %s\nCaches:", model.c_str(),
              vq::SearchPathName(vq::BestSearchPath()));
  const auto print = [](const char* name, long bytes) {
    if (bytes <= 0) return;
    const double kib = static_cast<double>(bytes) / 1024;
    std::printf(" %s %.0f %s", name, kib >= 1024 ? kib / 1024 : kib, kib >= 1024 ? "MiB" : "KiB");
  };
  // Google Benchmark reads the caches from sysfs; where a virtual machine has none there, the C
  // library's figures (from the processor itself) stand in.
  const auto& caches = benchmark::CPUInfo::Get().caches;
  for (const auto& cache : caches) {
    const std::string name = "L" + std::to_string(cache.level) + " " + cache.type;
    print(name.c_str(), cache.size);
  }
  if (caches.empty()) {
    print("L1 data", sysconf(_SC_LEVEL1_DCACHE_SIZE));
    print("L2", sysconf(_SC_LEVEL2_CACHE_SIZE));
    print("L3", sysconf(_SC_LEVEL3_CACHE_SIZE));
  }
  std::printf("\n\n");
  std::fflush(stdout);
}

}  // namespace

// Besides Google Benchmark's flags: --ratios=FILE writes the full scans' ratios to FILE.
int main(int argc, char** argv) {
  PrintMachine();
  Register();
  benchmark::Initialize(&argc, argv);
  const char* ratiosFile = nullptr;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "--ratios=", 9) == 0) {
      ratiosFile = argv[i] + 9;
    } else {
      std::fprintf(stderr, "vq_bench: unknown argument %s\n", argv[i]);
      return 2;
    }
  }
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintFloors(reporter);
  PrintRatios(reporter);
  PrintRandomKeys(reporter);
  PrintFloor(reporter);
  if (ratiosFile != nullptr) WriteRatios(reporter, ratiosFile);
  benchmark::Shutdown();
  return 0;
}
