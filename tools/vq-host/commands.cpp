#include "tools/vq-host/commands.h"

#include <algorithm>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "plugin/result_codes.h"
#include "tools/vq-host/console.h"
#include "tools/vq-host/item.h"
#include "tools/vq-host/lookup_keys.h"
#include "tools/vq-host/messages.h"
#include "tools/vq-host/rename_data_file.h"
#include "tools/vq-host/shift_jis.h"
#include "tools/vq-host/terminal_text.h"
#include "tools/vq-host/work_pool.h"

namespace vqhost {
namespace {

// A result code's name in angle brackets: in the user's language in a table, in English in CSV.
std::string CodeCell(int code, const Options& options, bool table) {
  return "<" + (table ? ResultText(code, options.language) : ResultName(code)) + ">";
}
// Table and CSV cells: the field, or its result code.
std::string Cell(const FieldAnswer& answer, const Options& options, bool table) {
  return answer.ok() ? Show(answer.bytes, options.raw) : CodeCell(answer.code, options, table);
}
// Negative years are result codes, so a year of 0 prints as the number 0.
std::string YearCell(int year, const Options& options, bool table) {
  if (year >= 0) return std::to_string(year);
  return table ? "<" + YearResultText(year, options.language) + ">"
               : CodeCell(year, options, table);
}

// The header row: the user's language in a table, English in CSV.
std::vector<std::string> HeaderRow(Language language) {
  std::vector<std::string> row;
  std::string names = Say(language, text::kTableHeader);
  for (std::size_t start = 0;;) {
    const std::size_t comma = names.find(',', start);
    // At the last name comma is npos, and the huge count that leaves makes substr stop at the end
    // of the text. For "a,b" the pieces start at 0 and 2.
    row.push_back(names.substr(start, comma - start));
    if (comma == std::string::npos) return row;
    start = comma + 1;
  }
}

std::string JsonCell(const FieldAnswer& answer, const Options& options) {
  return answer.ok() ? JsonString(Show(answer.bytes, options.raw))
                     : "{\"error\": " + JsonString(ResultName(answer.code)) + "}";
}

// A row of two cells (a key that finds no record, and that answer) spans the columns after the
// key: it says so once, and takes no part in their widths.
void PrintTable(const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (row.size() == 2 && i == 1) continue;
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
    }
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += i + 1 == row.size() ? row[i] : PadTo(row[i], widths[i]) + "  ";
    }
    out << line << '\n';
  }
}

}  // namespace

std::vector<std::string> RunWarnings(Caution caution, const std::string& file, int kind,
                                     Language language) {
  std::vector<std::string> warnings;
  if (std::string sentence = CautionSentence(caution, file, language); !sentence.empty()) {
    warnings.push_back(std::move(sentence));
  }
  if (kind > kHighestSearchedKind) {
    warnings.push_back(
        EndSentence(language, Say(language, text::kKindFindsNothing, {std::to_string(kind)})));
  }
  return warnings;
}

std::string_view TrimKey(std::string_view key) {
  // In UTF-8 text E3 80 80 stands only as a whole character, so the bytes may be read one at a
  // time; in Shift_JIS a lead byte and the byte after it are one.
  const bool utf8 = IsUtf8(key);
  std::size_t first = key.size(), last = 0;
  for (std::size_t at = 0; at < key.size();) {
    if (const std::size_t blank = BlankAt(key.substr(at), utf8)) {
      at += blank;
      continue;
    }
    const bool pair =
        !utf8 && IsShiftJisLead(static_cast<unsigned char>(key[at])) && at + 1 < key.size();
    first = std::min(first, at);
    at += pair ? 2 : 1;
    last = at;
  }
  return first < last ? key.substr(first, last - first) : std::string_view();
}

int RunInfo(const PluginLibrary& plugin, const Options& options, std::ostream& out) {
  const Language language = options.language;
  out << Say(language, text::kInfoVersion, {std::to_string(plugin.Version())}) << '\n'
      << Say(language, text::kInfoAuthor, {Show(plugin.Author(), options.raw)}) << '\n'
      << Say(language, text::kInfoDescription, {Show(plugin.Info(), options.raw)}) << '\n';
  return 0;
}

