#include "tools/vq-host/check.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <optional>
#include <ostream>
#include <string_view>
#include <unordered_map>

#include "lookup/lookup_record_field.h"
#include "lookup/year.h"
#include "plugin/result_codes.h"
#include "tools/vq-host/commands.h"
#include "tools/vq-host/console.h"
#include "tools/vq-host/file_form.h"
#include "tools/vq-host/item.h"
#include "tools/vq-host/lookup_keys.h"
#include "tools/vq-host/messages.h"
#include "tools/vq-host/record_lines.h"
#include "tools/vq-host/record_shapes.h"
#include "tools/vq-host/rename_data_file.h"
#include "tools/vq-host/terminal_text.h"
#include "tools/vq-host/winning_line.h"
#include "tools/vq-host/work_pool.h"

namespace vqhost {
namespace {

// The fields the getters read are the plug-in's own field numbers (a header of constants: the
// tool still links nothing of the plug-in's).
constexpr std::size_t kFieldsNeeded = vq::FieldCountry + 1;
constexpr std::size_t kNoKey = static_cast<std::size_t>(-1);
// GetYear reads its number from at most the first 254 bytes of the field (docs/interface.md).
constexpr std::size_t kYearBytesRead = 254;
// The columns a report line may take: a line that fills the 80th of a console leaves an empty
// line after it.
constexpr std::size_t kReportColumns = 79;

// A line of nothing but spaces and tabs: it looks empty in an editor, but it is not. The
// full-width space that Japanese input gives counts too: Shift_JIS's 81 40, or E3 80 80 in a
// file that is UTF-8 text. The line is read a whole character at a time from its start, so the
// trail byte of another character (81 in "＝" 81 81) is never taken for the start of a space.
bool OnlySpaces(const RecordLine& r, bool utf8Text) {
  if (r.fields.size() != 1 || r.fields.front().empty()) return false;
  const std::string_view wide = utf8Text ? "\xE3\x80\x80" : "\x81\x40";
  for (std::string_view rest = r.fields.front(); !rest.empty();) {
    if (rest.front() == ' ' || rest.front() == '\t') {
      rest.remove_prefix(1);
    } else if (rest.starts_with(wide)) {
      rest.remove_prefix(wide.size());
    } else {
      return false;
    }
  }
  return true;
}

// The leading number of a year field as the plug-in reads it (lookup/year.h): white space
// skipped, one sign, then digits, within the bytes it reads. Written as a number ("-01" is -1,
// "-0" is 0); nothing when no digit follows the sign, which the plug-in reads as 0.
std::optional<std::string> LeadingNumber(std::string_view year) {
  year = year.substr(0, std::min(year.size(), kYearBytesRead));
  std::size_t at = year.find_first_not_of(" \t\n\v\f\r");
  if (at == std::string_view::npos) return std::nullopt;
  const bool negative = year[at] == '-';
  if (year[at] == '+' || year[at] == '-') ++at;
  const std::size_t end = std::min(year.find_first_not_of("0123456789", at), year.size());
  if (end == at) return std::nullopt;
  std::string_view digits = year.substr(at, end - at);
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return (negative && digits != "0" ? "-" : "") + std::string(digits);
}

// Whether a number written as LeadingNumber writes it lies in the years the plug-in accepts.
bool AcceptedYear(const std::string& number) {
  if (number.front() == '-' || number.size() > 4) return false;
  int year = 0;
  for (const char digit : number) year = year * 10 + (digit - '0');
  return year >= vq::kEarliestYear && year <= vq::kLatestYear;
}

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
  ReportLine line;
};

// The line of the file, and the record's key where it has one: where a report line is.
std::string Where(Language language, const RecordLine& r, std::string_view key, bool raw) {
  if (key.empty()) return Say(language, text::kLine, {std::to_string(r.lineNumber)});
  return Say(language, text::kLineAndKey,
             {std::to_string(r.lineNumber), Show(std::string(key), raw)});
}

// The key of a record, from its key field; empty where it has none.
std::string_view KeyOf(const RecordLine& r, std::size_t keyField) {
  return r.fields.size() > keyField ? r.fields[keyField] : std::string_view();
}

// How a key stands in a line, in words.
std::string StandingWords(Standing standing, std::string_view key, int kind, Language language) {
  switch (standing) {
    case Standing::BetweenCommas:
      return Say(language, text::kBetweenCommas);
    case Standing::PaddedBetweenCommas:
      return Say(language, text::kPaddedBetweenCommas, {PaddedKey(key, kind)});
    case Standing::LineStart:
      return Say(language, text::kAtLineStart);
    case Standing::LineEnd:
      break;
  }
  return Say(language, text::kAtLineEnd);
}

// How a key stands alike in two lines (of one rank), in words.
std::string AlikeWords(Standing there, Standing here, std::string_view key, int kind,
                       Language language) {
  // Of one rank, two ways differ only as a line's start and its end.
  if (there == here) return StandingWords(there, key, kind, language);
  return Say(language, text::kAtLineEdge);
}

// What the plug-in's answers for the record's key say about the record.
class Judge {
 public:
  // `winners`: for each distinct key, the line where the plug-in's match stands (winning_line.h),
  // where the report needs it.
  Judge(const RecordLines& lines, const CheckSettings& settings,
        std::vector<std::optional<Winner>> winners)
      : lines_(lines), settings_(settings), winners_(std::move(winners)) {
    // Where each distinct set of answers first stands, to name the line a key resolves to.
    firstLine_.reserve(lines.records.size());
    for (const RecordLine& r : lines.records) {
      if (r.fields.size() >= kFieldsNeeded) firstLine_.emplace(OwnAnswers(r), r.lineNumber);
    }
  }

