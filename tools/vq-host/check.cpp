#include "tools/vq-host/check.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <new>
#include <optional>
#include <ostream>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "lookup/lookup_record_field.h"
#include "lookup/year.h"
#include "plugin/result_codes.h"
#include "tools/vq-host/candidate_index.h"
#include "tools/vq-host/commands.h"
#include "tools/vq-host/console.h"
#include "tools/vq-host/file_form.h"
#include "tools/vq-host/index_set.h"
#include "tools/vq-host/item.h"
#include "tools/vq-host/lookup_keys.h"
#include "tools/vq-host/messages.h"
#include "tools/vq-host/record_lines.h"
#include "tools/vq-host/record_shapes.h"
#include "tools/vq-host/rename_data_file.h"
#include "tools/vq-host/shift_jis.h"
#include "tools/vq-host/terminal_text.h"
#include "tools/vq-host/winning_line.h"
#include "tools/vq-host/work_pool.h"

namespace vqhost {
namespace {

// The fields the getters read are the plug-in's own field numbers (a header of constants: the
// tool still links nothing of the plug-in's).
constexpr std::size_t kFieldsNeeded = vq::FieldCountry + 1;
constexpr std::uint32_t kNoKey = static_cast<std::uint32_t>(-1);
// GetYear reads its number from at most the first 254 bytes of the field (docs/interface.md).
constexpr std::size_t kYearBytesRead = 254;
// The columns a report line may take: a line that fills the 80th of a console leaves an empty
// line after it.
constexpr std::size_t kReportColumns = 79;

// A line of nothing but spaces and tabs: it looks empty in an editor, but it is not. The
// full-width space that Japanese input gives counts too: Shift_JIS's 81 40, or E3 80 80 in a
// file that is UTF-8 text. The line is read a whole character at a time from its start, so the
// trail byte of another character (81 in "＝" 81 81) is never taken for the start of a space.
bool OnlySpaces(const std::vector<std::string_view>& fields, bool utf8Text) {
  if (fields.size() != 1 || fields.front().empty()) return false;
  std::string_view rest = fields.front();
  while (const std::size_t blank = BlankAt(rest, utf8Text)) rest.remove_prefix(blank);
  return rest.empty();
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

// Whether a number written as LeadingNumber writes it is -1, which the plug-in reads as "no year".
bool MeansNoYear(const std::string& number) {
  return number == "-1";
}

// The sentence for a year whose fault is full-width characters, `half` as HalfWidthYear reads it:
// full-width digits, or only full-width spaces before half-width ones; and what the number would
// be without that fault ("no year", out of range, or the one to type). `shown` is the year as the
// report shows it.
std::string FullWidthYearSentence(const HalfWidthNumber& half, const std::string& shown,
                                  Language language) {
  const std::string earliest = std::to_string(vq::kEarliestYear);
  const std::string latest = std::to_string(vq::kLatestYear);
  const std::string spaces = std::to_string(half.fullWidthSpaces);
  const bool accepted = AcceptedYear(half.number);
  if (MeansNoYear(half.number)) {
    return half.fullWidthDigits ? Say(language, text::kYearFullWidthNone, {shown})
                                : Say(language, text::kYearFullWidthSpaceNone, {shown, spaces});
  }
  if (half.fullWidthDigits) {
    return accepted
               ? Say(language, text::kYearFullWidth, {shown, half.number})
               : Say(language, text::kYearFullWidthOutside, {shown, half.number, earliest, latest});
  }
  return accepted ? Say(language, text::kYearFullWidthSpace, {shown, half.number, spaces})
                  : Say(language, text::kYearFullWidthSpaceOutside,
                        {shown, half.number, earliest, latest, spaces});
}

// The sentence for a year in double quotes, `held` what the quotes hold: the quotes, and what
// the year would be without them (full-width digits to type in half-width, "no year", out of
// range, or fine). Nothing where the quotes hold no number, which is told as a year without one.
std::optional<std::string> QuotedYearSentence(std::string_view held, const std::string& shown,
                                              bool utf8Text, Language language) {
  const std::optional<HalfWidthNumber> half = HalfWidthYear(held, utf8Text);
  if (half && half->fullWidthDigits && AcceptedYear(half->number)) {
    return Say(language, text::kYearQuotedFullWidth, {shown, half->number});
  }
  const std::optional<std::string> inside = LeadingNumber(held);
  if (!inside) return std::nullopt;
  if (MeansNoYear(*inside)) return Say(language, text::kYearQuotedNone, {shown});
  return AcceptedYear(*inside) ? Say(language, text::kYearQuoted, {shown})
                               : Say(language, text::kYearQuotedOutside,
                                     {shown, *inside, std::to_string(vq::kEarliestYear),
                                      std::to_string(vq::kLatestYear)});
}

// The distinct keys of the records, the first record that holds each, and for each record the
// index of its key (kNoKey for a record too short to check or without a key). A key is looked up
// once, however many records hold it: the plug-in's answer depends only on the key.
struct KeyTable {
  std::vector<std::string_view> keys;  // views into the data
  std::vector<std::uint32_t> firstRecord;
  std::vector<std::uint32_t> keyOf;
};

KeyTable CollectKeys(std::string_view text, const RecordLines& lines, std::size_t keyField) {
  KeyTable table;
  table.keyOf.reserve(lines.size());
  IndexSet seen(lines.size());
  for (std::size_t r = 0; r < lines.size(); ++r) {
    std::size_t fields = 0;
    std::string_view key;
    ForEachField(LineContent(text, lines[r]), [&](std::string_view field) {
      if (fields++ == keyField) key = field;
    });
    std::uint32_t index = kNoKey;
    if (fields >= kFieldsNeeded && fields > keyField && !key.empty()) {
      const auto next = static_cast<std::uint32_t>(table.keys.size());
      index = seen.FindOrAdd(std::hash<std::string_view>{}(key), next,
                             [&](std::uint32_t held) { return table.keys[held] == key; });
      if (index == next) {
        table.keys.push_back(key);
        table.firstRecord.push_back(static_cast<std::uint32_t>(r));
      }
    }
    table.keyOf.push_back(index);
  }
  return table;
}

// Title, maker, version and country: what tells records apart in the report, in the order of the
// plug-in's getters (PluginLibrary::Field).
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

Answers OwnAnswers(const std::vector<std::string_view>& fields) {
  return {fields[vq::FieldTitle], fields[vq::FieldMaker], fields[vq::FieldVersion],
          fields[vq::FieldCountry]};
}

// What the plug-in answered for a key, in eight bytes. Most keys find their own record: the four
// getters' answers are then the fields of the key's first record, and only the year (a year or
// a code) is kept here. The answers of any other key (a getter's error, another record's fields),
// which is rare, are kept apart, in the store of the thread that looked the key up.
constexpr std::uint32_t kNotKept = static_cast<std::uint32_t>(-1);

struct Verdict {
  std::uint32_t kept = kNotKept;  // index into the worker's kept answers
  std::int16_t year = 0;
  std::uint16_t worker = 0;
};

// A thread's store of answers that are not their key's first record's fields.
struct KeptAnswers {
  std::array<std::uint32_t, 4> at{}, size{};
  std::array<int, 4> code{};
  int year = 0;
};
struct AnswerStore {
  std::string bytes;
  std::vector<KeptAnswers> kept;
  std::vector<std::string_view> fields;  // the thread's buffer for cutting a line
};

// The plug-in's answers for a key, as the judge reads them: codes, year, and the four fields
// (views into the data or a store; empty where the code is an error).
struct Got {
  std::array<int, 4> code{};
  int year = 0;
  Answers text;
  bool ok() const {
    return std::all_of(code.begin(), code.end(), [](int c) { return c >= 0; });
  }
};

// The verdicts of every key, and a way back to their answers.
class Verdicts {
 public:
  Verdicts(std::string_view text, const RecordLines& lines, const KeyTable& keys, unsigned pool)
      : text_(text), lines_(lines), keys_(keys), verdicts_(keys.keys.size()), stores_(pool) {}

  // Takes the answers for `key`, on thread `worker`.
  void Take(std::size_t key, const KeyAnswers& answers, unsigned worker) {
    Verdict& v = verdicts_[key];
    AnswerStore& store = stores_[worker];
    Answers got;
    bool plain = answers.year >= INT16_MIN && answers.year <= INT16_MAX;
    for (std::size_t f = 0; f < got.size(); ++f) {
      got[f] = answers.text[f].bytes;
      plain = plain && answers.text[f].ok();
    }
    if (plain && got == Own(keys_.firstRecord[key], store.fields)) {
      v.year = static_cast<std::int16_t>(answers.year);
      return;
    }
    KeptAnswers kept;
    for (std::size_t f = 0; f < got.size(); ++f) {
      kept.at[f] = static_cast<std::uint32_t>(store.bytes.size());
      kept.size[f] = static_cast<std::uint32_t>(got[f].size());
      kept.code[f] = answers.text[f].code < 0 ? answers.text[f].code : 0;
      store.bytes.append(got[f]);
    }
    kept.year = answers.year;
    v.kept = static_cast<std::uint32_t>(store.kept.size());
    v.worker = static_cast<std::uint16_t>(worker);
    store.kept.push_back(kept);
  }

  // True when the key's answers are its first record's own fields and its year was taken.
  bool Plain(std::size_t key) const {
    return verdicts_[key].kept == kNotKept && verdicts_[key].year >= 0;
  }

  // The answers for `key`; `fields` is a buffer for cutting a line.
  Got Of(std::size_t key, std::vector<std::string_view>& fields) const {
    const Verdict& v = verdicts_[key];
    Got got;
    if (v.kept == kNotKept) {
      got.year = v.year;
      got.text = Own(keys_.firstRecord[key], fields);
      return got;
    }
    const AnswerStore& store = stores_[v.worker];
    const KeptAnswers& kept = store.kept[v.kept];
    for (std::size_t f = 0; f < got.text.size(); ++f) {
      got.text[f] = std::string_view(store.bytes).substr(kept.at[f], kept.size[f]);
    }
    got.code = kept.code;
    got.year = kept.year;
    return got;
  }

 private:
  // Record r's own answers: fields the getters read (it has them all: it has a key).
  Answers Own(std::size_t r, std::vector<std::string_view>& fields) const {
    SplitFields(LineContent(text_, lines_[r]), fields);
    return OwnAnswers(fields);
  }

  std::string_view text_;
  const RecordLines& lines_;
  const KeyTable& keys_;
  std::vector<Verdict> verdicts_;
  std::vector<AnswerStore> stores_;
};

// What a record adds to the report: the count it falls under, and a line unless it is fine.
struct Finding {
  std::size_t CheckCounts::*tally = &CheckCounts::fine;
  ReportLine line;
};

// The line of the file, and the record's key where it has one: where a report line is.
std::string Where(Language language, const RecordLine& r, std::string_view key, bool raw) {
  if (key.empty()) return Say(language, text::kLine, {std::to_string(r.lineNumber)});
  return Say(language, text::kLineAndKey,
             {std::to_string(r.lineNumber), Show(std::string(key), raw)});
}

// The key of a record cut into `fields`, from its key field; empty where it has none.
std::string_view KeyOf(const std::vector<std::string_view>& fields, std::size_t keyField) {
  return fields.size() > keyField ? fields[keyField] : std::string_view();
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

// For the keys whose answers are another record's (`keys`, ascending indexes into the key
// table), the line where the plug-in's match stands (winning_line.h), where it was read.
struct Winners {
  std::vector<std::uint32_t> keys;
  std::vector<std::optional<Winner>> lines;

  const std::optional<Winner>* Of(std::uint32_t key) const {
    const auto at = std::lower_bound(keys.begin(), keys.end(), key);
    if (at == keys.end() || *at != key) return nullptr;
    return &lines[static_cast<std::size_t>(at - keys.begin())];
  }
};

// Where each distinct set of answers first stands as a record's own, for the sets that some
// record's key finds in place of its own: to name the line a key resolves to.
using FirstLines = std::unordered_map<Answers, std::size_t, AnswersHash>;

// What the plug-in's answers for the record's key say about the record.
class Judge {
 public:
  // `winners`: for the keys that find another record, the line where the plug-in's match stands,
  // read from `text`, cut into `lines`.
  Judge(std::string_view text, const RecordLines& lines, const CheckSettings& settings,
        FirstLines firstLines, Winners winners)
      : text_(text),
        lines_(lines),
        settings_(settings),
        firstLine_(std::move(firstLines)),
        winners_(std::move(winners)) {}

  // Record `r`, cut into `fields`; with a key (`key`, numbered `keyIndex` in the key table, for
  // which the plug-in answered `got`), or without one (`got` null).
  Finding Of(const RecordLine& r, const std::vector<std::string_view>& fields, std::string_view key,
             std::uint32_t keyIndex, const Got* got) const {
    // The line's words are made only for a record that is reported: most records are fine.
    const Language language = settings_.language;
    const std::size_t keyField = settings_.keyField;
    const auto at = [&](std::string_view shownKey, const std::string& sentence) {
      return ReportLine{Where(language, r, shownKey, settings_.raw),
                        EndSentence(language, sentence)};
    };
    if (OnlySpaces(fields, settings_.utf8Text)) {
      return {&CheckCounts::tooShort, at({}, Say(language, text::kSpacesOnly))};
    }
    // A short record's key, where a comma marks off its key field: a line without one has none.
    if (fields.size() < kFieldsNeeded) {
      return {&CheckCounts::tooShort,
              at(fields.size() > 1 ? KeyOf(fields, keyField) : std::string_view(),
                 Say(language, text::kTooShort,
                     {std::to_string(fields.size()), std::to_string(kFieldsNeeded)}))};
    }
    if (fields.size() <= keyField) {
      return {&CheckCounts::tooShort,
              at({}, Say(language, text::kNoKeyField,
                         {std::to_string(fields.size()), std::to_string(keyField)}))};
    }
    if (got == nullptr) {
      return {&CheckCounts::fail,
              at({}, Say(language, text::kEmptyKey, {std::to_string(keyField)}))};
    }
    const auto atKey = [&](const std::string& sentence) { return at(key, sentence); };
    const Message* const names[] = {&text::kTitle, &text::kMaker, &text::kVersion, &text::kCountry};
    const bool titled = got->code[0] >= 0;
    for (std::size_t f = 0; f < got->code.size(); ++f) {
      const int code = got->code[f];
      if (code >= 0) continue;
      // The record's own line has every field the getters read, so a record found without one
      // is another record: named by its title, which comes first, unless that is what it lacks.
      if (code == vq::ResultNoField) {
        return {
            &CheckCounts::elsewhere,
            atKey(titled ? Say(language, text::kFindsAnotherLacking,
                               {Show(std::string(got->text[0]), settings_.raw),
                                Say(language, *names[f])})
                         : Say(language, text::kFindsAnotherUntitled, {Say(language, *names[f])}))};
      }
      return {&CheckCounts::fail,
              atKey(code == vq::ResultNoRecord
                        ? Say(language, text::kFindsNoRecord)
                        : Say(language, text::kGetterFails,
                              {Say(language, *names[f]), ResultText(code, language)}))};
    }
    if (got->text != OwnAnswers(fields)) {
      return {&CheckCounts::elsewhere, atKey(FindsAnother(r, fields, key, keyIndex, *got))};
    }
    if (got->year < 0) {
      return {&CheckCounts::year, atKey(YearRejected(fields[vq::FieldYear], got->year))};
    }
    return {};
  }

 private:
  // The key finds a record with other answers: which line that is, and why it wins, where the
  // line read from the text (winning_line.h) holds the very answers the plug-in gave; else the
  // first line that holds those answers, or no line at all.
  std::string FindsAnother(const RecordLine& r, const std::vector<std::string_view>& fields,
                           std::string_view key, std::uint32_t keyIndex, const Got& got) const {
    const Language language = settings_.language;
    const int kind = settings_.kind;
    const std::string title = Show(std::string(got.text[0]), settings_.raw);
    const std::optional<Winner>* winner = winners_.Of(keyIndex);
    if (winner != nullptr && winner->has_value()) {
      const RecordLine w = lines_[(*winner)->record];
      std::vector<std::string_view> there;
      SplitFields(LineContent(text_, w), there);
      if (there.size() >= kFieldsNeeded && OwnAnswers(there) == got.text) {
        const std::string line = std::to_string(w.lineNumber);
        const std::optional<Standing> here = BestStanding(fields, key, kind);
        const Standing standing = (*winner)->standing;
        // The same key in the key field of both lines: a duplicate.
        const bool duplicate = SameKey(KeyOf(there, settings_.keyField), key);
        if (here && RanksAbove(standing, *here)) {
          return Say(language, duplicate ? text::kSameKeyWinsOver : text::kFindsWinsOver,
                     {line, title, StandingWords(standing, key, kind, language),
                      StandingWords(*here, key, kind, language)});
        }
        // Of one rank, two ways differ only as a line's start and its end.
        if (here && !RanksAbove(*here, standing) && w.lineNumber < r.lineNumber) {
          if (duplicate) return Say(language, text::kSameKeyComesFirst, {line, title});
          if (standing == *here) {
            return Say(language, text::kFindsComesFirst,
                       {line, title, StandingWords(standing, key, kind, language)});
          }
          return Say(language, text::kFindsRanksWith,
                     {line, title, StandingWords(standing, key, kind, language),
                      StandingWords(*here, key, kind, language)});
        }
      }
    }
    const auto other = firstLine_.find(got.text);
    return other == firstLine_.end() || other->second == 0
               ? Say(language, text::kFindsAnother, {title})
               : Say(language, text::kFindsLine, {std::to_string(other->second), title});
  }

  // Why the year is rejected: it is empty; it holds full-width digits; it is a year in double
  // quotes; its leading number is out of range, or there is none (read as 0); it is -1, "no year"
  // (also what full-width digits or the quotes would be without their fault).
  // Where the plug-in's code and the number read disagree, the code alone is named.
  std::string YearRejected(std::string_view year, int code) const {
    const Language language = settings_.language;
    if (year.empty()) return Say(language, text::kYearEmpty);
    const std::string shown = Show(std::string(year), settings_.raw);
    if (const std::optional<HalfWidthNumber> half = HalfWidthYear(year, settings_.utf8Text)) {
      return FullWidthYearSentence(*half, shown, language);
    }
    const std::optional<std::string> number = LeadingNumber(year);
    const bool quoted = year.size() > 2 && year.front() == '"' && year.back() == '"';
    if (code == vq::ResultYearOutOfRange && !number && quoted) {
      const std::string_view held = year.substr(1, year.size() - 2);
      if (std::optional<std::string> sentence =
              QuotedYearSentence(held, shown, settings_.utf8Text, language)) {
        return *sentence;
      }
    }
    if (code == vq::ResultYearOutOfRange && !number) {
      return Say(language, text::kYearNoNumber, {shown});
    }
    if (code == vq::ResultYearOutOfRange && !AcceptedYear(*number)) {
      const std::string earliest = std::to_string(vq::kEarliestYear);
      const std::string latest = std::to_string(vq::kLatestYear);
      return *number == year
                 ? Say(language, text::kYearOutside, {shown, earliest, latest})
                 : Say(language, text::kYearReadsOutside, {shown, *number, earliest, latest});
    }
    if (code == vq::ResultNoField && number && MeansNoYear(*number)) {
      return Say(language, year == "-1" ? text::kYearMeansNone : text::kYearReadsNone, {shown});
    }
    return Say(language, text::kYearRejected, {shown, YearResultText(code, language)});
  }

  std::string_view text_;
  const RecordLines& lines_;
  const CheckSettings& settings_;
  std::unordered_map<Answers, std::size_t, AnswersHash> firstLine_;
  Winners winners_;
};

// Line 1, the header, cut into its fields.
std::vector<std::string_view> HeaderFields(std::string_view data, const RecordLines& lines) {
  std::string_view header = data.substr(0, lines.headerEnd);
  header = header.substr(0, header.find('\n'));
  if (!header.empty() && header.back() == '\r') header.remove_suffix(1);
  std::vector<std::string_view> fields;
  SplitFields(header, fields);
  return fields;
}

// A line's first field with a comma in double quotes, where it stands before a field that the
// plug-in's getters or the key field read (the shift of what follows changes what they read).
std::optional<QuotedField> QuotedBeforeRead(std::string_view content, std::size_t keyField) {
  if (content.find('"') == std::string_view::npos) return std::nullopt;
  const std::size_t lastRead = std::max(kFieldsNeeded - 1, keyField);
  const std::optional<QuotedField> quoted = QuotedCommaField(content);
  if (quoted && quoted->field <= lastRead) return quoted;
  return std::nullopt;
}

}  // namespace

CheckCounts CheckRenameData(const PluginLibrary& plugin, const std::string& data,
                            const RecordLines& lines, const CheckSettings& settings,
                            const FindingSink& sink) {
  const KeyTable keys = CollectKeys(data, lines, settings.keyField);
  // A record's own key stands in its line as a whole field, so every key takes the index.
  LookupSettings lookup;
  lookup.kind = settings.kind;
  lookup.exhaustive = settings.exhaustive;
  lookup.threads = settings.threads;
  lookup.progress = settings.progress;
  lookup.keysStandAsFields = true;
  lookup.label = &text::kCheckingKeys;
  lookup.language = settings.language;
  const unsigned pool = LookupPool(data, lines, keys.keys, lookup);
  std::optional<CandidateIndex> index;
  if (!settings.exhaustive) index.emplace(data, lines, keys.keys, pool);
  Verdicts verdicts(data, lines, keys, pool);
  LookUpEach(plugin, data, index ? &*index : nullptr, keys.keys, lookup, pool,
             [&verdicts](std::size_t key, const KeyAnswers& answers, unsigned worker) {
               verdicts.Take(key, answers, worker);
             });

  // A record is fine without a second look when it is its key's first record, whose own fields
  // are the answers, and the plug-in found every field and took the year. Any other record is cut
  // into its fields again and judged.
  std::vector<std::string_view> fields, gotFields;
  const auto plainlyFine = [&](std::size_t r) {
    const std::uint32_t key = keys.keyOf[r];
    return key != kNoKey && keys.firstRecord[key] == r && verdicts.Plain(key);
  };

  // The answer sets that some record finds in place of its own, and the keys that find them;
  // then, in one more pass, the line where each set first stands as a record's own.
  FirstLines firstLines;
  Winners winners;
  for (std::size_t r = 0; r < lines.size(); ++r) {
    const std::uint32_t key = keys.keyOf[r];
    if (key == kNoKey || plainlyFine(r)) continue;
    const Got got = verdicts.Of(key, gotFields);
    if (!got.ok()) continue;
    SplitFields(LineContent(data, lines[r]), fields);
    if (got.text == OwnAnswers(fields)) continue;
    firstLines.emplace(got.text, 0);
    winners.keys.push_back(key);
  }
  if (!firstLines.empty()) {
    for (std::size_t r = 0; r < lines.size(); ++r) {
      SplitFields(LineContent(data, lines[r]), fields);
      if (fields.size() < kFieldsNeeded) continue;
      const auto found = firstLines.find(OwnAnswers(fields));
      if (found != firstLines.end() && found->second == 0) found->second = lines[r].lineNumber;
    }
  }
  // Why each of those keys wins elsewhere, read from the text for those keys alone.
  std::sort(winners.keys.begin(), winners.keys.end());
  winners.keys.erase(std::unique(winners.keys.begin(), winners.keys.end()), winners.keys.end());
  if (!winners.keys.empty()) {
    std::vector<std::string> needed;
    needed.reserve(winners.keys.size());
    for (const std::uint32_t key : winners.keys) needed.emplace_back(keys.keys[key]);
    winners.lines = WinningLines(data, lines, needed, settings.kind);
  }

  const Language language = settings.language;
  CheckCounts counts;
  // Line 1 holding a record rather than the header: the plug-in never reads it.
  if (const std::vector<std::string_view> header = HeaderFields(data, lines);
      HeaderLooksLikeRecord(header, data, lines, settings.keyField)) {
    ++counts.records;
    ++counts.fail;
    sink({Say(language, text::kLineAndKey,
              {"1", Show(std::string(header[settings.keyField]), settings.raw)}),
          EndSentence(language, Say(language, text::kHeaderIsRecord))});
  }

  // A line with a comma in double quotes, before a field that the plug-in or the key field reads,
  // is said once for all, at the first, with how many there are: counted first, in a pass over
  // the lines only where the text holds a quote at all.
  std::size_t quotedLines = 0;
  const bool anyQuote = data.find('"') != std::string::npos;
  if (anyQuote) {
    for (std::size_t r = 0; r < lines.size(); ++r) {
      if (QuotedBeforeRead(LineContent(data, lines[r]), settings.keyField)) ++quotedLines;
    }
  }

  // An empty line is no record (record_lines.h): neither judged nor counted.
  const Judge judge(data, lines, settings, std::move(firstLines), std::move(winners));
  for (std::size_t r = 0; r < lines.size(); ++r) {
    const RecordLine line = lines[r];
    const std::string_view content = LineContent(data, line);
    if (content.empty()) continue;
    ++counts.records;
    if (anyQuote) {
      if (const std::optional<QuotedField> quoted = QuotedBeforeRead(content, settings.keyField)) {
        if (counts.quoted++ == 0) {
          sink({Where(language, line, {}, settings.raw),
                EndSentence(language, Say(language, text::kQuotedComma,
                                          {Show(std::string(quoted->text), settings.raw),
                                           std::to_string(quotedLines)}))});
        }
        continue;
      }
    }
    if (plainlyFine(r)) {
      ++counts.fine;
      continue;
    }
    SplitFields(content, fields);
    const std::uint32_t key = keys.keyOf[r];
    std::optional<Got> got;
    if (key != kNoKey) got = verdicts.Of(key, gotFields);
    const Finding finding =
        judge.Of(line, fields, key == kNoKey ? std::string_view() : keys.keys[key], key,
                 got ? &*got : nullptr);
    ++(counts.*finding.tally);
    if (finding.tally != &CheckCounts::fine) sink(finding.line);
  }
  return counts;
}

CheckReport CheckRenameData(const PluginLibrary& plugin, const std::string& data,
                            const CheckSettings& settings) {
  CheckReport report;
  const CheckCounts counts =
      CheckRenameData(plugin, data, SplitRecordLines(data), settings,
                      [&report](const ReportLine& finding) { report.findings.push_back(finding); });
  static_cast<CheckCounts&>(report) = counts;
  return report;
}

std::size_t MostFields(std::string_view data, const RecordLines& lines) {
  std::size_t most = 0;
  for (std::size_t r = 0; r < lines.size(); ++r) {
    most = std::max(most, FieldCount(LineContent(data, lines[r])));
  }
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

void PrintReportLine(const ReportLine& line, std::ostream& out) {
  for (const std::string& part : LaidOut(line)) out << part << '\n';
}

void PrintSummary(const CheckCounts& counts, std::size_t warnings, Language language,
                  std::ostream& out) {
  // One count a line, so that the summary fits an 80-column console in either language; the
  // count of lines with a comma in double quotes and that of the warnings only where there are
  // any.
  const auto count = [language](const Message& message, std::size_t n) {
    return Say(language, message, {std::to_string(n)});
  };
  out << Say(language, text::kSummary, {count(text::kRecords, counts.records)}) << '\n';
  for (const auto& [message, n] :
       {std::pair{&text::kFine, counts.fine}, std::pair{&text::kFail, counts.fail},
        std::pair{&text::kElsewhere, counts.elsewhere}, std::pair{&text::kYear, counts.year},
        std::pair{&text::kShort, counts.tooShort}, std::pair{&text::kQuoted, counts.quoted}}) {
    if (message != &text::kQuoted || n != 0) out << "  " << count(*message, n) << '\n';
  }
  if (warnings != 0) out << count(text::kWarnings, warnings) << '\n';
}

void PrintCheckReport(const CheckReport& report, Language language, std::ostream& out,
                      bool findingsToo) {
  for (const ReportLine& warning : report.warnings) PrintReportLine(warning, out);
  if (findingsToo) {
    for (const ReportLine& finding : report.findings) PrintReportLine(finding, out);
  }
  PrintSummary(report, report.warnings.size(), language, out);
}

namespace {

int CheckFile(const PluginLibrary& plugin, const Options& options, const RenameData* data,
              std::ostream& out);

}  // namespace

int RunCheck(const PluginLibrary& plugin, const Options& options, std::ostream& out) {
  const std::optional<RenameData> data = LoadRenameData(options.dataPath, options.language);
  if (!data) return kUsageError;
  // Memory that runs out after the file is read is told with the file and its size too.
  try {
    return CheckFile(plugin, options, &*data, out);
  } catch (const std::bad_alloc&) {
    ComplainNoMemory(options.dataPath, data->size, options.language);
    return kUsageError;
  }
}

namespace {

int CheckFile(const PluginLibrary& plugin, const Options& options, const RenameData* data,
              std::ostream& out) {
  const Language language = options.language;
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
  if (const std::size_t most = MostFields(data->bytes, lines); settings.keyField >= most) {
    const std::string field = std::to_string(settings.keyField);
    Complain(language, (most == 1 ? Say(language, text::kKeyFieldBeyondOne, {field})
                                  : Say(language, text::kKeyFieldBeyond,
                                        {field, std::to_string(most), std::to_string(most - 1)})) +
                           Say(language, text::kTryHelp));
    return kUsageError;
  }
  // The warnings come first (RunWarnings gives their order); the records' lines follow as they
  // are judged, so that a long report is never held whole.
  const std::vector<std::string> warnings =
      RunWarnings(data->caution, Say(language, text::kThisFile), options.kind, language);
  for (const std::string& warning : warnings) {
    PrintReportLine({Say(language, text::kWarning), warning}, out);
  }
  // With a kind above 32 the plug-in searches for nothing: its warning says why every record is
  // not found, and a line for each would only bury it. The summary still counts them.
  const bool findingsToo = options.kind <= kHighestSearchedKind;
  const CheckCounts counts =
      CheckRenameData(plugin, data->bytes, lines, settings, [&](const ReportLine& finding) {
        if (findingsToo) PrintReportLine(finding, out);
      });
  PrintSummary(counts, warnings.size(), language, out);
  return counts.FoundAnything(warnings.size()) ? 1 : 0;
}

}  // namespace
}  // namespace vqhost
