// What kind of file a rename data file is, judged from its bytes before anything is looked up.
//
// The host hands the plug-in the file's bytes as one NUL-terminated Shift_JIS text, cut into
// lines at LF: a header line, then one record per line. A file that cannot be that is refused:
//   empty       no byte at all;
//   no record   no LF, or no line after the header that holds anything but its line end (a
//               header alone, or with empty lines: record_lines.h says what an empty line is);
//   UTF-16      a UTF-16 byte order mark (FF FE or FE FF) first; or, in the first 4 KiB, NUL bytes
//               at one parity (even or odd offsets) in at least a quarter of those positions and
//               at least four times as many as at the other parity: the high bytes of text
//               that is mostly ASCII; or the first 4 KiB, read as UTF-16 in either byte order,
//               holds a line feed and no character that text never holds (a control character
//               other than TAB, LF and CR, U+FFFE or U+FFFF, half a surrogate pair): UTF-16 text
//               in any script, mostly Japanese say;
//   CR alone    no LF, but a CR with more text after it: lines that end in CR alone, as some
//               programs save them, which the host reads as one line;
//   not text    any NUL byte (the host would see only the text before it); or, in the first
//               4 KiB, more than one byte in 64 that plain text never holds: a control byte
//               below 0x20 other than TAB, LF and CR, or DEL. (A text with a stray control byte
//               is still rename data: the report shows such bytes escaped.) A file that is not
//               text and starts as a well-known kind of file does (a workbook, a zip, a PDF, a
//               program) is named as that kind, from its first bytes and, in an archive of
//               Office, from the names of the parts it holds. This is judged first, so that no
//               such file is taken for UTF-16 by its NUL bytes.
// A file saved as UTF-8 is usable, but the host will show its text garbled: it is cautioned
// against when it starts with a UTF-8 byte order mark, or when it is valid UTF-8 and holds a byte
// above 0x7F (Japanese text in Shift_JIS is almost never valid UTF-8). A UTF-8 byte order mark
// before text beyond ASCII that is not UTF-8 stands before Shift_JIS text: the host reads the
// text right, but an editor that believes the mark does not, and that too is cautioned against.
#pragma once

#include <cstddef>
#include <string_view>

namespace vqhost {

enum class Unusable { No, Empty, NoRecord, CrLineEnds, Utf16, NotText };
// The kind of a file that is not text, where its first bytes tell.
enum class Binary {
  None,
  ExcelWorkbook,
  OpenDocumentSheet,
  WordDocument,
  Presentation,
  CompoundFile,  // of the format of Office 97-2003 documents, but of no kind named above
  Zip,
  SevenZip,
  Rar,
  Lzh,
  Pdf,
  WindowsProgram,
};
enum class Caution { None, Utf8ByteOrderMark, Utf8Text, ShiftJisAfterMark };

struct FileForm {
  Unusable unusable = Unusable::No;
  Caution caution = Caution::None;
  // For NotText: the kind of file, where known; the first byte that text does not hold, where it
  // stands, and its line (from 1).
  Binary binary = Binary::None;
  unsigned char byte = 0;
  std::size_t offset = 0;
  std::size_t line = 0;
};

FileForm JudgeFileForm(std::string_view bytes);

}  // namespace vqhost