  // `item`: the plug-in's answers for the record's key (the key numbered `key`), or null.
  Finding Of(const RecordLine& r, const Item* item, std::size_t key) const {
    // The line's words are made only for a record that is reported: most records are fine.
    const Language language = settings_.language;
    const std::size_t keyField = settings_.keyField;
    const auto at = [&](std::string_view shownKey, const std::string& sentence) {
      return ReportLine{Where(language, r, shownKey, settings_.raw),
                        EndSentence(language, sentence)};
    };
    if (OnlySpaces(r, settings_.utf8Text)) {
      return {&CheckReport::tooShort, at({}, Say(language, text::kSpacesOnly))};
    }
    // A short record's key, where a comma marks off its key field: a line without one has none.
    if (r.fields.size() < kFieldsNeeded) {
      return {&CheckReport::tooShort,
              at(r.fields.size() > 1 ? KeyOf(r, keyField) : std::string_view(),
                 Say(language, text::kTooShort,
                     {std::to_string(r.fields.size()), std::to_string(kFieldsNeeded)}))};
    }
    if (r.fields.size() <= keyField) {
      return {&CheckReport::tooShort,
              at({}, Say(language, text::kNoKeyField,
                         {std::to_string(r.fields.size()), std::to_string(keyField)}))};
    }
    if (item == nullptr) {
      return {&CheckReport::fail,
              at({}, Say(language, text::kEmptyKey, {std::to_string(keyField)}))};
    }
    const auto atKey = [&](const std::string& sentence) { return at(item->key, sentence); };
    for (const auto& [name, answer] :
         {std::pair{&text::kTitle, &item->title}, std::pair{&text::kMaker, &item->maker},
          std::pair{&text::kVersion, &item->version}, std::pair{&text::kCountry, &item->country}}) {
      if (answer->ok()) continue;
      // The record's own line has every field the getters read, so a record found without one
      // is another record: named by its title, which comes first, unless that is what it lacks.
      if (answer->code == vq::ResultNoField) {
        return {&CheckReport::elsewhere,
                atKey(item->title.ok()
                          ? Say(language, text::kFindsAnotherLacking,
                                {Show(item->title.bytes, settings_.raw), Say(language, *name)})
                          : Say(language, text::kFindsAnotherUntitled, {Say(language, *name)}))};
      }
      return {&CheckReport::fail,
              atKey(answer->code == vq::ResultNoRecord
                        ? Say(language, text::kFindsNoRecord)
                        : Say(language, text::kGetterFails,
                              {Say(language, *name), ResultText(answer->code, language)}))};
    }
    const Answers got = AnswersOf(*item);
    if (got != OwnAnswers(r)) {
      return {&CheckReport::elsewhere, atKey(FindsAnother(r, *item, key))};
    }
    if (item->year < 0) {
      return {&CheckReport::year, atKey(YearRejected(r.fields[vq::FieldYear], item->year))};
    }
    return {};
  }

