// Lookup speed against two yardsticks measured in the same run: strlen over the same text (the
// floor: reading the text once), and the copying algorithm (two copies of the text, fold one,
// substring searches), written here as the baseline.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/rename_data.h"
#include "lookup/key_search.h"
#include "lookup/lookup_record_field.h"
#include "plugin/plugin_api.h"

namespace {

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

const std::string& Text(std::size_t megabytes) {
  static std::map<std::size_t, std::string> texts;
  auto [it, inserted] = texts.try_emplace(megabytes);
  if (inserted) it->second = vqbench::MakeRenameData(megabytes << 20);
  return it->second;
}

void BM_Plugin(benchmark::State& state, std::size_t mb, const Scenario* s) {
  const std::string& text = Text(mb);
  char out[256];
  for (auto _ : state) {
    char* buffer = out;
    benchmark::DoNotOptimize(GetTitle(text.c_str(), s->key, 0, buffer, sizeof out));
    benchmark::ClobberMemory();
  }
}

// One search path on its own, so the layers can be compared with each other.
void BM_Path(benchmark::State& state, std::size_t mb, vq::SearchPath path) {
  const std::string& text = Text(mb);
  if (!vq::SearchPathUsable(path)) {
    state.SkipWithError("path not usable on this machine");
    return;
  }
  char out[256];
  for (auto _ : state) {
    char* buffer = out;
    benchmark::DoNotOptimize(vq::LookupRecordFieldOn(path, text.c_str(), vqbench::kAbsentKey, 0,
                                                     buffer, sizeof out, vq::FieldTitle));
    benchmark::ClobberMemory();
  }
}

void BM_Copying(benchmark::State& state, std::size_t mb, const Scenario* s) {
  const std::string& text = Text(mb);
  char out[256];
  for (auto _ : state) {
    char* buffer = out;
    benchmark::DoNotOptimize(CopyingLookup(text.c_str(), s->key, 0, buffer, sizeof out, 1));
    benchmark::ClobberMemory();
  }
}

void BM_Strlen(benchmark::State& state, std::size_t mb) {
  const std::string& text = Text(mb);
  const char* volatile p = text.c_str();
  for (auto _ : state) benchmark::DoNotOptimize(std::strlen(p));
}

// Collects each run's time per iteration so the ratios can be printed after the run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Iteration) {
        seconds_[run.benchmark_name()] =
            run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      }
    }
  }
  double Seconds(const std::string& name) const {
    auto it = seconds_.find(name);
    return it == seconds_.end() ? 0 : it->second;
  }

 private:
  std::map<std::string, double> seconds_;
};

void PrintRatios(const RatioReporter& r) {
  std::printf("\n%-20s %5s %12s %12s %12s %10s %10s\n", "case", "MB", "plugin", "strlen", "copying",
              "/strlen", "copying/x");
  for (std::size_t mb : {1, 10}) {
    const double floor = r.Seconds("strlen/" + std::to_string(mb) + "MB");
    for (const Scenario& s : kScenarios) {
      const std::string suffix = std::string(s.name) + "/" + std::to_string(mb) + "MB";
      const double plugin = r.Seconds("plugin/" + suffix);
      const double copying = r.Seconds("copying/" + suffix);
      std::printf("%-20s %5zu %10.3fus %10.1fus %10.1fus %10.3f %10.0f\n", s.name, mb, plugin * 1e6,
                  floor * 1e6, copying * 1e6, plugin / floor, copying / plugin);
    }
  }
  const double first1 = r.Seconds("plugin/first_framed/1MB");
  const double first10 = r.Seconds("plugin/first_framed/10MB");
  std::printf("first_framed 10MB/1MB: %.2f\n", first10 / first1);
}

}  // namespace

int main(int argc, char** argv) {
  for (std::size_t mb : {1, 10}) {
    const std::string size = "/" + std::to_string(mb) + "MB";
    benchmark::RegisterBenchmark(("strlen" + size).c_str(), BM_Strlen, mb);
    for (const Scenario& s : kScenarios) {
      benchmark::RegisterBenchmark(("plugin/" + std::string(s.name) + size).c_str(), BM_Plugin, mb,
                                   &s);
      benchmark::RegisterBenchmark(("copying/" + std::string(s.name) + size).c_str(), BM_Copying,
                                   mb, &s);
    }
  }
  for (vq::SearchPath path : vq::kAllSearchPaths) {
    benchmark::RegisterBenchmark(
        ("path/absent/" + std::string(vq::SearchPathName(path)) + "/10MB").c_str(), BM_Path,
        std::size_t{10}, path);
  }
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter);
  benchmark::Shutdown();
  return 0;
}
