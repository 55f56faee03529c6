#include "tools/vq-host/commands.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <thread>
#include <tuple>

#include "tools/vq-host/terminal_text.h"

namespace vqhost {
namespace {

constexpr int kUsageError = 2;
constexpr int kYearOutOfRange = -0x301;

// The fields the getters read: title, maker, version, year, country.
constexpr int kFieldTitle = 1;
constexpr int kFieldMaker = 2;
constexpr int kFieldVersion = 6;
constexpr int kFieldYear = 13;
constexpr int kFieldCountry = 14;
constexpr std::size_t kFieldsNeeded = kFieldCountry + 1;

// How a text from the plug-in (Shift_JIS bytes) is shown.
std::string Show(const std::string& bytes, const Options& options) {
  return options.raw ? bytes : ShiftJisToUtf8(bytes);
}

// One looked-up item: each cell is the text, or a result code's name.
struct Item {
  std::string key;
  FieldAnswer title, maker, version, country;
  int year = 0;
};

Item LookUp(const PluginLibrary& plugin, const std::string& data, const std::string& key,
            int kind) {
  using Field = PluginLibrary::Field;
  return {key,
          plugin.Text(Field::Title, data, key, kind),
          plugin.Text(Field::Maker, data, key, kind),
          plugin.Text(Field::Version, data, key, kind),
          plugin.Text(Field::Country, data, key, kind),
          plugin.Year(data, key, kind)};
}

// Table and CSV cells: the field, or the result code's name in angle brackets.
std::string Cell(const FieldAnswer& answer, const Options& options) {
  return answer.ok() ? Show(answer.bytes, options) : "<" + ResultName(answer.code) + ">";
}
std::string YearCell(int year) {
  return year >= 0 ? std::to_string(year) : "<" + ResultName(year) + ">";
}

std::string JsonCell(const FieldAnswer& answer, const Options& options) {
  return answer.ok() ? JsonString(Show(answer.bytes, options))
                     : "{\"error\": " + JsonString(ResultName(answer.code)) + "}";
}

void PrintTable(const std::vector<std::vector<std::string>>& rows, std::ostream& out) {
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i)
      widths[i] = std::max(widths[i], DisplayWidth(row[i]));
  }
  for (const auto& row : rows) {
    std::string line;
    for (std::size_t i = 0; i < row.size(); ++i) {
      line += i + 1 == row.size() ? row[i] : PadTo(row[i], widths[i]) + "  ";
    }
    out << line << '\n';
  }
}

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = line.find(',', start);
    fields.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return fields;
}

}  // namespace

std::optional<std::string> ReadRenameData(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "vq-host: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  std::string data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) {
    std::fprintf(stderr, "vq-host: cannot read %s: %s\n", path.c_str(), std::strerror(errno));
    return std::nullopt;
  }
  const std::size_t nul = data.find('\0');
  if (nul != std::string::npos) {
    std::fprintf(stderr,
                 "vq-host: warning: %s holds a NUL byte at offset %zu; the plug-in sees only the "
                 "%zu bytes before it\n",
                 path.c_str(), nul, nul);
    data.resize(nul);
  }
  return data;
}

int RunInfo(const PluginLibrary& plugin, const Options& options, std::ostream& out) {
  out << "version: " << plugin.Version() << '\n';
  out << "author:  " << Show(plugin.Author(), options) << '\n';
  out << "info:    " << Show(plugin.Info(), options) << '\n';
  return 0;
}

int RunLookup(const PluginLibrary& plugin, const Options& options, std::istream& in,
              std::ostream& out) {
  const std::optional<std::string> data = ReadRenameData(options.dataPath);
  if (!data) return kUsageError;

  std::vector<std::string> keys;
  for (const std::string& key : options.keys) {
    if (key != "-") {
      keys.push_back(key);
      continue;
    }
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) keys.push_back(line);
    }
  }

  std::vector<Item> items;
  items.reserve(keys.size());
  for (const std::string& key : keys) items.push_back(LookUp(plugin, *data, key, options.kind));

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
    return 0;
  }

  std::vector<std::vector<std::string>> rows{
      {"KEY", "TITLE", "MAKER", "VERSION", "YEAR", "COUNTRY"}};
  for (const Item& item : items) {
    rows.push_back({item.key, Cell(item.title, options), Cell(item.maker, options),
                    Cell(item.version, options), YearCell(item.year), Cell(item.country, options)});
  }
  if (options.format == "csv") {
    for (const auto& row : rows) {
      std::string line;
      for (std::size_t i = 0; i < row.size(); ++i) line += (i ? "," : "") + CsvField(row[i]);
      out << line << '\n';
    }
  } else {
    PrintTable(rows, out);
  }
  return 0;
}

