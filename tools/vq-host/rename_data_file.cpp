#include "tools/vq-host/rename_data_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "tools/vq-host/messages.h"
#include "tools/vq-host/native_paths.h"

namespace vqhost {
namespace {

// The reasons vq-host tells in a sentence of its own; nullptr for any other.
const Message* ToldReason(int error) {
  switch (error) {
    case ENOENT:
      return &text::kNoSuchFile;
    case EACCES:
      return &text::kAccessDenied;
    case EINVAL:  // Windows: a " or * in the name
      return &text::kInvalidName;
    case ENOTDIR:
      return &text::kNotFolder;
    case ENAMETOOLONG:
      return &text::kPathTooLong;
    default:
      return nullptr;
  }
}

// The system's reason as a sentence of ours; any other reason in the C library's own text, which
// is English, in parentheses.
std::string Reason(int error, Language language) {
  if (const Message* told = ToldReason(error)) {
    return Say(language, text::kSentenceBreak) + Say(language, *told);
  }
  return error == 0 ? std::string() : Say(language, text::kSystemSays, {std::strerror(error)});
}

std::string Hex(unsigned char byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return hex;
}

// Reads every byte; errno is set when nothing is returned.
std::optional<std::string> ReadWholeFile(const std::string& path) {
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenForReading(path), &std::fclose);
  if (!file) return std::nullopt;
  // Read in place, in one piece where the size is known: a large file copied in pieces through
  // a growing string cost more than the reading itself.
  std::string data;
  if (std::fseek(file.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(file.get());
    if (size > 0) data.reserve(static_cast<std::size_t>(size));
    std::rewind(file.get());
  }
  char chunk[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file.get());
    data.append(chunk, n);
    if (n < sizeof chunk) break;
  }
  if (std::ferror(file.get())) return std::nullopt;
  return data;
}

// The sentence for a file of a well-known kind that is not text: what it is, and what to do.
std::string BinaryRefusal(Binary binary, const std::string& path, Language language) {
  const auto named = [&](const Message& kind) {
    return Say(language, text::kKnownBinary, {path, Say(language, kind)});
  };
  const auto archive = [&](const char* format) {
    return Say(language, text::kArchive, {path, format});
  };
  switch (binary) {
    case Binary::ExcelWorkbook:
      return Say(language, text::kExcelWorkbook, {path});
    case Binary::OpenDocumentSheet:
      return Say(language, text::kOpenDocumentSheet, {path});
    case Binary::WordDocument:
      return named(text::kWordDocument);
    case Binary::Presentation:
      return named(text::kPresentation);
    case Binary::OfficeDocument:
      return named(text::kOfficeDocument);
    case Binary::Pdf:
      return named(text::kPdfDocument);
    case Binary::WindowsProgram:
      return named(text::kWindowsProgram);
    case Binary::Zip:
      return archive("zip");
    case Binary::SevenZip:
      return archive("7z");
    case Binary::Rar:
      return archive("RAR");
    case Binary::Lzh:
      return archive("LZH");
    case Binary::None:
      break;
  }
  return {};
}

// The sentence for a file that cannot be rename data.
std::string Refusal(const FileForm& form, const std::string& path, Language language) {
  if (form.unusable == Unusable::NotText && form.binary != Binary::None) {
    return BinaryRefusal(form.binary, path, language);
  }
  switch (form.unusable) {
    case Unusable::Empty:
      return Say(language, text::kEmpty, {path});
    case Unusable::NoRecord:
      return Say(language, text::kNoRecord, {path});
    case Unusable::CrLineEnds:
      return Say(language, text::kCrLineEnds, {path});
    case Unusable::Utf16:
      return Say(language, text::kUtf16, {path});
    case Unusable::NotText:
      return Say(language, text::kNotText, {path, Hex(form.byte), std::to_string(form.line)});
    case Unusable::No:
      break;
  }
  return {};
}

}  // namespace

std::string PathHint(const std::string& path, Language language) {
#if defined(_WIN32)
  // No Windows file name holds a quote: one in the path came from a \" that closed nothing.
  if (path.find('"') != std::string::npos) return Say(language, text::kQuoteHint);
#else
  (void)path;
  (void)language;
#endif
  return {};
}

std::string CannotRead(int error, const std::string& path, Language language) {
  return Say(language, text::kCannotRead, {path}) + Reason(error, language) +
         PathHint(path, language);
}

std::optional<RenameData> LoadRenameData(const std::string& path, Language language) {
  if (IsFolder(path)) {
    Complain(language, Say(language, text::kIsFolder, {path}));
    return std::nullopt;
  }
  std::optional<std::string> bytes = ReadWholeFile(path);
  if (!bytes) {
    const int error = errno;
    Complain(language, error == EISDIR ? Say(language, text::kIsFolder, {path})
                                       : CannotRead(error, path, language));
    return std::nullopt;
  }
  const FileForm form = JudgeFileForm(*bytes);
  if (form.unusable != Unusable::No) {
    Complain(language, Refusal(form, path, language));
    return std::nullopt;
  }
  return RenameData{std::move(*bytes), form.caution};
}

std::string CautionSentence(Caution caution, const std::string& file, Language language) {
  const auto sentence = [&](const Message& message) {
    return EndSentence(language, Say(language, message, {file}));
  };
  switch (caution) {
    case Caution::Utf8ByteOrderMark:
      return sentence(text::kUtf8Bom);
    case Caution::Utf8Text:
      return sentence(text::kUtf8Text);
    case Caution::ShiftJisAfterMark:
      return sentence(text::kShiftJisAfterMark);
    case Caution::None:
      break;
  }
  return {};
}

}  // namespace vqhost
