#include "tools/vq-host/commands.h"

#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/vq-host/console.h"
#include "tools/vq-host/item.h"
#include "tools/vq-host/lookup_keys.h"
#include "tools/vq-host/rename_data_file.h"
#include "tools/vq-host/terminal_text.h"
#include "tools/vq-host/work_pool.h"

namespace vqhost {
namespace {

// Table and CSV cells: the field, or the result code's name in angle brackets.
std::string Cell(const FieldAnswer& answer, const Options& options) {
  return answer.ok() ? Show(answer.bytes, options.raw) : "<" + ResultName(answer.code) + ">";
}
std::string YearCell(int year) {
  return year >= 0 ? std::to_string(year) : "<" + ResultName(year) + ">";
}

std::string JsonCell(const FieldAnswer& answer, const Options& options) {
  return answer.ok() ? JsonString(Show(answer.bytes, options.raw))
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

}  // namespace

int RunInfo(const PluginLibrary& plugin, const Options& options, std::ostream& out) {
  out << "version: " << plugin.Version() << '\n';
  out << "author:  " << Show(plugin.Author(), options.raw) << '\n';
  out << "info:    " << Show(plugin.Info(), options.raw) << '\n';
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

  LookupSettings settings;
  settings.kind = options.kind;
  settings.exhaustive = options.exhaustive;
  settings.threads = CoreCount();
  settings.progress =
      StandardErrorIsTerminal() && keys.size() >= 1000 && data->size() >= (1u << 20);
  const std::vector<Item> items = LookUpKeys(plugin, *data, keys, settings);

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

}  // namespace vqhost
