#include "tools/vq-host/check.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string_view>
#include <unordered_map>

#include "lookup/lookup_record_field.h"
#include "tools/vq-host/commands.h"
#include "tools/vq-host/console.h"
#include "tools/vq-host/item.h"
#include "tools/vq-host/lookup_keys.h"
#include "tools/vq-host/record_lines.h"
#include "tools/vq-host/rename_data_file.h"
#include "tools/vq-host/work_pool.h"

namespace vqhost {
namespace {

// The fields the getters read are the plug-in's own field numbers (a header of constants: the
// tool still links nothing of the plug-in's).
constexpr std::size_t kFieldsNeeded = vq::FieldCountry + 1;
constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);

// The distinct keys of the records, and for each record the index of its key (kNoKey for a
// record too short to check or without a key). A key is looked up once, however many records
// hold it: the plug-in's answer depends only on the key.
struct KeyTable {
  std::vector<std::string> keys;
  std::vector<std::size_t> keyOf;
};

KeyTable CollectKeys(const RecordLines& lines, std::size_t keyField) {
  KeyTable table;
  std::unordered_map<std::string_view, std::size_t> seen;
  seen.reserve(lines.records.size());  // growing by rehashing made this superlinear
  for (const RecordLine& r : lines.records) {
    std::size_t index = kNoKey;
    if (r.fields.size() >= kFieldsNeeded && r.fields.size() > keyField &&
        !r.fields[keyField].empty()) {
      const auto [it, inserted] = seen.emplace(r.fields[keyField], table.keys.size());
      if (inserted) table.keys.emplace_back(r.fields[keyField]);
      index = it->second;
    }
    table.keyOf.push_back(index);
  }
  return table;
}

// Title, maker, version and country: what tells records apart in the report.
using Answers = std::array<std::string_view, 4>;

struct AnswersHash {
  std::size_t operator()(const Answers& answers) const noexcept {
    std::size_t hash = 0;
    for (std::string_view field : answers) {
      hash = hash * 31 + std::hash<std::string_view>{}(field);
    }
    return hash;
  }
};

Answers OwnAnswers(const RecordLine& r) {
  return {r.fields[vq::FieldTitle], r.fields[vq::FieldMaker], r.fields[vq::FieldVersion],
          r.fields[vq::FieldCountry]};
}

// What a record adds to the report: the count it falls under, and a line unless it is fine.
struct Finding {
  std::size_t CheckReport::*tally = &CheckReport::fine;
  std::string message;
};

// What the plug-in's answers for the record's key say about the record.
class Judge {
 public:
  Judge(const RecordLines& lines, const CheckSettings& settings) : settings_(settings) {
    // Where each distinct set of answers first stands, to name the line a key resolves to.
    firstLine_.reserve(lines.records.size());
    for (const RecordLine& r : lines.records) {
      if (r.fields.size() >= kFieldsNeeded) firstLine_.emplace(OwnAnswers(r), r.lineNumber);
    }
  }

  Finding Of(const RecordLine& r, const Item* item) const {
    const std::string where = "line " + std::to_string(r.lineNumber) + ": ";
    const std::size_t keyField = settings_.keyField;
    if (r.fields.size() < kFieldsNeeded || r.fields.size() <= keyField) {
      return {&CheckReport::tooShort, where + "only " + std::to_string(r.fields.size()) +
                                          " fields; the getters need " +
                                          std::to_string(std::max(kFieldsNeeded, keyField + 1))};
    }
    if (item == nullptr) {
      return {&CheckReport::fail,
              where + "field " + std::to_string(keyField) + " is empty: no key to look up"};
    }
    const std::string what = where + "key " + Show(item->key, settings_.raw) + ": ";
    for (const auto& [name, answer] :
         {std::pair{"title", &item->title}, std::pair{"maker", &item->maker},
          std::pair{"version", &item->version}, std::pair{"country", &item->country}}) {
      if (!answer->ok()) return {&CheckReport::fail, what + name + ": " + ResultName(answer->code)};
    }
    const Answers got{item->title.bytes, item->maker.bytes, item->version.bytes,
                      item->country.bytes};
    if (got != OwnAnswers(r)) {
      const auto other = firstLine_.find(got);
      return {&CheckReport::elsewhere,
              what + "resolves to " +
                  (other == firstLine_.end() ? std::string("another record")
                                             : "line " + std::to_string(other->second)) +
                  " (title " + Show(item->title.bytes, settings_.raw) + ")"};
    }
    if (item->year < 0) {
      return {&CheckReport::year, what + "year \"" +
                                      Show(std::string(r.fields[vq::FieldYear]), settings_.raw) +
                                      "\" rejected: " + ResultName(item->year)};
    }
    return {};
  }

 private:
  const CheckSettings& settings_;
  std::unordered_map<Answers, std::size_t, AnswersHash> firstLine_;
};

}  // namespace

CheckReport CheckRenameData(const PluginLibrary& plugin, const std::string& data,
                            const CheckSettings& settings) {
  const RecordLines lines = SplitRecordLines(data);
  const KeyTable keys = CollectKeys(lines, settings.keyField);
  // A record's own key stands in its line as a whole field, so every key takes the index.
  LookupSettings lookup;
  lookup.kind = settings.kind;
  lookup.exhaustive = settings.exhaustive;
  lookup.threads = settings.threads;
  lookup.progress = settings.progress;
  lookup.label = "checking keys";
  const std::vector<Item> items = LookUpDistinctKeys(plugin, data, lines, keys.keys, lookup);

  const Judge judge(lines, settings);
  CheckReport report;
  report.records = lines.records.size();
  for (std::size_t i = 0; i < lines.records.size(); ++i) {
    const std::size_t key = keys.keyOf[i];
    Finding finding = judge.Of(lines.records[i], key == kNoKey ? nullptr : &items[key]);
    ++(report.*finding.tally);
    if (finding.tally != &CheckReport::fine) report.findings.push_back(std::move(finding.message));
  }
  return report;
}

void PrintCheckReport(const CheckReport& report, std::ostream& out) {
  for (const std::string& finding : report.findings) out << finding << '\n';
  out << report.records << " records: " << report.fine << " fine, " << report.elsewhere
      << " resolve to another record, " << report.fail << " fail, " << report.year
      << " with a rejected year, " << report.tooShort << " too short\n";
}

int RunCheck(const PluginLibrary& plugin, const Options& options, std::ostream& out) {
  const std::optional<std::string> data = ReadRenameData(options.dataPath);
  if (!data) return kUsageError;
  CheckSettings settings;
  settings.keyField = static_cast<std::size_t>(options.keyField);
  settings.kind = options.kind;
  settings.exhaustive = options.exhaustive;
  settings.raw = options.raw;
  settings.threads = CoreCount();
  settings.progress = StandardErrorIsTerminal() && data->size() >= (1u << 20);
  const CheckReport report = CheckRenameData(plugin, *data, settings);
  PrintCheckReport(report, out);
  return report.findings.empty() ? 0 : 1;
}

}  // namespace vqhost
