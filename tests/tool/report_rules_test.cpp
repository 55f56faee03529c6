// The rules that check's report reads in rename data beside the plug-in's answers, each on a
// table of cases: where a line of the report breaks, a spreadsheet's quotes, a record on line 1,
// a year in full-width digits, which line a key finds and why, and the order of the warnings.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "lookup/lookup_record_field.h"
#include "tests/tool/random_check_data.h"
#include "tools/vq-host/commands.h"
#include "tools/vq-host/item.h"
#include "tools/vq-host/linked_plugin.h"
#include "tools/vq-host/output_streams.h"
#include "tools/vq-host/record_lines.h"
#include "tools/vq-host/record_shapes.h"
#include "tools/vq-host/shift_jis.h"
#include "tools/vq-host/terminal_text.h"
#include "tools/vq-host/winning_line.h"

namespace {

using vqhost::Language;

// Lines of at most the width, broken where a line may break, and nothing of the text lost: the
// lines joined again (a single space where one was taken) give the text back.
TEST(ReportRules, LinesBreakBetweenWords) {
  struct Row {
    const char* what;
    const char* text;
    std::size_t width;
    std::vector<std::string> lines;
  };
  const Row rows[] = {
      {"fits", "the year is empty.", 20, {"the year is empty."}},
      {"at spaces",
       "the year is empty, so it is rejected.",
       20,
       {"the year is empty,", "so it is rejected."}},
      {"a word wider than the line is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"a run of spaces is the text's own", "a \"   b\" c", 6, {"a", "\"   b\"", "c"}},
      {"a name keeps its number", "a Quillmoor 2", 11, {"a", "Quillmoor 2"}},
      {"a number keeps its counter", "ではなく 32 行目", 11, {"ではなく", "32 行目"}},
      {"a word keeps the particle after it", "保存した BOM なしの", 12, {"保存した", "BOM なしの"}},
      {"after 、, whatever follows",
       "見出しとして扱われ、プラグインが読まない",
       22,
       {"見出しとして扱われ、", "プラグインが読まない"}},
      {"no line starts with 。 or a closing bracket",
       "（タイトルは「ABC」）。次",
       16,
       {"（タイトルは", "「ABC」）。次"}},
      {"a particle stays with the bracket before it",
       "（タイトルは「AB」）が見つかります",
       18,
       {"（タイトルは", "「AB」）が", "見つかります"}},
      {"a label keeps the 「 that quotes its value",
       "レコード（タイトル「K2」）が見つかります",
       24,
       {"レコード", "（タイトル「K2」）が", "見つかります"}},
      {"a kanji label too", "このため年「2097」は", 12, {"このため", "年「2097」は"}},
      {"okurigana stay inside their word",
       "範囲外のため受け付けられません",
       20,
       {"範囲外のため", "受け付けられません"}},
      {"...as in 取り除き", "カンマを取り除き、保存", 10, {"カンマを", "取り除き、", "保存"}},
      {"a particle between kanji is no okurigana",
       "不要なら、この行を削除してください",
       20,
       {"不要なら、この行を", "削除してください"}},
      {"katakana are one word, small kana too",
       "ファイル内のファイル",
       8,
       {"ファイル", "内の", "ファイル"}},
      {"～ holds the range together",
       "年は 1850～2060 の範囲外",
       14,
       {"年は", "1850～2060 の", "範囲外"}},
  };
  for (const Row& row : rows) {
    const std::vector<std::string> lines = vqhost::WrapToWidth(row.text, row.width);
    EXPECT_EQ(lines, row.lines) << row.what;
  }
  // Every line within the width, and the text whole, on the sentences of a real report.
  const std::string texts[] = {
      "この行の前に見出しの行を追加してください。レコードのように見えますが、1 行目は見出しとして"
      "扱われ、プラグインが読まないため、このレコードは見つかりません。",
      "the key finds the record on line 32 (title \"0000BEEF\"), not this one: it stands between "
      "commas there as here, and the first such line in the file wins.",
  };
  for (const std::string& text : texts) {
    for (std::size_t width = 10; width <= 80; ++width) {
      std::string joined;
      for (const std::string& line : vqhost::WrapToWidth(text, width)) {
        EXPECT_LE(vqhost::DisplayWidth(line), width) << line;
        const bool space = !joined.empty() && text[joined.size()] == ' ';
        joined += (space ? " " : "") + line;
      }
      EXPECT_EQ(joined, text) << "width " << width;
    }
  }
}

// With --raw, the plug-in's Shift_JIS bytes are carried in the text (output_streams.h): a line
// never ends between the two bytes of one character, whose second may be ASCII ("ア" is 83 41),
// at any width, in a sentence of either language.
TEST(ReportRules, LinesKeepCarriedShiftJisWhole) {
  // 時計塔のアイテム名ソフト, ソ's second byte a backslash.
  const std::string title = vqhost::CarryBytes(
      "\x8e\x9e\x8c\x76\x93\x83\x82\xcc\x83\x41\x83\x43\x83\x65\x83\x80\x96\xbc\x83\x5c"
      "\x83\x74\x83\x67");
  const std::string texts[] = {
      "the same key is also on line 2 (title \"" + title + title + "\"), which comes first.",
      "2 行目のレコード（タイトル「" + title + "」）が見つかります。" + title,
      "「" + title + "」",  // no break after 「: at 3 columns its line is cut, before the character
  };
  for (const std::string& text : texts) {
    for (std::size_t width = 3; width <= 80; ++width) {
      for (const std::string& line : vqhost::WrapToWidth(text, width)) {
        bool lossy = false;
        const std::string bytes = vqhost::EncodeText(line, {932, false, false}, lossy);
        EXPECT_EQ(vqhost::ShiftJisToUtf8(bytes).find("\\x"), std::string::npos)
            << "width " << width << ": " << testing::PrintToString(bytes);
      }
    }
  }
}

TEST(ReportRules, QuotedFieldsWithACommaAreFound) {
  struct Row {
    const char* line;
    bool found;
    std::size_t field;
    const char* text;
  };
  const Row rows[] = {
      {"A1,Title,\"8,800\",x", true, 2, "\"8,800\""},
      {"\"A,1\",Title", true, 0, "\"A,1\""},
      {"A1,\"Say \"\"hi, there\"\"\",x", true, 1, "\"Say \"\"hi, there\"\"\""},
      {"A1,\"no comma\",\"8,800\"", true, 2, "\"8,800\""},  // fields after quotes count as one
      {"A1,\"8,800\"", true, 1, "\"8,800\""},               // before the line's end
      {"A1,Title,x", false, 0, ""},
      {"A1,\"Title\",x", false, 0, ""},  // quotes, but no comma
      {"A1,12\" disk,x", false, 0, ""},  // a quote inside a field
      {"A1,\"open, never closed", false, 0, ""},
      {"A1,\"8,8\"00,x", false, 0, ""},  // closed, but not before a comma
      {"", false, 0, ""},
  };
  for (const Row& row : rows) {
    const auto quoted = vqhost::QuotedCommaField(row.line);
    ASSERT_EQ(quoted.has_value(), row.found) << row.line;
    if (!quoted) continue;
    EXPECT_EQ(quoted->field, row.field) << row.line;
    EXPECT_EQ(quoted->text, row.text) << row.line;
  }
}

// Line 1 is taken for a record only when it is like the records in all three ways.
TEST(ReportRules, LineOneIsARecordWhenItIsLikeTheRecords) {
  const std::string rest = ",a,b,c,1.0,d,e,f,g,h,i,j,1999,JP";  // the year is field 13
  const std::string records = "1F2E3D4C,T" + rest + "\n" + "2A3B4C5D,T" + rest + "\n" +
                              "c0ffee42,T" + rest + "\n" + "12345678,T" + rest + "\n";
  struct Row {
    const char* what;
    std::string header;
    std::size_t keyField;
    bool record;
  };
  const Row rows[] = {
      {"a record of hexadecimal keys", "FFE976AB,T" + rest, 0, true},
      {"one all in digits, within hexadecimal", "87654321,T" + rest, 0, true},
      {"a header", "key,title,maker,c3,c4,c5,version,c7,c8,c9,c10,c11,c12,year,country", 0, false},
      {"a header whose key column has a hex word",
       "BEEFCAFE,title,maker,c3,c4,c5,version,c7,c8,"
       "c9,c10,c11,c12,year,country",
       0, false},
      {"a key of another length", "FFE976A,T" + rest, 0, false},
      {"a key of wider make", "FFE976AG,T" + rest, 0, false},
      {"too few fields", "FFE976AB,T,a", 0, false},
      {"too many fields", "FFE976AB,T" + rest + ",x", 0, false},
      {"a year that is not a number", "FFE976AB,T,a,b,c,1.0,d,e,f,g,h,i,j,c.1999,JP", 0, false},
      {"the key field chosen", "x,T,a,b,c,1.0,d,FFE976AB,f,g,h,i,j,1999,JP", 7, true},
      {"the key field chosen, another make", "x,T,a,b,c,1.0,d,FFE976XY,f,g,h,i,j,1999,JP", 7,
       false},
  };
  const std::string keyed7 = "x,T,a,b,c,1.0,d,AAAA0001,f,g,h,i,j,1999,JP\n";
  for (const Row& row : rows) {
    const std::string text = row.header + "\n" + (row.keyField == 7 ? keyed7 + keyed7 : records);
    const vqhost::RecordLines lines = vqhost::SplitRecordLines(text);
    std::vector<std::string_view> header;
    for (std::size_t start = 0;;) {
      const std::size_t comma = row.header.find(',', start);
      header.push_back(std::string_view(row.header).substr(start, comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    EXPECT_EQ(vqhost::HeaderLooksLikeRecord(header, text, lines, row.keyField), row.record)
        << row.what;
  }
}

TEST(ReportRules, FullWidthYearsReadInHalfWidthDigits) {
  struct Row {
    const char* year;
    bool utf8Text;
    const char* half;  // nullptr: no full-width character where the number is read
    bool fullWidthDigits;
    std::size_t fullWidthSpaces;
  };
  const Row rows[] = {
      {"\x82\x50\x82\x58\x82\x57\x82\x56", false, "1987", true, 0},           // １９８７
      {"19\x82\x57\x82\x56", false, "1987", true, 0},                         // 19８７
      {" \x82\x51\x82\x4F\x82\x58\x82\x56\x94\x4E", false, "2097", true, 0},  // ２０９７年
      {"+\x82\x4F\x82\x50\x82\x58\x82\x57\x82\x56", false, "1987", true, 0},  // +０１９８７
      {"-\x82\x50", false, "-1", true, 0},                                    // -１
      {"\xEF\xBC\x91\xEF\xBC\x99\xEF\xBC\x98\xEF\xBC\x97", true, "1987", true, 0},  // in UTF-8
      {"\xEF\xBC\x91\xEF\xBC\x99", false, nullptr, false, 0},  // UTF-8's digits in Shift_JIS
      {"\x82\x50\x82\x58", true, nullptr, false, 0},           // Shift_JIS's in UTF-8
      {"1987", false, nullptr, false, 0},
      {"c.\x82\x50", false, nullptr, false, 0},  // not where the plug-in reads a number
      {"\x81\x82\x50", false, nullptr, false, 0},
      {"\x81\x40"
       "1987",
       false, "1987", false, 1},  // a full-width space before half-width digits
      {" \x81\x40 \x81\x40"
       "2097",
       false, "2097", false, 2},                                   // two, among half-width ones
      {"\x81\x40\x81\x40\x82\x50\x82\x58", false, "19", true, 2},  // spaces and digits
      {"\xE3\x80\x80"
       "1987",
       true, "1987", false, 1},  // a full-width space in UTF-8
      {"\x81\x40"
       "abc",
       false, nullptr, false, 0},  // no digit follows
      {"\x81\x40", false, nullptr, false, 0},
      {"", false, nullptr, false, 0},
  };
  for (const Row& row : rows) {
    const auto half = vqhost::HalfWidthYear(row.year, row.utf8Text);
    EXPECT_EQ(half.has_value(), row.half != nullptr) << testing::PrintToString(row.year);
    if (half && row.half) {
      EXPECT_EQ(half->number, row.half);
      EXPECT_EQ(half->fullWidthDigits, row.fullWidthDigits) << testing::PrintToString(row.year);
      EXPECT_EQ(half->fullWidthSpaces, row.fullWidthSpaces) << testing::PrintToString(row.year);
    }
  }
}

// The line read as the winner for a record's own key is the one the plug-in answers from, on
// random rename data made to make keys meet (random_check_data.h), for kinds that pad and kinds
// that do not.
TEST(ReportRules, TheWinnerReadIsThePluginsAnswer) {
  const vqhost::PluginLibrary& plugin = vqhost::LinkedPlugin();
  vqtest::RandomCheckData random(20270102);
  int compared = 0, elsewhere = 0;
  for (int round = 0; round < 600; ++round) {
    const std::string text = random.Text();
    const int kind = std::vector<int>{0, 1, 5, 32}[static_cast<std::size_t>(round % 4)];
    const vqhost::RecordLines lines = vqhost::SplitRecordLines(text);
    std::vector<std::string> keys;
    std::vector<std::string_view> fields;
    for (std::size_t r = 0; r < lines.size(); ++r) {
      vqhost::SplitFields(vqhost::LineContent(text, lines[r]), fields);
      if (!fields.front().empty()) keys.emplace_back(fields.front());
    }
    const auto winners = vqhost::WinningLines(text, lines, keys, kind);
    for (std::size_t k = 0; k < keys.size(); ++k) {
      ASSERT_TRUE(winners[k].has_value()) << keys[k];
      const vqhost::RecordLine w = lines[winners[k]->record];
      std::vector<std::string_view> wFields;
      vqhost::SplitFields(vqhost::LineContent(text, w), wFields);
      const vqhost::Item item = vqhost::LookUp(plugin, text, keys[k], kind);
      for (const auto& [field, answer] :
           {std::pair{vq::FieldTitle, &item.title}, std::pair{vq::FieldMaker, &item.maker},
            std::pair{vq::FieldVersion, &item.version},
            std::pair{vq::FieldCountry, &item.country}}) {
        const auto index = static_cast<std::size_t>(field);
        ASSERT_EQ(answer->ok(), wFields.size() > index)
            << "key " << testing::PrintToString(keys[k]) << ", kind " << kind << ", line "
            << w.lineNumber << ":\n"
            << testing::PrintToString(text);
        if (answer->ok()) {
          ASSERT_EQ(answer->bytes, wFields[index]) << testing::PrintToString(text);
        }
      }
      ++compared;
      elsewhere += wFields.front() != keys[k] ? 1 : 0;
    }
  }
  EXPECT_GT(compared, 5000);
  EXPECT_GT(elsewhere, 500);  // keys that find a line whose key differs
}

// How the key stands in a line, best first, and which ways win over which.
TEST(ReportRules, HowAKeyStandsInALine) {
  using vqhost::Standing;
  struct Row {
    std::vector<std::string_view> fields;
    std::string_view key;
    int kind;
    std::optional<Standing> standing;
  };
  const Row rows[] = {
      {{"K", "T", "M"}, "K", 0, Standing::LineStart},
      {{"x", "T", "K"}, "k", 0, Standing::LineEnd},  // letters folded
      {{"x", "K", "M"}, "K", 0, Standing::BetweenCommas},
      {{"K", "K", "M"}, "K", 0, Standing::BetweenCommas},  // the best way of two
      {{"x", "0000000K", "M"}, "K", 0, Standing::PaddedBetweenCommas},
      {{"x", "0000000K", "M"}, "K", 32, Standing::PaddedBetweenCommas},
      {{"x", "000K", "M"}, "K", 1, Standing::PaddedBetweenCommas},
      {{"x", "0000000K", "M"}, "K", 5, std::nullopt},  // kind 5 pads nothing
      {{"x", "T", "0000000K"}, "K", 0, std::nullopt},  // padded, but not between commas
      {{"x", "xK", "M"}, "K", 0, std::nullopt},        // inside a longer field
      {{"K"}, "K", 0, Standing::LineStart},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(vqhost::BestStanding(row.fields, row.key, row.kind), row.standing)
        << testing::PrintToString(row.fields) << " " << row.key;
  }
  EXPECT_TRUE(vqhost::RanksAbove(Standing::BetweenCommas, Standing::PaddedBetweenCommas));
  EXPECT_TRUE(vqhost::RanksAbove(Standing::PaddedBetweenCommas, Standing::LineStart));
  EXPECT_FALSE(vqhost::RanksAbove(Standing::LineStart, Standing::LineEnd));
  EXPECT_FALSE(vqhost::RanksAbove(Standing::LineEnd, Standing::LineStart));
  EXPECT_EQ(vqhost::PaddedKey("BEEF", 0), "0000BEEF");
  EXPECT_EQ(vqhost::PaddedKey("BEEF", 1), "BEEF");
  EXPECT_EQ(vqhost::PaddedKey("EF", 1), "00EF");
  EXPECT_EQ(vqhost::PaddedKey("123456789", 32), "123456789");
}

// One order for both warnings, for check and lookup alike: the file's first, then the option's.
TEST(ReportRules, WarningsComeInOneOrder) {
  struct Row {
    vqhost::Caution caution;
    int kind;
    std::vector<std::string> starts;
  };
  const Row rows[] = {
      {vqhost::Caution::None, 0, {}},
      {vqhost::Caution::None, 33, {"--kind 33"}},
      {vqhost::Caution::Utf8Text, 32, {"the file is saved as UTF-8"}},
      {vqhost::Caution::Utf8Text, 40, {"the file is saved as UTF-8", "--kind 40"}},
      {vqhost::Caution::Utf8ByteOrderMark, 99, {"the file is saved as UTF-8 with", "--kind 99"}},
      {vqhost::Caution::ShiftJisAfterMark, 33, {"the file starts with a UTF-8", "--kind 33"}},
  };
  for (const Row& row : rows) {
    const std::vector<std::string> warnings =
        vqhost::RunWarnings(row.caution, "the file", row.kind, Language::English);
    ASSERT_EQ(warnings.size(), row.starts.size());
    for (std::size_t i = 0; i < warnings.size(); ++i) {
      EXPECT_EQ(warnings[i].rfind(row.starts[i], 0), 0u) << warnings[i];
      EXPECT_EQ(warnings[i].back(), '.') << warnings[i];
    }
  }
}

}  // namespace
