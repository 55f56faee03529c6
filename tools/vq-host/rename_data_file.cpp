#include "tools/vq-host/rename_data_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <sys/stat.h>
#include <sys/types.h>
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#endif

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

// What reading a whole file gave: its bytes, or why not.
struct WholeFile {
  std::optional<std::string> bytes;
  int error = 0;  // errno, when the file could not be opened or read
  enum class Problem { None, TooLarge, NoMemory, Changed } problem = Problem::None;
  std::uint64_t size = 0, limit = 0, sizeAfter = 0;
};

// The size of an open file, in 64 bits on every platform (ftell's long has 32 on Windows); nothing
// for what has no size of its own (a pipe, a device), which is read as it comes.
std::optional<std::uint64_t> FileSize(std::FILE* file) {
#if defined(_WIN32)
  struct _stat64 status {};
  if (_fstat64(_fileno(file), &status) != 0 || (status.st_mode & _S_IFREG) == 0) {
    return std::nullopt;
  }
#else
  struct stat status {};
  if (fstat(fileno(file), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
#endif
  return static_cast<std::uint64_t>(status.st_size);
}

// Reads what has no size of its own to its end, in pieces, up to `limit` bytes; a larger one is
// refused as a file would be.
void ReadToEnd(std::FILE* file, WholeFile& whole) {
  std::string data;
  char chunk[1 << 16];
  for (;;) {
    const std::size_t n = std::fread(chunk, 1, sizeof chunk, file);
    if (data.size() + n > whole.limit) {
      whole.size = data.size() + n;
      whole.problem = WholeFile::Problem::TooLarge;
      return;
    }
    data.append(chunk, n);
    if (n < sizeof chunk) break;
  }
  if (std::ferror(file)) {
    whole.error = errno != 0 ? errno : EIO;
    return;
  }
  whole.size = data.size();
  whole.bytes = std::move(data);
}

// Reads every byte, in one piece of the size the file has (a file copied in pieces through a
// growing string cost more than the reading itself, and twice the memory at its end). A file that
// gives more bytes than that, or fewer, changed while it was read.
WholeFile ReadWholeFile(const std::string& path) {
  WholeFile whole;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(OpenForReading(path), &std::fclose);
  if (!file) {
    whole.error = errno;
    return whole;
  }
  whole.limit = ReadLimit();
  const std::optional<std::uint64_t> size = FileSize(file.get());
  if (!size) {
    try {
      ReadToEnd(file.get(), whole);
    } catch (const std::bad_alloc&) {
      whole.problem = WholeFile::Problem::NoMemory;
    }
    return whole;
  }
  whole.size = *size;
  if (whole.size > whole.limit) {
    whole.problem = WholeFile::Problem::TooLarge;
    return whole;
  }
  std::string data;
  try {
    data.resize(static_cast<std::size_t>(whole.size));
  } catch (const std::bad_alloc&) {
    whole.problem = WholeFile::Problem::NoMemory;
    return whole;
  }
  std::size_t got = 0;
  while (got < data.size()) {
    const std::size_t n = std::fread(data.data() + got, 1, data.size() - got, file.get());
    if (n == 0) break;
    got += n;
  }
  char more = 0;
  const bool longer = got == data.size() && std::fread(&more, 1, 1, file.get()) == 1;
  if (std::ferror(file.get())) {
    whole.error = errno != 0 ? errno : EIO;
    return whole;
  }
  if (longer || got < data.size()) {
    whole.problem = WholeFile::Problem::Changed;
    whole.sizeAfter = FileSize(file.get()).value_or(got + (longer ? 1 : 0));
    return whole;
  }
  whole.bytes = std::move(data);
  return whole;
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
    case Binary::CompoundFile:
      return named(text::kCompoundFile);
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
  // No Windows file name holds a quote: one in the path came from a \" that closed nothing, and
  // whatever followed it on the command line came along.
  if (const std::size_t quote = path.find('"'); quote != std::string::npos) {
    return Say(language, quote + 1 == path.size() ? text::kQuoteHint : text::kQuoteHintFollowed);
  }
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
  WholeFile whole = ReadWholeFile(path);
  switch (whole.problem) {
    case WholeFile::Problem::TooLarge:
      Complain(language, TooLargeSentence(path, whole.size, whole.limit, language));
      return std::nullopt;
    case WholeFile::Problem::NoMemory:
      ComplainNoMemory(path, whole.size, language);
      return std::nullopt;
    case WholeFile::Problem::Changed:
      Complain(language,
               Say(language, text::kFileChanged,
                   {path, SizeText(whole.size, language), SizeText(whole.sizeAfter, language)}));
      return std::nullopt;
    case WholeFile::Problem::None:
      break;
  }
  if (!whole.bytes) {
    Complain(language, whole.error == EISDIR ? Say(language, text::kIsFolder, {path})
                                             : CannotRead(whole.error, path, language));
    return std::nullopt;
  }
  const FileForm form = JudgeFileForm(*whole.bytes);
  if (form.unusable != Unusable::No) {
    Complain(language, Refusal(form, path, language));
    return std::nullopt;
  }
  return RenameData{std::move(*whole.bytes), form.caution, whole.size};
}

void ComplainNoMemory(const std::string& path, std::uint64_t size, Language language) {
  Complain(language, Say(language, text::kNoMemoryFor, {path, SizeText(size, language)}));
}

std::string TooLargeSentence(const std::string& path, std::uint64_t size, std::uint64_t limit,
                             Language language) {
  if (limit == 0) return Say(language, text::kNoMemoryFor, {path, SizeText(size, language)});
  return Say(language, text::kTooLarge,
             {path, SizeText(size, language), SizeText(limit, language)});
}

std::uint64_t ReadLimit() {
  // Below 2 GiB on every platform; where the address space is smaller, two thirds of what is
  // free of it once a reserve for the program's own needs is set aside.
  constexpr std::uint64_t kCap = (std::uint64_t{1} << 31) - 1;
  constexpr std::uint64_t kReserve = std::uint64_t{64} << 20;
  std::uint64_t free = 0;
#if defined(_WIN32)
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return kCap;
  free = status.ullAvailVirtual;
#else
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return kCap;
  free = static_cast<std::uint64_t>(limit.rlim_cur);
#endif
  const std::uint64_t room = free > kReserve ? (free - kReserve) / 3 * 2 : 0;
  return std::min(kCap, room);
}

std::string SizeText(std::uint64_t bytes, Language language) {
  const std::string exact = [bytes] {
    std::string digits = std::to_string(bytes);
    for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
    return digits;
  }();
  if (bytes < 1024) return Say(language, text::kBytes, {exact});
  const char* units[] = {"KB", "MB", "GB", "TB"};
  std::size_t unit = 0;
  std::uint64_t scale = 1024;
  while (unit + 1 < std::size(units) && bytes >= scale * 1024) {
    scale *= 1024;
    ++unit;
  }
  // Three significant digits, truncated: in hundredths (at least 100), then cut to the digits
  // that count.
  const std::uint64_t hundredths = bytes * 100 / scale;
  const std::size_t decimals = hundredths < 1000 ? 2 : hundredths < 10000 ? 1 : 0;
  std::string shown = std::to_string(hundredths / (decimals == 2 ? 1 : decimals == 1 ? 10 : 100));
  if (decimals > 0) shown.insert(shown.size() - decimals, ".");
  shown += std::string(" ") + units[unit];
  return Say(language, text::kSize, {shown, exact});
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