int RunCheck(const PluginLibrary& plugin, const Options& options, std::ostream& out) {
  const std::optional<std::string> data = ReadRenameData(options.dataPath);
  if (!data) return kUsageError;

  // The records as the file holds them: every line after the header, with its line number.
  struct Record {
    std::size_t lineNumber;
    std::vector<std::string> fields;
  };
  std::vector<Record> records;
  {
    std::size_t start = data->find('\n');
    std::size_t lineNumber = 2;
    while (start != std::string::npos && start + 1 < data->size()) {
      const std::size_t end = data->find('\n', start + 1);
      std::string line = data->substr(start + 1, end == std::string::npos ? end : end - start - 1);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      records.push_back({lineNumber++, SplitFields(line)});
      start = end;
    }
  }

  // Where each distinct set of answers first stands, to name the line a key resolves to.
  std::map<std::tuple<std::string, std::string, std::string, std::string>, std::size_t> firstLine;
  for (const Record& r : records) {
    if (r.fields.size() >= kFieldsNeeded) {
      firstLine.emplace(std::make_tuple(r.fields[kFieldTitle], r.fields[kFieldMaker],
                                        r.fields[kFieldVersion], r.fields[kFieldCountry]),
                        r.lineNumber);
    }
  }

  enum Problem { kNone, kShort, kFails, kElsewhere, kYear };
  struct Finding {
    Problem problem = kNone;
    std::string message;
  };
  std::vector<Finding> findings(records.size());
  const auto keyField = static_cast<std::size_t>(options.keyField);

  auto checkOne = [&](std::size_t index) {
    const Record& r = records[index];
    Finding& f = findings[index];
    const std::string where = "line " + std::to_string(r.lineNumber) + ": ";
    if (r.fields.size() < kFieldsNeeded || r.fields.size() <= keyField) {
      f = {kShort, where + "only " + std::to_string(r.fields.size()) +
                       " fields; the getters need " +
                       std::to_string(std::max(kFieldsNeeded, keyField + 1))};
      return;
    }
    const std::string& key = r.fields[keyField];
    if (key.empty()) {
      f = {kFails, where + "field " + std::to_string(keyField) + " is empty: no key to look up"};
      return;
    }
    const Item item = LookUp(plugin, *data, key, options.kind);
    const std::string what = where + "key " + Show(key, options) + ": ";
    for (const auto& [name, answer] :
         {std::pair{"title", &item.title}, std::pair{"maker", &item.maker},
          std::pair{"version", &item.version}, std::pair{"country", &item.country}}) {
      if (!answer->ok()) {
        f = {kFails, what + name + ": " + ResultName(answer->code)};
        return;
      }
    }
    const auto answers =
        std::make_tuple(item.title.bytes, item.maker.bytes, item.version.bytes, item.country.bytes);
    if (answers != std::make_tuple(r.fields[kFieldTitle], r.fields[kFieldMaker],
                                   r.fields[kFieldVersion], r.fields[kFieldCountry])) {
      const auto other = firstLine.find(answers);
      f = {kElsewhere, what + "resolves to " +
                           (other == firstLine.end() ? std::string("another record")
                                                     : "line " + std::to_string(other->second)) +
                           " (title " + Show(item.title.bytes, options) + ")"};
      return;
    }
    if (item.year < 0) {
      f = {kYear, what + "year \"" + Show(r.fields[kFieldYear], options) +
                      "\" rejected: " + ResultName(item.year)};
    }
  };

  // Both cores take records in turn; the findings are printed in file order afterwards.
  const bool showProgress = isatty(STDERR_FILENO) != 0 && records.size() >= 2000;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  auto worker = [&] {
    for (std::size_t i = next++; i < records.size(); i = next++) {
      checkOne(i);
      ++done;
    }
  };
  const unsigned threads = std::max(1u, std::min(2u, std::thread::hardware_concurrency()));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker);
  if (showProgress) {
    std::thread progress([&] {
      while (done < records.size()) {
        const std::size_t n = done;
        std::fprintf(stderr, "\rchecking: %zu/%zu records (%zu%%)", n, records.size(),
                     n * 100 / records.size());
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
      }
      std::fprintf(stderr, "\r%*s\r", 60, "");
    });
    worker();
    for (std::thread& t : pool) t.join();
    progress.join();
  } else {
    worker();
    for (std::thread& t : pool) t.join();
  }

  std::size_t counts[5] = {};
  for (const Finding& f : findings) {
    ++counts[f.problem];
    if (f.problem != kNone) out << f.message << '\n';
  }
  const std::size_t reported = records.size() - counts[kNone];
  out << records.size() << " records: " << counts[kNone] << " fine, " << counts[kElsewhere]
      << " resolve to another record, " << counts[kFails] << " fail, " << counts[kYear]
      << " with a rejected year, " << counts[kShort] << " too short\n";
  return reported == 0 ? 0 : 1;
}

}  // namespace vqhost
