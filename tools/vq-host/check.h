// vq-host check: every record's own key looked up through the plug-in, and each record that the
// plug-in cannot reach, or reaches wrongly, reported.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vq-host/language.h"
#include "tools/vq-host/options.h"
#include "tools/vq-host/plugin_library.h"
#include "tools/vq-host/record_lines.h"

namespace vqhost {

struct CheckSettings {
  std::size_t keyField = 0;               // the field that holds each record's key
  int kind = 0;                           // the key kind passed to the plug-in
  bool exhaustive = false;                // hand the plug-in the whole text for every key
  bool raw = false;                       // show the plug-in's bytes unconverted
  bool utf8Text = false;                  // the file is UTF-8 text (file_form.h), not Shift_JIS
  Language language = Language::English;  // of the report
  unsigned threads = 1;
  bool progress = false;  // a progress bar on standard error
};

struct CheckCounts {
  std::size_t records = 0, fine = 0, elsewhere = 0, fail = 0, year = 0, tooShort = 0;
};

struct CheckReport : CheckCounts {
  std::vector<std::string> findings;  // one line for each reported record, in file order
};

// Takes each line of the report as it is judged, in file order.
using FindingSink = std::function<void(const std::string& finding)>;

// Checks every record of `data`, cut into `lines` (an empty line is none: record_lines.h), hands
// `sink` a line for each record reported, in file order, and returns the counts. By default each
// key is looked up on the header and the lines that can hold its match (candidate_index.h), which
// gives the answer the whole text gives in time linear in the data; `exhaustive` hands over the
// whole text every time. Both give the same report.
//
// What it keeps besides the data is a few dozen bytes a record: where each line starts, each
// record's key, and for each distinct key the plug-in's codes; the answers' bytes only where
// they are not the key's own record's fields, which is rare (a record that finds another).
CheckCounts CheckRenameData(const PluginLibrary& plugin, const std::string& data,
                            const RecordLines& lines, const CheckSettings& settings,
                            const FindingSink& sink);
// The same, with the report's lines kept.
CheckReport CheckRenameData(const PluginLibrary& plugin, const std::string& data,
                            const CheckSettings& settings);

// The most fields any record of `data` has.
std::size_t MostFields(std::string_view data, const RecordLines& lines);

// The report's lines, then its summary.
void PrintCheckReport(const CheckReport& report, Language language, std::ostream& out);
void PrintSummary(const CheckCounts& counts, Language language, std::ostream& out);

// The command: reads the file, checks it, prints the report. Exit status 0 when nothing was
// reported, 1 when something was, 2 when the file cannot be read or cannot be rename data, or
// when --key-field is beyond every record.
int RunCheck(const PluginLibrary& plugin, const Options& options, std::ostream& out);

}  // namespace vqhost
