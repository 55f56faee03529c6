/*
 * Replaces the buffers of std::cout and std::cerr so that UTF-8 text is gathered, converted at
 * whole-character borders into the stream's encoding and sent straight to the system handle.
 * Streams are installed first, standard output's form may then be changed, and the finishing call
 * comes last, since it alone writes a character cut short and tells of lost characters or a failed
 * write. The two buffers and the console's code page are kept in file-level variables that these
 * calls share. Bytes to pass through unconverted travel inside the text as private use characters
 * and are turned back during conversion.
 */
#include "tools/vq-host/output_streams.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>

#include "tools/vq-host/console.h"
#include "tools/vq-host/messages.h"
#include "tools/vq-host/shift_jis.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace vqhost {

StreamEncoding EncodingFor(OutputForm form, bool windows, unsigned consoleCodePage) {
  constexpr unsigned kShiftJis = 932, kUtf8 = 65001;
  switch (form) {
    case OutputForm::ShiftJis:
      // The page is 932 on every platform; only the line ends follow `windows`.
      return {kShiftJis, windows, false};
    case OutputForm::Csv:
      return windows ? StreamEncoding{kUtf8, true, true} : StreamEncoding{};
    case OutputForm::Json:
      return windows ? StreamEncoding{kUtf8, true, false} : StreamEncoding{};
    case OutputForm::Report:
      break;
  }
  // Elsewhere the console page is ignored, and the default encoding, page 0, leaves the text as it
  // is.
  return windows ? StreamEncoding{consoleCodePage, true, false} : StreamEncoding{};
}

namespace {

// A carried byte b is U+F700 + b: in UTF-8 EF 9E 80 to EF 9F BF.
constexpr char32_t kCarrierBase = 0xF700;

}  // namespace

std::string CarryBytes(std::string_view bytes) {
  std::string carried;
  carried.reserve(bytes.size());
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      carried += c;
      continue;
    }
    // Byte 0x83 becomes U+F783, written EF 9E 83. Each carried byte takes three bytes here, so the
    // result can outgrow what was reserved.
    const char32_t code = kCarrierBase + byte;
    carried += static_cast<char>(0xE0 | (code >> 12));
    carried += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    carried += static_cast<char>(0x80 | (code & 0x3F));
  }
  return carried;
}

bool CarriedByte(std::string_view utf8, std::size_t at, unsigned char& byte) {
  if (at + 3 > utf8.size() || static_cast<unsigned char>(utf8[at]) != 0xEF) return false;
  const auto second = static_cast<unsigned char>(utf8[at + 1]);
  const auto third = static_cast<unsigned char>(utf8[at + 2]);
  // Second byte 9E covers U+F780 to U+F7BF and 9F covers U+F7C0 to U+F7FF, so EF 9F BF gives back
  // 0xFF. `byte` is left untouched when the answer is false.
  if ((second != 0x9E && second != 0x9F) || (third & 0xC0) != 0x80) return false;
  const char32_t code = 0xF000 | (char32_t{second & 0x3Fu} << 6) | (third & 0x3Fu);
  if (code < kCarrierBase + 0x80) return false;
  byte = static_cast<unsigned char>(code - kCarrierBase);
  return true;
}

std::string EncodeText(std::string_view utf8, const StreamEncoding& encoding, bool& lossy) {
  std::string out;
  out.reserve(utf8.size() + utf8.size() / 16);
  std::string run;
  // Converts the ordinary text gathered so far. It must run before a carried byte is appended and
  // once more after the loop, or text would land out of order or be dropped.
  const auto endRun = [&] {
    if (run.empty()) return;
    // UTF-8 output is copied, so `lossy` can change only on the code page branch.
    if (encoding.codePage == 0 || encoding.codePage == 65001) {
      out += run;
    } else {
      out += Utf8ToCodePage(run, encoding.codePage, lossy);
    }
    run.clear();
  };
  // Stepping byte by byte cannot split a character wrongly: in valid UTF-8, neither 0xEF nor LF
  // occurs inside a longer character.
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char byte = 0;
    if (CarriedByte(utf8, i, byte)) {
      endRun();
      out += static_cast<char>(byte);
      i += 3;
      continue;
    }
    if (utf8[i] == '\n' && encoding.crlf) run += '\r';
    run += utf8[i++];
  }
  endRun();
  return out;
}

