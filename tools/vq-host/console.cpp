#include "tools/vq-host/console.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

#include "tools/vq-host/messages.h"
#include "tools/vq-host/output_streams.h"

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include "tools/vq-host/native_paths.h"
#else
#include <unistd.h>
#endif

namespace vqhost {

std::size_t WholeCharacters(std::string_view utf8) {
  // Only the last three bytes can belong to a character that is not yet complete: walk back over
  // continuation bytes to the lead byte, and see whether its character fits.
  const std::size_t size = utf8.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto c = static_cast<unsigned char>(utf8[size - back]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte
    const std::size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
    return length > back ? size - back : size;
  }
  return size;
}

#if defined(_WIN32)

namespace {

bool IsConsole(DWORD stream) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(stream), &mode) != 0;
}

// UTF-8 as UTF-16 for a console; runs of bytes carried by --raw as the Shift_JIS they are.
std::wstring ConsoleText(const std::string& utf8) {
  std::wstring wide;
  std::string text, carried;
  const auto endRuns = [&] {
    wide += Widen(text);
    text.clear();
    if (carried.empty()) return;
    const int size = static_cast<int>(carried.size());
    const int length = MultiByteToWideChar(932, 0, carried.data(), size, nullptr, 0);
    std::wstring shiftJis(static_cast<std::size_t>(std::max(length, 0)), L'\0');
    MultiByteToWideChar(932, 0, carried.data(), size, shiftJis.data(), length);
    wide += shiftJis;
    carried.clear();
  };
  for (std::size_t i = 0; i < utf8.size();) {
    unsigned char byte = 0;
    if (CarriedByte(utf8, i, byte)) {
      if (!text.empty()) endRuns();
      carried += static_cast<char>(byte);
      i += 3;
    } else {
      if (!carried.empty()) endRuns();
      text += utf8[i++];
    }
  }
  endRuns();
  return wide;
}

// A stream buffer that writes UTF-8 to a console as UTF-16, whole characters only: what ends
// inside a character waits for the rest. It keeps at most a few kilobytes.
class ConsoleBuffer : public std::streambuf {
 public:
  explicit ConsoleBuffer(HANDLE console) : console_(console) {}

  // Writes the whole characters held; with `all`, also a last one cut short (as U+FFFD). Bytes
  // carried by --raw wait until their run ends, so that a Shift_JIS character is never split.
  void Flush(bool all = false) {
    std::size_t whole = all ? pending_.size() : WholeCharacters(pending_);
    unsigned char byte = 0;
    while (!all && whole >= 3 && CarriedByte(pending_, whole - 3, byte)) whole -= 3;
    const std::wstring wide = ConsoleText(pending_.substr(0, whole));
    pending_.erase(0, whole);
    for (std::size_t done = 0; done < wide.size();) {
      DWORD written = 0;
      const auto piece = static_cast<DWORD>(std::min<std::size_t>(wide.size() - done, 8192));
      if (!WriteConsoleW(console_, wide.data() + done, piece, &written, nullptr) || written == 0) {
        return;
      }
      done += written;
    }
  }

 protected:
  int_type overflow(int_type c) override {
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
      pending_ += traits_type::to_char_type(c);
      if (pending_.size() >= kFlushAt) Flush();
    }
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    pending_.append(s, static_cast<std::size_t>(n));
    if (pending_.size() >= kFlushAt) Flush();
    return n;
  }
  int sync() override {
    Flush();
    return 0;
  }

 private:
  static constexpr std::size_t kFlushAt = 4096;
  HANDLE console_;
  std::string pending_;
};

// Never destroyed: std::cout may still be flushed after main returns.
ConsoleBuffer* consoleOut = nullptr;
ConsoleBuffer* consoleErr = nullptr;

}  // namespace

void PrepareStandardStreams() {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  if (IsConsole(STD_OUTPUT_HANDLE)) {
    consoleOut = new ConsoleBuffer(GetStdHandle(STD_OUTPUT_HANDLE));
    std::cout.rdbuf(consoleOut);
  } else {
    EncodeStandardStream(false, ConsoleCodePage());
  }
  if (IsConsole(STD_ERROR_HANDLE)) {
    consoleErr = new ConsoleBuffer(GetStdHandle(STD_ERROR_HANDLE));
    std::cerr.rdbuf(consoleErr);
  } else {
    EncodeStandardStream(true, ConsoleCodePage());
  }
}

std::string FinishStandardStreams(Language language) {
  std::cout.flush();
  std::cerr.flush();
  // A character cut short at the very end is written too (as U+FFFD), not dropped.
  for (ConsoleBuffer* buffer : {consoleOut, consoleErr}) {
    if (buffer != nullptr) buffer->Flush(true);
  }
  return FinishEncodedStreams(language);
}

unsigned ConsoleCodePage() {
  const UINT page = GetConsoleOutputCP();
  return page != 0 ? page : GetOEMCP();
}

bool StandardErrorIsTerminal() {
  return IsConsole(STD_ERROR_HANDLE);
}

bool StandardInputIsTerminal() {
  return IsConsole(STD_INPUT_HANDLE);
}

ConsoleFacts CurrentConsoleFacts() {
  ConsoleFacts facts;
  facts.inputIsConsole = IsConsole(STD_INPUT_HANDLE);
  facts.outputIsConsole = IsConsole(STD_OUTPUT_HANDLE);
  DWORD processes[2];
  facts.processesOnConsole = GetConsoleProcessList(processes, 2);
  return facts;
}

#else

void PrepareStandardStreams() {
  EncodeStandardStream(false, 0);
  EncodeStandardStream(true, 0);
}

std::string FinishStandardStreams(Language language) {
  return FinishEncodedStreams(language);
}

unsigned ConsoleCodePage() {
  return 0;
}

bool StandardErrorIsTerminal() {
  return isatty(STDERR_FILENO) != 0;
}

bool StandardInputIsTerminal() {
  return isatty(STDIN_FILENO) != 0;
}

ConsoleFacts CurrentConsoleFacts() {
  return {};
}

#endif

bool ShouldWaitBeforeClosing(const ConsoleFacts& facts) {
  return facts.inputIsConsole && facts.outputIsConsole && facts.processesOnConsole == 1;
}

void WaitForEnter(Language language) {
  std::cout << '\n'
            << EndSentence(language, Say(language, text::kPressEnter)) << '\n'
            << std::flush;
  for (int c = std::getchar(); c != EOF && c != '\n'; c = std::getchar()) {
  }
}

}  // namespace vqhost
