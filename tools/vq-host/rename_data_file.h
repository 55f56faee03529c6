// Reading a rename data file the way Quillmoor 2 holds it, and refusing one that cannot be rename
// data (file_form.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "tools/vq-host/file_form.h"
#include "tools/vq-host/language.h"

namespace vqhost {

struct RenameData {
  std::string bytes;  // the whole file: what the host hands the plug-in
  Caution caution = Caution::None;
  std::uint64_t size = 0;  // of the file, in bytes
};

// Reads and judges the file at `path`. When it cannot be read, or cannot be rename data, says why
// on standard error in one line that names the file and what to do, and returns nothing: also
// when it is larger than ReadLimit(), when no memory can be had for it, or when its size changes
// while it is read (it is being written: what was read is no file's whole text).
std::optional<RenameData> LoadRenameData(const std::string& path, Language language);

// The largest rename data vq-host reads: what leaves room for the half again that checking it
// takes (check.h), in the address space this process has free, and never 2 GiB or more, which
// no 32-bit program such as Quillmoor 2 can hold (and whose offsets the line index keeps in 32
// bits). On a 64-bit system that is 2 GiB less one byte.
std::uint64_t ReadLimit();

// A size as Explorer writes one: three significant digits, truncated, of KB, MB or GB of 1,024,
// then the exact number of bytes ("2.00 GB (2,147,483,648 bytes)"); under 1 KB the bytes alone.
std::string SizeText(std::uint64_t bytes, Language language);

// Says on standard error that there is not enough memory for the rename data at `path` (its
// size given), for a command that ran out of memory after reading it.
void ComplainNoMemory(const std::string& path, std::uint64_t size, Language language);

// The sentence for the file at `path`, of `size` bytes, larger than `limit` (ReadLimit()): too
// large to read, with its size and the limit; but where the limit is 0, the free address space
// is no more than the program's own reserve, and the cause is memory, not the file's size, which
// is then told as for memory that runs out.
std::string TooLargeSentence(const std::string& path, std::uint64_t size, std::uint64_t limit,
                             Language language);

// The warning for a usable file whose text Quillmoor 2 or an editor will show wrongly, about
// `file` (the file, or its name in quotes: text::kThisFile, text::kFileNamed): a sentence with its
// full stop, without "warning: "; empty for none.
std::string CautionSentence(Caution caution, const std::string& file, Language language);

// Why the file at `path` cannot be read, the C library's `error` (errno) told in a sentence of
// vq-host's own, in either language: its own text, in English, only in parentheses.
std::string CannotRead(int error, const std::string& path, Language language);

// What a path that cannot be opened needs besides the system's reason: on Windows, a path that
// holds a quote was most likely typed as "C:\Folder\" (then with more after it, or not), whose
// last \ escaped the quote.
std::string PathHint(const std::string& path, Language language);

}  // namespace vqhost
