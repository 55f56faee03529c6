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

// One item of the report: where it is (the line, and its key where it has one; or "warning: "),
// with its separator, and what it says, with its full stop.
struct ReportLine {
  std::string where;
  std::string what;
  bool operator==(const ReportLine&) const = default;
  std::string Text() const { return where + what; }
};

struct CheckCounts {
  std::size_t records = 0, fine = 0, elsewhere = 0, fail = 0, year = 0, tooShort = 0;
  std::size_t quoted = 0;  // records on lines with a comma in double quotes: one finding for all
  // Whether anything is reported, with `warnings` said before the report: exit status 1.
  bool FoundAnything(std::size_t warnings) const { return warnings != 0 || records != fine; }
};

struct CheckReport : CheckCounts {
  std::vector<ReportLine> warnings;  // said first, in the order RunWarnings gives them
  std::vector<ReportLine> findings;  // one for each reported record, in file order
};

// Takes each item of the report as it is judged, in file order.
using FindingSink = std::function<void(const ReportLine& finding)>;

// Checks every record of `data`, cut into `lines` (an empty line is none: record_lines.h), hands
// `sink` an item for each record reported, in file order (a record on line 1 first; the lines
// with a comma in double quotes in one item, at the first), and returns the counts. By default
// each key is looked up on the header and the lines that can hold its match (candidate_index.h),
// which gives the answer the whole text gives in time linear in the data; `exhaustive` hands over
// the whole text every time. Both give the same report.
//
// What it keeps besides the data is a few dozen bytes a record: where each line starts, each
// record's key, and for each distinct key the plug-in's codes; the answers' bytes only where
// they are not the key's own record's fields, which is rare (a record that finds another).
CheckCounts CheckRenameData(const PluginLibrary& plugin, const std::string& data,
                            const RecordLines& lines, const CheckSettings& settings,
                            const FindingSink& sink);
// The same, with the report's items kept (and no warnings).
CheckReport CheckRenameData(const PluginLibrary& plugin, const std::string& data,
                            const CheckSettings& settings);

// The most fields any record of `data` has.
std::size_t MostFields(std::string_view data, const RecordLines& lines);

// The lines an item of the report takes on a console of 80 columns: one line where it fits in
// 79 columns (a line that fills the 80th leaves an empty one after it); otherwise where it is,
// then what it says, indented by two spaces, in lines of at most 79 columns, broken between words.
std::vector<std::string> LaidOut(const ReportLine& line);
void PrintReportLine(const ReportLine& line, std::ostream& out);

// The summary: a heading, a count a line, and the count of `warnings` where there are any.
void PrintSummary(const CheckCounts& counts, std::size_t warnings, Language language,
                  std::ostream& out);

// The warnings, the findings (unless `findingsToo` is false), and the summary.
void PrintCheckReport(const CheckReport& report, Language language, std::ostream& out,
                      bool findingsToo = true);

// The command: reads the file, checks it, prints the report. Exit status 0 when nothing was
// reported, 1 when something was, 2 when the file cannot be read or cannot be rename data, or
// when --key-field is beyond every record.
int RunCheck(const PluginLibrary& plugin, const Options& options, std::ostream& out);

}  // namespace vqhost