namespace {

#if defined(_WIN32)
using Handle = HANDLE;
using ErrorCode = DWORD;
#else
using Handle = int;
using ErrorCode = int;
#endif

// A stream buffer that writes whole UTF-8 characters in a stream's encoding, and keeps the first
// error of a write (after which it writes nothing more).
class EncodingBuffer : public std::streambuf {
 public:
  // No put area is set up, so characters reach this class through overflow and xsputn, and
  // pending_ is the only store.
  EncodingBuffer(Handle handle, StreamEncoding encoding) : handle_(handle), encoding_(encoding) {}

  void Choose(StreamEncoding encoding) {
    // Text already held belongs to the old encoding and has to leave before the change.
    Flush(false);
    encoding_ = encoding;
  }

  // Writes the whole characters held; with `all`, also a last one cut short.
  void Flush(bool all) {
    const std::size_t whole = all ? pending_.size() : WholeCharacters(pending_);
    // Returning before started_ is set means that a stream given no text gets no byte order mark
    // either.
    if (whole == 0) return;
    std::string bytes = EncodeText(std::string_view(pending_).substr(0, whole), encoding_, lossy_);
    pending_.erase(0, whole);
    // The mark goes in after conversion, as raw bytes, and only ahead of the stream's first
    // output; later flushes find started_ set.
    if (encoding_.byteOrderMark && !started_) bytes.insert(0, "\xEF\xBB\xBF");
    started_ = true;
    Write(bytes);
  }

  bool lossy() const { return lossy_; }
  ErrorCode error() const { return error_; }
  const StreamEncoding& encoding() const { return encoding_; }

 protected:
  // Success is returned even after a failed write, so the stream's own state does not show it;
  // error() does. An eof argument adds nothing.
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      pending_ += traits_type::to_char_type(c);
      if (pending_.size() >= kFlushAt) Flush(false);
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    if (pending_.size() >= kFlushAt) Flush(false);
    return n;
  }
  int sync() override {
    // A flush of the stream keeps back a last character cut short, whose other bytes may come with
    // the next write.
    Flush(false);
    return 0;
  }

 private:
  void Write(const std::string& bytes) {
    // One call may take only part of the bytes, so the loop goes on from `done`. An error from an
    // earlier call stops it before the first write.
    for (std::size_t done = 0; done < bytes.size() && error_ == 0;) {
#if defined(_WIN32)
      DWORD written = 0;
      // At most 1 MiB a call, so the size fits a DWORD: 2.5 MiB goes out in three calls if each is
      // written whole.
      const auto piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 20));
      if (!WriteFile(handle_, bytes.data() + done, piece, &written, nullptr)) {
        error_ = GetLastError();
        // Zero stands for no error in error_, so a failure without a code needs one of its own.
        if (error_ == 0) error_ = ERROR_WRITE_FAULT;
        return;
      }
#else
      const ssize_t written = write(handle_, bytes.data() + done, bytes.size() - done);
      // Interrupted by a signal before anything was written: the same bytes are tried again.
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        // A write that takes nothing sets no errno; EIO makes it count as a failure and ends the
        // loop.
        error_ = written < 0 ? errno : EIO;
        return;
      }
#endif
      done += static_cast<std::size_t>(written);
    }
  }

  // A threshold, not a limit: a single long write is appended whole before the size, 65536 bytes,
  // is tested.
  static constexpr std::size_t kFlushAt = 1 << 16;
  Handle handle_;
  StreamEncoding encoding_;
  std::string pending_;
  bool started_ = false;
  bool lossy_ = false;
  ErrorCode error_ = 0;
};

// Never destroyed: std::cout may still be flushed after main returns.
EncodingBuffer* encodedOut = nullptr;
// Either pointer stays null while its stream has not been given an encoding buffer.
EncodingBuffer* encodedErr = nullptr;
// Kept for SetOutputForm, and for the closing note, which compares it with the page that lost
// characters.
unsigned consolePage = 0;

