#include "tools/vq-host/file_form.h"

#include <algorithm>
#include <string>

#include "tools/vq-host/record_lines.h"
#include "tools/vq-host/terminal_text.h"

namespace vqhost {
namespace {

bool StartsWith(std::string_view bytes, std::string_view prefix) {
  return bytes.substr(0, prefix.size()) == prefix;
}

// NUL bytes at one parity: the high bytes of UTF-16 text that is mostly ASCII.
bool NulsAtOneParity(std::string_view head) {
  std::size_t nuls[2] = {0, 0};
  for (std::size_t i = 0; i < head.size(); ++i) nuls[i % 2] += head[i] == '\0' ? 1 : 0;
  for (int parity = 0; parity < 2; ++parity) {
    const std::size_t positions = (head.size() + 1 - static_cast<std::size_t>(parity)) / 2;
    const std::size_t here = nuls[parity], there = nuls[1 - parity];
    if (here > 0 && here * 4 >= positions && here >= there * 4) return true;
  }
  return false;
}

// Read as UTF-16 in one byte order, the text holds a line feed and nothing that text never holds:
// UTF-16 text in any script (Japanese has no NUL bytes of its own).
bool ReadsAsUtf16Text(std::string_view head, bool bigEndian) {
  bool lineFeed = false;
  bool highSurrogate = false;
  for (std::size_t i = 0; i + 1 < head.size(); i += 2) {
    const auto first = static_cast<unsigned char>(head[i]);
    const auto second = static_cast<unsigned char>(head[i + 1]);
    const unsigned unit = bigEndian ? (first << 8) | second : (second << 8) | first;
    const bool lowSurrogate = unit >= 0xDC00 && unit <= 0xDFFF;
    if (lowSurrogate != highSurrogate) return false;
    highSurrogate = unit >= 0xD800 && unit <= 0xDBFF;
    lineFeed = lineFeed || unit == '\n';
    const bool control = (unit < 0x20 && unit != '\t' && unit != '\n' && unit != '\r') ||
                         (unit >= 0x7F && unit <= 0x9F) || unit >= 0xFFFE;
    if (control) return false;
  }
  return lineFeed;
}

bool LooksLikeUtf16(std::string_view bytes) {
  if (StartsWith(bytes, "\xFF\xFE") || StartsWith(bytes, "\xFE\xFF")) return true;
  const std::string_view head = bytes.substr(0, 4096);
  return NulsAtOneParity(head) || ReadsAsUtf16Text(head, false) || ReadsAsUtf16Text(head, true);
}

bool IsTextByte(unsigned char c) {
  return (c >= 0x20 && c != 0x7F) || c == '\t' || c == '\n' || c == '\r';
}

// A name as an Office compound file's directory holds it: UTF-16 LE, ended by a NUL character.
std::string CompoundName(std::string_view ascii) {
  std::string name;
  for (const char c : ascii) name += std::string{c, '\0'};
  return name + std::string(2, '\0');
}

// The kind of file that `bytes` start as, if it is a well-known one.
Binary KnownKind(std::string_view bytes) {
  const auto holds = [bytes](std::string_view part) {
    return bytes.find(part) != std::string_view::npos;
  };
  if (StartsWith(bytes, "PK\x03\x04")) {
    // An Office file is a zip of parts whose names tell what it is.
    if (holds("xl/workbook.")) return Binary::ExcelWorkbook;
    if (holds("word/document.xml")) return Binary::WordDocument;
    if (holds("ppt/presentation.xml")) return Binary::Presentation;
    if (holds("mimetypeapplication/vnd.oasis.opendocument.spreadsheet")) {
      return Binary::OpenDocumentSheet;
    }
    return Binary::Zip;
  }
  if (StartsWith(bytes, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
    // An Office file of before 2007: a compound file whose streams' names tell what it is (an
    // Excel 5.0/95 workbook's is "Book", the later ones' "Workbook"). Other programs keep files
    // of their own in the format too, as Windows Installer packages and Explorer's Thumbs.db do:
    // no stream names those, so they are named by the format alone.
    if (holds(CompoundName("Workbook"))) return Binary::ExcelWorkbook;
    if (holds(CompoundName("WordDocument"))) return Binary::WordDocument;
    if (holds(CompoundName("PowerPoint Document"))) return Binary::Presentation;
    // Last, the short name: a document's text might hold the word.
    if (holds(CompoundName("Book"))) return Binary::ExcelWorkbook;
    return Binary::CompoundFile;
  }
  if (StartsWith(bytes, "7z\xBC\xAF\x27\x1C")) return Binary::SevenZip;
  if (StartsWith(bytes, "Rar!\x1A\x07")) return Binary::Rar;
  if (bytes.size() > 6 && bytes.substr(2, 3) == "-lh" && bytes[6] == '-') return Binary::Lzh;
  if (StartsWith(bytes, "%PDF-")) return Binary::Pdf;
  if (StartsWith(bytes, "MZ")) return Binary::WindowsProgram;
  return Binary::None;
}

// The first byte that text does not hold where the file is not text: any NUL, or control bytes
// thick enough in the head that this is no text with a stray one (which the report shows
// escaped); null where the file is text.
const unsigned char* NotTextAt(std::string_view bytes) {
  const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = begin + bytes.size();
  const auto* odd = std::find(begin, end, 0);
  if (odd != end) return odd;
  const auto* headEnd = begin + std::min<std::size_t>(bytes.size(), 4096);
  const auto controls = static_cast<std::size_t>(
      std::count_if(begin, headEnd, [](unsigned char c) { return !IsTextByte(c); }));
  if (controls * 64 > static_cast<std::size_t>(headEnd - begin)) {
    return std::find_if_not(begin, headEnd, IsTextByte);
  }
  return nullptr;
}

void SetNotText(FileForm& form, std::string_view bytes, const unsigned char* odd) {
  const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
  form.unusable = Unusable::NotText;
  form.byte = *odd;
  form.offset = static_cast<std::size_t>(odd - begin);
  form.line = 1 + static_cast<std::size_t>(std::count(begin, odd, '\n'));
}

}  // namespace

FileForm JudgeFileForm(std::string_view bytes) {
  FileForm form;
  if (bytes.empty()) {
    form.unusable = Unusable::Empty;
    return form;
  }
  const unsigned char* odd = NotTextAt(bytes);
  if (const Binary kind = KnownKind(bytes); kind != Binary::None && odd != nullptr) {
    SetNotText(form, bytes, odd);
    form.binary = kind;
    return form;
  }
  if (LooksLikeUtf16(bytes)) {
    form.unusable = Unusable::Utf16;
    return form;
  }
  if (odd != nullptr) {
    SetNotText(form, bytes, odd);
    return form;
  }
  if (const std::size_t cr = bytes.find('\r'); bytes.find('\n') == std::string_view::npos &&
                                               cr != std::string_view::npos &&
                                               cr + 1 < bytes.size()) {
    form.unusable = Unusable::CrLineEnds;
    return form;
  }
  if (!HoldsRecord(bytes)) {
    form.unusable = Unusable::NoRecord;
    return form;
  }
  const bool byteOrderMark = StartsWith(bytes, "\xEF\xBB\xBF");
  const std::string_view rest = bytes.substr(byteOrderMark ? 3 : 0);
  const bool beyondAscii = std::any_of(
      rest.begin(), rest.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  if (beyondAscii && IsUtf8(rest)) {
    form.caution = Caution::Utf8Text;
  } else if (byteOrderMark) {
    form.caution = beyondAscii ? Caution::ShiftJisAfterMark : Caution::Utf8ByteOrderMark;
  }
  return form;
}

}  // namespace vqhost
