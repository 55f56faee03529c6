// Which lines of the rename data can hold the plug-in's answer for a record's own key.
//
// A key taken from a record's own field occurs in its own line as a whole field: framed by
// commas, or at a line edge (field 0, or the last field). So a bare occurrence inside a longer
// field never wins for it: the winner is a line where the key stands as a whole field, either
// itself or as the zero-widened key (ASCII letters folded, as the plug-in folds them). Every
// such field is the key once both are folded and stripped of leading zeros. One CR before a line
// end is part of the line end to SplitRecordLines, but the plug-in also reads it as the last
// byte of a key that ends in CR, so such a line is indexed under its last field with the CR too.
//
// The index maps each key, so normalised, to the lines that hold a field equal to it. Handing the
// plug-in the header and only those lines, in file order with their own line ends, gives the
// answer the whole text gives: the winner's line is among them, no match can span lines, and an
// extra line can never change the answer (it only offers matches the whole text offers too).
// Fields are compared by a 64-bit hash of their normal form, so a collision only adds lines.
//
// Each line is a candidate for at most as many keys' normal forms as it has fields, so the texts
// handed over for all keys together stay within a small multiple of the data, and the index is
// built in one pass over the fields: check is linear.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vq-host/record_lines.h"

namespace vqhost {

class CandidateIndex {
 public:
  // Indexes the candidate lines of each of `keys`, on `threads` threads. `text` and `lines`
  // must outlive the index; `keys` need not.
  CandidateIndex(std::string_view text, const RecordLines& lines,
                 std::span<const std::string_view> keys, unsigned threads);

  // Replaces `listText` with the header and every line that may hold the match for keys[key];
  // its capacity is kept, so that a buffer used again and again allocates only to grow.
  void TextFor(std::size_t key, std::string& listText) const;

  // True when `keyText` (keys[key]) is, letters folded, a whole field of one of its candidate
  // lines: then the key stands in that line as a whole field, and its match is among them.
  bool StandsAsField(std::size_t key, std::string_view keyText) const;

  // The normal form's hash: ASCII letters folded, leading zeros skipped.
  static std::uint64_t Signature(std::string_view field);

 private:
  std::string_view text_;
  const RecordLines& lines_;
  // Keys with the same normal form share a group; each group's lines, in file order, are
  // groupLines_[groupStart_[g]] up to groupLines_[groupStart_[g + 1]].
  std::vector<std::uint32_t> groupOfKey_;
  std::vector<std::uint32_t> groupStart_;
  std::vector<std::uint32_t> groupLines_;
};

}  // namespace vqhost