 private:
  static Answers AnswersOf(const Item& item) {
    return {item.title.bytes, item.maker.bytes, item.version.bytes, item.country.bytes};
  }

  // The key finds a record with other answers: which line that is, and why it wins, where the
  // line read from the text (winning_line.h) holds the very answers the plug-in gave; else the
  // first line that holds those answers, or no line at all.
  std::string FindsAnother(const RecordLine& r, const Item& item, std::size_t key) const {
    const Language language = settings_.language;
    const int kind = settings_.kind;
    const std::string title = Show(item.title.bytes, settings_.raw);
    const std::optional<Winner>& winner = winners_[key];
    const RecordLine* w = winner ? &lines_.records[winner->record] : nullptr;
    if (w != nullptr && w->fields.size() >= kFieldsNeeded && OwnAnswers(*w) == AnswersOf(item)) {
      const std::string line = std::to_string(w->lineNumber);
      const std::optional<Standing> here = BestStanding(r.fields, item.key, kind);
      const Standing there = winner->standing;
      // The same key in the key field of both lines: a duplicate.
      const bool duplicate = SameKey(KeyOf(*w, settings_.keyField), item.key);
      if (here && RanksAbove(there, *here)) {
        return Say(language, duplicate ? text::kSameKeyWinsOver : text::kFindsWinsOver,
                   {line, title, StandingWords(there, item.key, kind, language),
                    StandingWords(*here, item.key, kind, language)});
      }
      if (here && !RanksAbove(*here, there) && w->lineNumber < r.lineNumber) {
        return Say(language, duplicate ? text::kSameKeyComesFirst : text::kFindsComesFirst,
                   {line, title, AlikeWords(there, *here, item.key, kind, language)});
      }
    }
    const auto other = firstLine_.find(AnswersOf(item));
    return other == firstLine_.end()
               ? Say(language, text::kFindsAnother, {title})
               : Say(language, text::kFindsLine, {std::to_string(other->second), title});
  }

  // Why the year is rejected: it is empty; it holds full-width digits; it is a year in double
  // quotes; its leading number is out of range, or there is none (read as 0); it is -1, "no year".
  // Where the plug-in's code and the number read disagree, the code alone is named.
  std::string YearRejected(std::string_view year, int code) const {
    const Language language = settings_.language;
    if (year.empty()) return Say(language, text::kYearEmpty);
    const std::string shown = Show(std::string(year), settings_.raw);
    const std::string earliest = std::to_string(vq::kEarliestYear);
    const std::string latest = std::to_string(vq::kLatestYear);
    if (const std::optional<std::string> half = HalfWidthYear(year, settings_.utf8Text)) {
      return AcceptedYear(*half)
                 ? Say(language, text::kYearFullWidth, {shown, *half})
                 : Say(language, text::kYearFullWidthOutside, {shown, *half, earliest, latest});
    }
    const std::optional<std::string> number = LeadingNumber(year);
    if (code == vq::ResultYearOutOfRange && !number && year.size() > 2 && year.front() == '"' &&
        year.back() == '"') {
      const std::optional<std::string> inside = LeadingNumber(year.substr(1, year.size() - 2));
      if (inside && AcceptedYear(*inside)) return Say(language, text::kYearQuoted, {shown});
    }
    if (code == vq::ResultYearOutOfRange && !number) {
      return Say(language, text::kYearNoNumber, {shown});
    }
    if (code == vq::ResultYearOutOfRange && !AcceptedYear(*number)) {
      return *number == year
                 ? Say(language, text::kYearOutside, {shown, earliest, latest})
                 : Say(language, text::kYearReadsOutside, {shown, *number, earliest, latest});
    }
    if (code == vq::ResultNoField && number == "-1") {
      return Say(language, year == "-1" ? text::kYearMeansNone : text::kYearReadsNone, {shown});
    }
    return Say(language, text::kYearRejected, {shown, YearResultText(code, language)});
  }

  const RecordLines& lines_;
  const CheckSettings& settings_;
  std::vector<std::optional<Winner>> winners_;
  std::unordered_map<Answers, std::size_t, AnswersHash> firstLine_;
};

}  // namespace

