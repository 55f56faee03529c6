#include "tests/cases/lookup_cases.h"

#include <initializer_list>
#include <string>
#include <string_view>

#include "tests/cases/guarded_buffer.h"

namespace vqcases {
namespace {

constexpr int kNoRecord = -512;
constexpr int kNoField = -768;
constexpr int kOutOfRange = -769;

constexpr Getter T = Getter::Title;
constexpr Getter M = Getter::Maker;
constexpr Getter V = Getter::Version;
constexpr Getter C = Getter::Country;
constexpr Getter Y = Getter::Year;

// Joins lines into one text, each line followed by `end`.
std::string Lines(std::initializer_list<std::string_view> lines, std::string_view end = "\n") {
  std::string text;
  for (std::string_view line : lines) (text += line) += end;
  return text;
}

// A header, then records with every kind of year field, one record a line as the rename data
// holds it: key (field 0), title, maker, version (6), year (13), country (14); CR LF line ends.
const std::string kCatalog = Lines(
    {
        "id,title,maker,c3,c4,c5,version,c7,c8,c9,c10,c11,c12,year,country,c15",
        "0000ABCD,Alpha Title,Maker A,m3,m4,m5,1.0,m7,m8,m9,m10,m11,m12,1987,JP,z",
        "0000beef,Beta,Maker B,m3,m4,m5,2.1b,m7,m8,m9,m10,m11,m12,2060,US,z",
        "11112222,\x83\x65\x83\x58\x83\x67,Maker C,m3,m4,m5,v3,m7,m8,m9,m10,m11,m12,1850,DE,z",
        "33334444,Old,Maker D,m3,m4,m5,0.9,m7,m8,m9,m10,m11,m12,1849,FR,z",
        "55556666,Future,Maker E,m3,m4,m5,9,m7,m8,m9,m10,m11,m12,2061,GB,z",
        "77778888,Words,Maker F,m3,m4,m5,1,m7,m8,m9,m10,m11,m12,unknown,IT,z",
        "9999AAAA,Blank,Maker G,m3,m4,m5,1,m7,m8,m9,m10,m11,m12,,ES,z",
        "BBBBCCCC,Minus,Maker H,m3,m4,m5,1,m7,m8,m9,m10,m11,m12,-1,NL,z",
        "DDDDEEEE,Suffix,Maker I,m3,m4,m5,1,m7,m8,m9,m10,m11,m12,1995abc,SE,z",
        "FFFF0000,Spaces,Maker J,m3,m4,m5,1,m7,m8,m9,m10,m11,m12,  2001,NO,z",
        "12121212,Question,Maker K,m3,m4,m5,1,m7,m8,m9,m10,m11,m12,19??,FI,z",
    },
    "\r\n");
// The catalogue with one more record, which holds a record's key as its title.
const std::string kCatalogAndTitle = kCatalog + "X,0000ABCD,Other\r\n";

// The bare key ABCD inside a longer field, and the widened key 0000ABCD framed on a later line.
constexpr const char* kWidened = "hdr\nr1,xABCDx,one\nr2,two,0000ABCD,end\n";
// Kind 1 widens to four bytes.
constexpr const char* kWidenedShort = "h\na,xBCx,1\nb,t2,00BC,\n";
// A bare occurrence first, then the key as field 0 of a later line.
constexpr const char* kFieldZero = "h\nx1,title1,ABCD99\nABCD,title2,more\n";
// A bare occurrence first, then the key as the last field of a CR LF line.
constexpr const char* kLastField = "h\n1,t1,ABCDE\r\n2,t2,ABCD\r\n";
// The key as the last field, closed by a CR that ends the text.
constexpr const char* kLastFieldAtEnd = "h\n1,t1,xABCDx\n2,t3,ABCD\r";
// A CR that is not followed by LF does not end a field.
constexpr const char* kLoneCr = "h\n1,t1,ABCD\rX\nABCDZ,t2\n";
// A bare occurrence, then the key framed on a later line: framed wins.
constexpr const char* kFramedLater = "h\n1,t1,xABCDx\n2,t2,ABCD,q\n";
constexpr const char* kTwoFramed = "h\n1,t1,ABCD,\n2,t2,ABCD,\n";

// Records of filler on both sides of the ones a case is about. Before them, they place those
// beyond the first blocks of every vector width, which the search takes on its careful first
// steps; after them, more than the two pairs of 64-byte blocks that the hot loop checks ahead for
// the text's end, which it leaves to the careful last steps. So the search meets the records
// in its hot loop, whose probes fold letters themselves, at every width and alignment.
constexpr std::string_view kFiller =
    "p,.........................................................................";
const std::string kFillerLines = Lines({kFiller, kFiller, kFiller, kFiller, kFiller});
// The zero-widened key framed first, the key itself framed later: the key itself wins.
const std::string kWidenedThenFramed =
    "h\n" + kFillerLines + Lines({"r1,t1,0000ABCD,x", "r2,t2,ABCD,y"}) + kFillerLines;
// Each letter at an end of the alphabet in upper case, first in the key (A) and last (Z), with
// the same key in lower case on a later record. A lower-case key finds the upper-case record only
// through the fold (a probe that compared exactly would find its own case, the later one). Then
// the bytes just outside the letters' ranges (@ [ and ` {), which no fold may take for letters.
const std::string kAlphabetEnds =
    "h\n" + kFillerLines +
    Lines({"1,t1,AQ,", "2,t2,aq,", "3,t3,QZ,", "4,t4,qz,", "5,t5,@[,", "6,t6,`{,"}) + kFillerLines;
// The header holds the key; only the records count.
constexpr const char* kKeyInHeader = "ABCD,h\n1,t1,x\nABCD,t2\n";
constexpr const char* kFramedInHeader = "h,ABCD,x\n1,t1,ABCD\n";
constexpr const char* kOnlyHeader = "ABCD,h\n1,t1\n";

}  // namespace

const LookupCase kLookupCases[] = {
    // Every getter on an ordinary record, key in field 0.
    {"title", kCatalog.c_str(), "0000ABCD", 0, T, 64, 11, "Alpha Title"},
    {"maker", kCatalog.c_str(), "0000ABCD", 0, M, 64, 7, "Maker A"},
    {"version", kCatalog.c_str(), "0000ABCD", 0, V, 64, 3, "1.0"},
    {"country", kCatalog.c_str(), "0000ABCD", 0, C, 64, 2, "JP"},
    {"year", kCatalog.c_str(), "0000ABCD", 0, Y, 0, 1987, nullptr},
    {"key case is folded, field case kept", kCatalog.c_str(), "0000abcd", 0, T, 64, 11,
     "Alpha Title"},
    {"lower-case key in the text", kCatalog.c_str(), "0000BEEF", 0, M, 64, 7, "Maker B"},
    {"Shift_JIS title passes unchanged", kCatalog.c_str(), "11112222", 0, T, 64, 6,
     "\x83\x65\x83\x58\x83\x67"},
    {"cut between lead and trail byte", kCatalog.c_str(), "11112222", 0, T, 2, 1, "\x83"},

    // The copy-out convention through a getter.
    {"size query", kCatalog.c_str(), "0000ABCD", 0, T, 0, 12, nullptr},
    {"size 1 writes only the NUL", kCatalog.c_str(), "0000ABCD", 0, T, 1, 0, ""},
    {"size L shortens by one", kCatalog.c_str(), "0000ABCD", 0, T, 11, 10, "Alpha Titl"},
    {"size L+1 copies all", kCatalog.c_str(), "0000ABCD", 0, T, 12, 11, "Alpha Title"},

    // Years: bounds, leading numbers, empty and -1.
    {"year upper bound", kCatalog.c_str(), "0000BEEF", 0, Y, 0, 2060, nullptr},
    {"year lower bound", kCatalog.c_str(), "11112222", 0, Y, 0, 1850, nullptr},
    {"year below bound", kCatalog.c_str(), "33334444", 0, Y, 0, kOutOfRange, nullptr},
    {"year above bound", kCatalog.c_str(), "55556666", 0, Y, 0, kOutOfRange, nullptr},
    {"year that is a word", kCatalog.c_str(), "77778888", 0, Y, 0, kOutOfRange, nullptr},
    {"empty year", kCatalog.c_str(), "9999AAAA", 0, Y, 0, kNoField, nullptr},
    {"year -1", kCatalog.c_str(), "BBBBCCCC", 0, Y, 0, kNoField, nullptr},
    {"year with a suffix", kCatalog.c_str(), "DDDDEEEE", 0, Y, 0, 1995, nullptr},
    {"year after spaces", kCatalog.c_str(), "FFFF0000", 0, Y, 0, 2001, nullptr},
    {"two digits and question marks", kCatalog.c_str(), "12121212", 0, Y, 0, kOutOfRange, nullptr},
    {"year as the last field, CR LF", "h\nK,t,m,3,4,5,v,7,8,9,10,11,12,1977\r\n", "K", 3, Y, 0,
     1977, nullptr},

    // Missing keys and kinds.
    {"missing key", kCatalog.c_str(), "ZZZZ", 0, T, 64, kNoRecord, nullptr},
    {"missing key, year", kCatalog.c_str(), "ZZZZ", 0, Y, 0, kNoRecord, nullptr},
    {"kind 33 finds nothing", kCatalog.c_str(), "0000ABCD", 33, T, 64, kNoRecord, nullptr},
    {"kind 33 reads no text", nullptr, "0000ABCD", 33, Y, 0, kNoRecord, nullptr},
    {"negative kind searches alike", kCatalog.c_str(), "0000ABCD", -5, C, 64, 2, "JP"},
    {"kind 32 searches alike", kCatalog.c_str(), "0000ABCD", 32, V, 64, 3, "1.0"},

    // Search tiers.
    {"widened key, kind 0", kWidened, "abcd", 0, T, 64, 3, "two"},
    {"widened key, kind 32", kWidened, "abcd", 32, T, 64, 3, "two"},
    {"kind 1 widens to 4 only", kWidened, "abcd", 1, T, 64, 6, "xABCDx"},
    {"kind 2 does not widen", kWidened, "abcd", 2, T, 64, 6, "xABCDx"},
    {"negative kind does not widen", kWidened, "ABCD", -1, T, 64, 6, "xABCDx"},
    {"kind 1 widened key", kWidenedShort, "bc", 1, T, 64, 2, "t2"},
    {"kind 0 too wide for that", kWidenedShort, "bc", 0, T, 64, 4, "xBCx"},
    {"field 0 beats a bare match", kFieldZero, "ABCD", 5, T, 64, 6, "title2"},
    {"last field before CR LF", kLastField, "ABCD", 5, T, 64, 2, "t2"},
    {"last field before a final CR", kLastFieldAtEnd, "abcd", 5, T, 64, 2, "t3"},
    {"lone CR is no field end", kLoneCr, "ABCD", 5, T, 64, 2, "t1"},
    {"framed beats an earlier bare match", kFramedLater, "ABCD", 5, T, 64, 2, "t2"},
    {"first framed match wins", kTwoFramed, "abcd", 5, T, 64, 2, "t1"},
    {"framed beats an earlier widened match", kWidenedThenFramed.c_str(), "abcd", 0, T, 64, 2,
     "t2"},
    {"framed beats an earlier widened match, kind 32", kWidenedThenFramed.c_str(), "ABCD", 32, T,
     64, 2, "t2"},
    {"a key starting with a finds A", kAlphabetEnds.c_str(), "aq", 5, T, 64, 2, "t1"},
    {"a key ending in z finds Z", kAlphabetEnds.c_str(), "qz", 5, T, 64, 2, "t3"},
    {"backquote and brace are no letters", kAlphabetEnds.c_str(), "`{", 5, T, 64, 2, "t6"},
    {"at sign and bracket are no letters", kAlphabetEnds.c_str(), "@[", 5, T, 64, 2, "t5"},
    {"backquote is not an at sign", kAlphabetEnds.c_str(), "`[", 5, T, 64, kNoRecord, nullptr},
    {"framed later beats field 0 earlier", kCatalogAndTitle.c_str(), "0000abcd", 0, M, 64, 5,
     "Other"},
    {"key framed as another record's title", "h\nX,0000ABCD,Other\r\n0000ABCD,Real,Mk\r\n",
     "0000ABCD", 0, M, 64, 5, "Other"},
    {"trail bytes fold too", "h\n\x83\x41X,title\n", "\x83\x61x", 3, T, 64, 5, "title"},
    {"key with a line end", "h\n1,t1\n2,t2\n", "t1\n2", 3, T, 64, 2, "t1"},
    {"key in field 0 of the first record", "h\nABCD,t\n", "ABCD", 3, T, 64, 1, "t"},

    // The header is never a record.
    {"header match is skipped", kKeyInHeader, "ABCD", 5, T, 64, 2, "t2"},
    {"framed header match is skipped", kFramedInHeader, "ABCD", 5, T, 64, 2, "t1"},
    {"key only in the header", kOnlyHeader, "ABCD", 5, T, 64, kNoRecord, nullptr},
    {"no line end: no records", "ABCD,t1,m1", "ABCD", 5, T, 64, kNoRecord, nullptr},
    {"no line end: year", "ABCD,t1,m1", "ABCD", 5, Y, 0, kNoRecord, nullptr},

    // The field walk stays on its line; fields end at comma, line end or text end.
    {"short line has no maker", "h\nK,t\nx,y,z\n", "K", 3, M, 64, kNoField, nullptr},
    {"short line keeps its title", "h\nK,t\nx,y,z\n", "K", 3, T, 64, 1, "t"},
    {"short line has no year", "h\nK,t\nx,y,z,1,2,3,4,5,6,7,8,9,10,1999,q\n", "K", 3, Y, 0,
     kNoField, nullptr},
    {"field runs to the end of the text", "h\nK,last", "K", 3, T, 64, 4, "last"},
    {"final CR is not part of the field", "h\nK,last\r", "K", 3, T, 64, 4, "last"},
    {"inner CR stays", "h\nK,la\rst", "K", 3, T, 64, 5, "la\rst"},
    {"CR before a comma stays", "h\nK,a\r,b\n", "K", 3, T, 64, 2, "a\r"},
    {"CR LF is not part of the field", "h\nK,t\r\n", "K", 3, T, 64, 1, "t"},
    {"empty field", "h\nK,,m\n", "K", 3, T, 8, 0, ""},
    {"empty field size query", "h\nK,,m\n", "K", 3, T, 0, 1, nullptr},
    {"empty field before CR LF", "h\nK,\r\n", "K", 3, T, 8, 0, ""},

    // Bad arguments a host might still send.
    {"empty key", kCatalog.c_str(), "", 0, T, 64, kNoRecord, nullptr},
    {"empty key, year", kCatalog.c_str(), "", 0, Y, 0, kNoRecord, nullptr},
    {"null key", kCatalog.c_str(), nullptr, 0, T, 64, kNoRecord, nullptr},
    {"null text", nullptr, "0000ABCD", 0, C, 64, kNoRecord, nullptr},
    {"null text, year", nullptr, "0000ABCD", 0, Y, 0, kNoRecord, nullptr},
    {"key longer than the text", "h\nab\n", "abcdefghijklmnop", 0, T, 64, kNoRecord, nullptr},
    {"empty text", "", "K", 0, T, 64, kNoRecord, nullptr},
    {"only commas", ",,,,\n,,,,", "K", 0, T, 64, kNoRecord, nullptr},
};

const std::size_t kLookupCaseCount = sizeof(kLookupCases) / sizeof(kLookupCases[0]);

TextGetterFn TextGetterOf(const Getters& getters, Getter getter) {
  switch (getter) {
    case Getter::Title:
      return getters.title;
    case Getter::Maker:
      return getters.maker;
    case Getter::Version:
      return getters.version;
    default:
      return getters.country;
  }
}

std::string RunCase(const LookupCase& c, const Getters& getters) {
  vqtest::GuardedBuffer guarded(c.bufferSize);
  int result = 0;
  if (c.getter == Getter::Year) {
    result = getters.year(c.text, c.key, c.kind);
  } else {
    char* buffer = guarded.data();
    char* const before = buffer;
    result = TextGetterOf(getters, c.getter)(c.text, c.key, c.kind, buffer, c.bufferSize);
    if (buffer != before) return "the caller's pointer was changed";
  }

  std::string failure;
  if (result != c.expected) {
    failure = "returned " + std::to_string(result) + ", expected " + std::to_string(c.expected);
  }
  std::string expected = guarded.Untouched();
  if (c.written != nullptr) {
    const std::string written = c.written;
    expected.replace(0, written.size() + 1, written + '\0');
  }
  if (guarded.Contents() != expected || !guarded.LeadingGuardIntact()) {
    if (!failure.empty()) failure += "; ";
    failure += c.written == nullptr ? "bytes were written" : "buffer bytes differ";
  }
  return failure;
}

}  // namespace vqcases