#if defined(_WIN32)
constexpr bool kWindows = true;
#else
constexpr bool kWindows = false;
#endif

// Why standard output could not be written in full, as a sentence; empty when it was.
std::string OutputFailure(ErrorCode error, Language language) {
  if (error == 0) return {};
#if defined(_WIN32)
  // A pipe whose reader has gone: 232 (the pipe is being closed), 233 (no process at the other
  // end, as wine says), 109 (the pipe has ended).
  if (error == ERROR_NO_DATA || error == ERROR_PIPE_NOT_CONNECTED || error == ERROR_BROKEN_PIPE) {
    return Say(language, text::kOutputReaderGone);
  }
  if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) {
    return Say(language, text::kOutputDiskFull);
  }
  return Say(language, text::kOutputFailed) +
         Say(language, text::kErrorCode, {std::to_string(error)});
#else
  if (error == EPIPE) return Say(language, text::kOutputReaderGone);
  if (error == ENOSPC || error == EDQUOT) return Say(language, text::kOutputDiskFull);
  return Say(language, text::kOutputFailed) +
         Say(language, text::kSystemSays, {std::strerror(error)});
#endif
}

}  // namespace

void EncodeStandardStream(bool error, unsigned consoleCodePage) {
  consolePage = consoleCodePage;
  // Both streams start as a report; standard error stays so, as SetOutputForm reaches only
  // standard output.
  const StreamEncoding encoding = EncodingFor(OutputForm::Report, kWindows, consoleCodePage);
#if defined(_WIN32)
  const Handle handle = GetStdHandle(error ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
#else
  const Handle handle = error ? STDERR_FILENO : STDOUT_FILENO;
  // A reader that has gone makes a write fail (EPIPE), which is told, rather than end the program
  // without a word.
  std::signal(SIGPIPE, SIG_IGN);
#endif
  auto* buffer = new EncodingBuffer(handle, encoding);
  if (error) {
    encodedErr = buffer;
    std::cerr.rdbuf(buffer);
  } else {
    encodedOut = buffer;
    std::cout.rdbuf(buffer);
  }
}

void SetOutputForm(OutputForm form) {
  // Without an encoding buffer on standard output there is nothing to choose, and the call does
  // nothing.
  if (encodedOut != nullptr) encodedOut->Choose(EncodingFor(form, kWindows, consolePage));
}

std::string FinishEncodedStreams(Language language) {
  std::cout.flush();
  std::cerr.flush();
  for (EncodingBuffer* buffer : {encodedOut, encodedErr}) {
    // The flushes above leave an incomplete last character behind; nothing can complete it now, so
    // it is written too.
    if (buffer != nullptr) buffer->Flush(true);
  }
  EncodingBuffer* lossy = nullptr;
  for (EncodingBuffer* buffer : {encodedOut, encodedErr}) {
    // Standard output is looked at first, so when both streams lost characters the one note names
    // its page.
    if (lossy == nullptr && buffer != nullptr && buffer->lossy()) lossy = buffer;
  }
  if (lossy != nullptr) {
    // Said in English where standard error's own code page cannot hold the language asked for.
    // chcp helps only what is written in the console's code page (not --raw's Shift_JIS).
    const unsigned page = lossy->encoding().codePage;
    const auto note = [&](Language in) {
      return "vq-host: " +
             EndSentence(in, Say(in, text::kNote,
                                 {Say(in, text::kLossyOutput, {std::to_string(page)}) +
                                  (page == consolePage ? Say(in, text::kLossyAdvice) : "")}));
    };
    std::string line = note(language);
    if (encodedErr != nullptr) {
      // A trial conversion with its own flag: only whether the note would lose characters matters,
      // and the converted text is dropped.
      bool noteLossy = false;
      EncodeText(line, encodedErr->encoding(), noteLossy);
      if (noteLossy) line = note(Language::English);
    }
    std::cerr << line << '\n';
    std::cerr.flush();
    if (encodedErr != nullptr) encodedErr->Flush(true);
  }
  // Read last, after every flush, so that a failure in the final bytes counts. Only standard
  // output's error is returned.
  return encodedOut == nullptr ? std::string() : OutputFailure(encodedOut->error(), language);
}

}  // namespace vqhost