namespace {

int LookUpIn(const PluginLibrary& plugin, const Options& options, const RenameData* loaded,
             std::istream& in, std::ostream& out);

}  // namespace

int RunLookup(const PluginLibrary& plugin, const Options& options, std::istream& in,
              std::ostream& out) {
  const std::optional<RenameData> loaded = LoadRenameData(options.dataPath, options.language);
  if (!loaded) return kUsageError;
  // Memory that runs out after the file is read is told with the file and its size too.
  try {
    return LookUpIn(plugin, options, &*loaded, in, out);
  } catch (const std::bad_alloc&) {
    ComplainNoMemory(options.dataPath, loaded->size, options.language);
    return kUsageError;
  }
}

namespace {

int LookUpIn(const PluginLibrary& plugin, const Options& options, const RenameData* loaded,
             std::istream& in, std::ostream& out) {
  // The warnings on standard error, and the answers shown all the same.
  const Language language = options.language;
  for (const std::string& warning :
       RunWarnings(loaded->caution, Say(language, text::kFileNamed, {options.dataPath}),
                   options.kind, language)) {
    std::cerr << "vq-host: " << Say(language, text::kWarning, {warning}) << '\n';
  }
  const std::string& data = loaded->bytes;

  // A line of standard input that holds no key once trimmed is skipped, as an empty one is; the
  // command line's keys are checked before (command_line.cpp).
  std::vector<std::string> keys;
  for (const std::string& key : options.keys) {
    if (key != "-") {
      keys.emplace_back(TrimKey(key));
      continue;
    }
    // Typed at a console: how to end the keys, which a Windows console ends with Ctrl+Z on a line
    // of its own (taken here too, whatever the runtime makes of it).
    if (StandardInputIsTerminal()) {
      std::cerr << EndSentence(language, Say(language, text::kEndKeys)) << '\n';
    }
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const std::string_view trimmed = TrimKey(line);
      if (trimmed == "\x1A") break;
      if (!trimmed.empty()) keys.emplace_back(trimmed);
    }
  }

  LookupSettings settings;
  settings.kind = options.kind;
  settings.exhaustive = options.exhaustive;
  settings.threads = CoreCount();
  settings.language = options.language;
  settings.label = &text::kLookingUpKeys;
  settings.progress = StandardErrorIsTerminal() && keys.size() >= 1000 && data.size() >= (1u << 20);
  const std::vector<Item> items = LookUpKeys(plugin, data, keys, settings);
  // Exit status 1 when a key finds no record, as search tools say "nothing found".
  const int status =
      std::any_of(items.begin(), items.end(),
                  [](const Item& item) { return item.title.code == vq::ResultNoRecord; })
          ? 1
          : 0;

  if (options.format == "json") {
    out << "[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
      const Item& item = items[i];
      out << "  {\"key\": " << JsonString(item.key)
          << ", \"title\": " << JsonCell(item.title, options)
          << ", \"maker\": " << JsonCell(item.maker, options)
          << ", \"version\": " << JsonCell(item.version, options) << ", \"year\": "
          << (item.year >= 0 ? std::to_string(item.year)
                             : "{\"error\": " + JsonString(ResultName(item.year)) + "}")
          << ", \"country\": " << JsonCell(item.country, options) << "}"
          << (i + 1 < items.size() ? "," : "") << '\n';
    }
    out << "]\n";
    return status;
  }

  const bool table = options.format != "csv";
  std::vector<std::vector<std::string>> rows{
      HeaderRow(table ? options.language : Language::English)};
  for (const Item& item : items) {
    if (table && item.title.code == vq::ResultNoRecord) {
      rows.push_back({item.key, CodeCell(item.title.code, options, table)});
      continue;
    }
    rows.push_back({item.key, Cell(item.title, options, table), Cell(item.maker, options, table),
                    Cell(item.version, options, table), YearCell(item.year, options, table),
                    Cell(item.country, options, table)});
  }
  if (!table) {
    for (const auto& row : rows) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "," : "") + CsvField(row[i]);
      out << line << '\n';
    }
  } else {
    PrintTable(rows, out);
  }
  return status;
}

}  // namespace
}  // namespace vqhost
