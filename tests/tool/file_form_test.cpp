// Which files vq-host refuses as rename data, and which it checks with a warning (file_form.h).
#include "tools/vq-host/file_form.h"

#include <gtest/gtest.h>

#include <string>

#include "tools/vq-host/check.h"
#include "tools/vq-host/linked_plugin.h"

namespace {

using vqhost::Caution;
using vqhost::Unusable;

const std::string kRecords = "key,title\r\nA1,First\r\nB2,Second\r\n";

// Writes each code unit as two bytes in the order asked for and adds no byte order mark, so a case
// that wants one puts it in front itself. 'k' (U+006B) becomes 6B 00 in little-endian order and 00
// 6B in big-endian. A surrogate pair would keep its order, since units are written one by one.
std::string Utf16(std::u16string_view text, bool bigEndian) {
  std::string out;
  for (char16_t unit : text) {
    const auto high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    // The braces make a string of exactly these two bytes, NUL included. In parentheses the first
    // value would be taken as a repeat count.
    out += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return out;
}
// Widens char by char, so it suits ASCII only: where char is signed, a byte of 0x80 or above would
// turn into a unit of 0xFF80 or above.
std::string Utf16Le(const std::string& ascii) {
  return Utf16(std::u16string(ascii.begin(), ascii.end()), false);
}
std::string Utf16Be(const std::string& ascii) {
  return Utf16(std::u16string(ascii.begin(), ascii.end()), true);
}
// Mostly Japanese: its few ASCII characters leave NUL bytes in far fewer than a quarter of the
// positions, and 一 (U+4E00) has a NUL byte of its own.
const std::u16string kJapanese =
    u"キー,タイトル,説明\r\nA1,時計塔の謎と冒険の物語,古い時計塔を舞台にした一つの物語です\r\n";

struct FormCase {
  const char* what;
  // A std::string rather than a C string, because many cases hold NUL bytes that must count
  // towards the length.
  std::string bytes;
  Unusable unusable;
  // In the table below this is None wherever the file is refused; a caution is expected only
  // beside Unusable::No.
  Caution caution;
};

// Each row fixes both answers, so a row that expects no refusal also shows that no needless
// caution is given. Many rows are near misses of a neighbour and mark where one answer gives way
// to the next.
TEST(FileForm, RefusesWhatCannotBeRenameDataAndCautionsAgainstUtf8) {
  const std::string shiftJis = "key,title\nA1,\x8E\x9E\x8C\x76\x93\x83\n";  // 時計塔
  // The same three characters as in shiftJis, at three bytes each instead of two, so the two texts
  // differ in encoding and in nothing a reader would see.
  const std::string utf8 = "key,title\nA1,\xE6\x99\x82\xE8\xA8\x88\xE5\xA1\x94\n";
  // Some limits the rows set: one escape byte among 118 bytes is still text, while six control
  // bytes among 10 are not. A lone CR makes CR line ends only if more text follows it:
  // "key,title\r" is merely a header without a record. After a byte order mark, what the remaining
  // bytes look like decides the caution, and the mark itself is named only when they are plain
  // ASCII.
  const FormCase cases[] = {
      {"records in ASCII", kRecords, Unusable::No, Caution::None},
      {"records in Shift_JIS", shiftJis, Unusable::No, Caution::None},
      {"a record without a final line end", "h\nA1,x", Unusable::No, Caution::None},
      {"a stray control byte in a long text", kRecords + std::string(80, 'x') + "\x1b[31m\n",
       Unusable::No, Caution::None},
      {"empty", "", Unusable::Empty, Caution::None},
      {"a header alone", "key,title\n", Unusable::NoRecord, Caution::None},
      {"a header and empty lines", "key,title\r\n\r\n\n", Unusable::NoRecord, Caution::None},
      {"a header and a line of one CR before CR LF", "key,title\r\n\r\r\n", Unusable::No,
       Caution::None},
      {"no line feed at all", std::string(5000, 'a'), Unusable::NoRecord, Caution::None},
      {"CR line ends only", "key,title\rA1,First\r", Unusable::CrLineEnds, Caution::None},
      {"CR line ends without a last one", "key,title\rA1,First", Unusable::CrLineEnds,
       Caution::None},
      {"one line and its CR", "key,title\r", Unusable::NoRecord, Caution::None},
      {"CR LF line ends and a stray CR", "key,title\r\nA1,Fi\rrst\r\n", Unusable::No,
       Caution::None},
      {"UTF-16 LE with its byte order mark", "\xFF\xFE" + Utf16Le(kRecords), Unusable::Utf16,
       Caution::None},
      {"UTF-16 BE with its byte order mark", "\xFE\xFF" + Utf16Be(kRecords), Unusable::Utf16,
       Caution::None},
      {"UTF-16 LE without one", Utf16Le(kRecords), Unusable::Utf16, Caution::None},
      {"UTF-16 BE without one", Utf16Be(kRecords), Unusable::Utf16, Caution::None},
      {"UTF-16 LE without one, mostly Japanese", Utf16(kJapanese, false), Unusable::Utf16,
       Caution::None},
      {"UTF-16 BE without one, mostly Japanese", Utf16(kJapanese, true), Unusable::Utf16,
       Caution::None},
      {"fields padded with TABs, many of them", "key,\ttitle,\t\tmaker\r\nA1,\t\tFirst,\t\t\tM\r\n",
       Unusable::No, Caution::None},
      {"a NUL byte deep in the text", kRecords + std::string(9000, 'x') + '\0' + "\n",
       Unusable::NotText, Caution::None},
      {"NULs at both parities (a binary)", std::string("MZ\x90\0\x03\0\0\0\x04\0\0\0", 12),
       Unusable::NotText, Caution::None},
      {"control bytes throughout", "h\n\x01\x02\x03\x04,\x05\x06\n", Unusable::NotText,
       Caution::None},
      {"a UTF-8 byte order mark before ASCII", "\xEF\xBB\xBF" + kRecords, Unusable::No,
       Caution::Utf8ByteOrderMark},
      {"UTF-8 text", utf8, Unusable::No, Caution::Utf8Text},
      {"UTF-8 text after a byte order mark", "\xEF\xBB\xBF" + utf8, Unusable::No,
       Caution::Utf8Text},
      {"Shift_JIS text after a UTF-8 byte order mark", "\xEF\xBB\xBF" + shiftJis, Unusable::No,
       Caution::ShiftJisAfterMark},
      {"full-width spaces after a UTF-8 byte order mark",
       "\xEF\xBB\xBF" + kRecords + "\x81\x40\r\n", Unusable::No, Caution::ShiftJisAfterMark},
  };
  for (const FormCase& c : cases) {
    const vqhost::FileForm form = vqhost::JudgeFileForm(c.bytes);
    EXPECT_EQ(form.unusable, c.unusable) << c.what;
    EXPECT_EQ(form.caution, c.caution) << c.what;
  }
}

// A file of a well-known kind that is not text is named as that kind, from its first bytes and,
// in an Office archive or compound file, from the names of its parts; text that merely starts
// with the same letters is text.
TEST(FileForm, NamesWellKnownFilesThatAreNotText) {
  // The length is given because the literal holds NULs; without it the string would stop after
  // five bytes. The rows append a part's name straight after these bytes, so they are not complete
  // archives, only a signature and the names to be found.
  const std::string zip("PK\x03\x04\x14\0\0\0\x08\0", 10);
  const std::string compound("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10);
  // Spells a name as a compound file's directory does: UTF-16 little-endian with a NUL unit at the
  // end. "Book" gives 8 bytes and 2 more. That ending is what sets "Workbook" apart from the start
  // of "WorkbookX", which must not count as a workbook.
  const auto utf16 = [](std::string_view name) {
    std::string out;
    for (const char c : name) out += std::string{c, '\0'};
    // Here the parentheses are needed: two NULs. Braces would give the bytes 02 00.
    return out + std::string(2, '\0');
  };
  struct Row {
    const char* what;
    std::string bytes;
    Unusable unusable;
    // None is expected both for text and for a refused file of no kind named, so it says nothing
    // about refusal without `unusable`.
    vqhost::Binary binary;
  };
  // The 500 NULs put a stream's name at offset 510, well past the signature. Where a compound file
  // holds both "WordDocument" and "Book", Word wins. The "\x7F" stands in a literal of its own
  // because the E of "ELF" would otherwise be read as another hex digit.
  const Row rows[] = {
      {"an Excel workbook (.xlsx)", zip + "[Content_Types].xml" + zip + "xl/workbook.xml",
       Unusable::NotText, vqhost::Binary::ExcelWorkbook},
      {"an Excel workbook with macros (.xlsm)", zip + "xl/workbook.xml", Unusable::NotText,
       vqhost::Binary::ExcelWorkbook},
      {"a binary Excel workbook (.xlsb)", zip + "xl/workbook.bin", Unusable::NotText,
       vqhost::Binary::ExcelWorkbook},
      {"an Excel 97-2003 workbook (.xls)", compound + std::string(500, '\0') + utf16("Workbook"),
       Unusable::NotText, vqhost::Binary::ExcelWorkbook},
      {"an Excel 5.0/95 workbook (.xls)", compound + std::string(500, '\0') + utf16("Book"),
       Unusable::NotText, vqhost::Binary::ExcelWorkbook},
      {"a word of the text, not a stream's name", compound + utf16("WorkbookX"), Unusable::NotText,
       vqhost::Binary::CompoundFile},
      {"a Windows Installer package or a Thumbs.db: no stream of Office's",
       compound + std::string(500, '\0') + utf16("Catalog") + utf16("SummaryInformation"),
       Unusable::NotText, vqhost::Binary::CompoundFile},
      {"a Word document", zip + "word/document.xml", Unusable::NotText,
       vqhost::Binary::WordDocument},
      {"a Word 97-2003 document", compound + utf16("WordDocument"), Unusable::NotText,
       vqhost::Binary::WordDocument},
      {"a Word 97-2003 document whose text holds the word",
       compound + utf16("WordDocument") + utf16("Book"), Unusable::NotText,
       vqhost::Binary::WordDocument},
      {"a PowerPoint presentation", zip + "ppt/presentation.xml", Unusable::NotText,
       vqhost::Binary::Presentation},
      {"an OpenDocument spreadsheet",
       zip + "mimetypeapplication/vnd.oasis.opendocument.spreadsheet", Unusable::NotText,
       vqhost::Binary::OpenDocumentSheet},
      {"another zip", zip + "rename-data.csv", Unusable::NotText, vqhost::Binary::Zip},
      {"a 7z archive", std::string("7z\xBC\xAF\x27\x1C\0\x04", 8), Unusable::NotText,
       vqhost::Binary::SevenZip},
      {"a RAR archive", std::string("Rar!\x1A\x07\x01\0", 8), Unusable::NotText,
       vqhost::Binary::Rar},
      {"an LZH archive", std::string("\x2A\x1B-lh5-\x10\0\0\0", 11), Unusable::NotText,
       vqhost::Binary::Lzh},
      {"a PDF document", std::string("%PDF-1.7\n%\xE2\xE3\n\0", 14), Unusable::NotText,
       vqhost::Binary::Pdf},
      {"a Windows program", std::string("MZ\x90\0\x03\0\0\0", 8), Unusable::NotText,
       vqhost::Binary::WindowsProgram},
      {"a Linux library: not text, of no kind named",
       std::string("\x7F"
                   "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0\x3E\0",
                   20),
       Unusable::NotText, vqhost::Binary::None},
      {"rename data whose header starts as a program does", "MZ-700,title\r\nA1,First\r\n",
       Unusable::No, vqhost::Binary::None},
  };
  for (const Row& row : rows) {
    const vqhost::FileForm form = vqhost::JudgeFileForm(row.bytes);
    EXPECT_EQ(form.unusable, row.unusable) << row.what;
    EXPECT_EQ(form.binary, row.binary) << row.what;
  }
}

TEST(FileForm, NamesTheFirstByteThatTextDoesNotHoldAndItsLine) {
  // The explicit length keeps the NUL and the y after it; as a C string this would be a harmless
  // "x".
  const vqhost::FileForm form = vqhost::JudgeFileForm(kRecords + std::string("x\0y", 3));
  // Stops here on failure, since the byte, offset and line below are about a file refused as not
  // text.
  ASSERT_EQ(form.unusable, Unusable::NotText);
  EXPECT_EQ(form.byte, 0);
  // Counted from 0: the x is at 32, the NUL at 33.
  EXPECT_EQ(form.offset, kRecords.size() + 1);
  EXPECT_EQ(form.line, 4u);
}

// One rule for empty lines (record_lines.h): the file is refused as holding no record exactly
// when check would count no record in it, whatever mix of line ends it has.
TEST(FileForm, NoRecordExactlyWhenCheckCountsNone) {
  // Mixes of LF, CR LF and stray CRs, with and without a final line feed, some holding a lone
  // comma, space or letter. No answers are written beside them: the test asks only that both sides
  // agree, so a change to what counts as an empty line has to reach both.
  const char* const texts[] = {
      "h\n",        "h\r\n\r\n\n", "h\n\n\r\n\r", "h\n\r\r\n", "h\n\n,\n",
      "h\r\n \r\n", "h\n\n\nA",    "h\n\r\n\rA",  "h\nA\n\n",  "h\n\r",
  };
  for (const char* text : texts) {
    // Only NoRecord counts as refused here; a text refused for another reason would have to be one
    // in which check counts a record.
    const bool refused = vqhost::JudgeFileForm(text).unusable == Unusable::NoRecord;
    const std::size_t counted =
        vqhost::CheckRenameData(vqhost::LinkedPlugin(), text, vqhost::CheckSettings{}).records;
    EXPECT_EQ(refused, counted == 0) << testing::PrintToString(text) << ": " << counted;
  }
}

}  // namespace