CheckReport CheckRenameData(const PluginLibrary& plugin, const std::string& data,
                            const CheckSettings& settings) {
  return CheckRenameData(plugin, data, SplitRecordLines(data), settings);
}

CheckReport CheckRenameData(const PluginLibrary& plugin, const std::string& data,
                            const RecordLines& lines, const CheckSettings& settings) {
  const KeyTable keys = CollectKeys(lines, settings.keyField);
  // A record's own key stands in its line as a whole field, so every key takes the index.
  LookupSettings lookup;
  lookup.kind = settings.kind;
  lookup.exhaustive = settings.exhaustive;
  lookup.threads = settings.threads;
  lookup.progress = settings.progress;
  lookup.label = &text::kCheckingKeys;
  lookup.language = settings.language;
  const std::vector<Item> items = LookUpDistinctKeys(plugin, data, lines, keys.keys, lookup);

  const Language language = settings.language;
  CheckReport report;
  // Line 1 holding a record rather than the header: the plug-in never reads it.
  const std::string_view header = std::string_view(data).substr(0, lines.headerEnd);
  std::vector<std::string_view> headerFields;
  {
    std::string_view line = header.substr(0, header.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    for (std::size_t start = 0;;) {
      const std::size_t comma = line.find(',', start);
      headerFields.push_back(line.substr(start, comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  if (HeaderLooksLikeRecord(headerFields, lines, settings.keyField)) {
    ++report.records;
    ++report.fail;
    const std::string key = Show(std::string(headerFields[settings.keyField]), settings.raw);
    report.findings.push_back({Say(language, text::kLineAndKey, {"1", key}),
                               EndSentence(language, Say(language, text::kHeaderIsRecord))});
  }

  // The keys the report must say more of: those that find a record other than their own.
  std::vector<bool> findsOther(keys.keys.size(), false);
  for (std::size_t i = 0; i < lines.records.size(); ++i) {
    const std::size_t key = keys.keyOf[i];
    if (key == kNoKey) continue;
    const Item& item = items[key];
    if (item.title.ok() && item.maker.ok() && item.version.ok() && item.country.ok() &&
        Answers{item.title.bytes, item.maker.bytes, item.version.bytes, item.country.bytes} !=
            OwnAnswers(lines.records[i])) {
      findsOther[key] = true;
    }
  }
  std::vector<std::string> needed;
  for (std::size_t k = 0; k < keys.keys.size(); ++k) {
    if (findsOther[k]) needed.push_back(keys.keys[k]);
  }
  std::vector<std::optional<Winner>> winners(keys.keys.size());
  if (!needed.empty()) {
    std::vector<std::optional<Winner>> found = WinningLines(data, lines, needed, settings.kind);
    for (std::size_t k = 0, n = 0; k < keys.keys.size(); ++k) {
      if (findsOther[k]) winners[k] = found[n++];
    }
  }

  // An empty line is no record (record_lines.h): neither judged nor counted. A line with a comma
  // in double quotes, before a field that the plug-in or the key field reads, is said once for
  // all, at the first.
  const Judge judge(lines, settings, std::move(winners));
  const std::size_t lastRead = std::max(kFieldsNeeded - 1, settings.keyField);
  std::optional<std::size_t> quotedAt;
  const bool anyQuote = data.find('"') != std::string::npos;
  for (std::size_t i = 0; i < lines.records.size(); ++i) {
    const RecordLine& r = lines.records[i];
    if (r.empty()) continue;
    ++report.records;
    // The line without its line end: from its first field to the end of its last.
    const std::string_view last = r.fields.back();
    const std::string_view line(
        data.data() + r.begin,
        static_cast<std::size_t>(last.data() + last.size() - (data.data() + r.begin)));
    if (anyQuote && line.find('"') != std::string_view::npos) {
      if (const auto quoted = QuotedCommaField(line); quoted && quoted->field <= lastRead) {
        ++report.quoted;
        if (!quotedAt) {
          quotedAt = report.findings.size();
          report.findings.push_back({Where(language, r, {}, settings.raw),
                                     Show(std::string(quoted->text), settings.raw)});
        }
        continue;
      }
    }
    const std::size_t key = keys.keyOf[i];
    Finding finding = judge.Of(r, key == kNoKey ? nullptr : &items[key], key);
    ++(report.*finding.tally);
    if (finding.tally != &CheckReport::fine) report.findings.push_back(std::move(finding.line));
  }
  if (quotedAt) {
    ReportLine& line = report.findings[*quotedAt];
    line.what = EndSentence(
        language, Say(language, text::kQuotedComma, {line.what, std::to_string(report.quoted)}));
  }
  return report;
}

std::size_t MostFields(const RecordLines& lines) {
  std::size_t most = 0;
  for (const RecordLine& r : lines.records) most = std::max(most, r.fields.size());
  return most;
}

std::vector<std::string> LaidOut(const ReportLine& line) {
  std::string whole = line.Text();
  if (DisplayWidth(whole) <= kReportColumns) return {std::move(whole)};
  std::string where = line.where;
  while (!where.empty() && where.back() == ' ') where.pop_back();
  std::vector<std::string> lines = WrapToWidth(where, kReportColumns);
  for (const std::string& part : WrapToWidth(line.what, kReportColumns - 2)) {
    lines.push_back("  " + part);
  }
  return lines;
}

void PrintCheckReport(const CheckReport& report, Language language, std::ostream& out,
                      bool findingsToo) {
  const auto print = [&out](const ReportLine& line) {
    for (const std::string& part : LaidOut(line)) out << part << '\n';
  };
  for (const ReportLine& warning : report.warnings) print(warning);
  if (findingsToo) {
    for (const ReportLine& finding : report.findings) print(finding);
  }
  // One count a line, so that the summary fits an 80-column console in either language; the
  // count of lines with a comma in double quotes and that of the warnings only where there are
  // any.
  const auto count = [language](const Message& message, std::size_t n) {
    return Say(language, message, {std::to_string(n)});
  };
  out << Say(language, text::kSummary, {count(text::kRecords, report.records)}) << '\n';
  for (const auto& [message, n] :
       {std::pair{&text::kFine, report.fine}, std::pair{&text::kFail, report.fail},
        std::pair{&text::kElsewhere, report.elsewhere}, std::pair{&text::kYear, report.year},
        std::pair{&text::kShort, report.tooShort}, std::pair{&text::kQuoted, report.quoted}}) {
    if (message != &text::kQuoted || n != 0) out << "  " << count(*message, n) << '\n';
  }
  if (!report.warnings.empty()) out << count(text::kWarnings, report.warnings.size()) << '\n';
}

int RunCheck(const PluginLibrary& plugin, const Options& options, std::ostream& out) {
  const Language language = options.language;
  const std::optional<RenameData> data = LoadRenameData(options.dataPath, language);
  if (!data) return kUsageError;
  CheckSettings settings;
  settings.keyField = static_cast<std::size_t>(options.keyField);
  settings.kind = options.kind;
  settings.exhaustive = options.exhaustive;
  settings.raw = options.raw;
  settings.utf8Text = data->caution == Caution::Utf8Text;
  settings.language = language;
  settings.threads = CoreCount();
  settings.progress = StandardErrorIsTerminal() && data->bytes.size() >= (1u << 20);
  const RecordLines lines = SplitRecordLines(data->bytes);
  // A key field that no record reaches is a mistake in the option, not in every record.
  if (const std::size_t most = MostFields(lines); settings.keyField >= most) {
    const std::string field = std::to_string(settings.keyField);
    Complain(language, (most == 1 ? Say(language, text::kKeyFieldBeyondOne, {field})
                                  : Say(language, text::kKeyFieldBeyond,
                                        {field, std::to_string(most), std::to_string(most - 1)})) +
                           Say(language, text::kTryHelp));
    return kUsageError;
  }
  CheckReport report = CheckRenameData(plugin, data->bytes, lines, settings);
  for (std::string& warning :
       RunWarnings(data->caution, Say(language, text::kThisFile), options.kind, language)) {
    report.warnings.push_back({Say(language, text::kWarning), std::move(warning)});
  }
  // With a kind above 32 the plug-in searches for nothing: its warning says why every record is
  // not found, and a line for each would only bury it. The summary still counts them.
  PrintCheckReport(report, language, out, options.kind <= kHighestSearchedKind);
  return report.FoundAnything() ? 1 : 0;
}

}  // namespace vqhost
