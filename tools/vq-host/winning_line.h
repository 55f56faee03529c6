// Why a record's own key finds another record: where the plug-in's match for the key stands, and
// how the key stands there, read from the text by the plug-in's own ranking (docs/interface.md).
//
// Of the places where a key occurs in the records, the plug-in takes the first of the best kind:
//   1. a whole field between two commas (not field 0, not the last field);
//   2. a whole field between two commas that is the key padded on the left with zeros (kinds 0
//      and 32 pad a key to 8 bytes, kind 1 to 4; other kinds do not pad);
//   3. a whole field at a line edge: field 0, or the last field;
//   4. anywhere else.
// ASCII letters are folded (a to z as A to Z), byte by byte. A key taken from a record's own
// field stands in its own line in one of the first three ways, so the winner is always of those
// three: a record's key never loses to a bare occurrence inside a longer field.
//
// This tells the report why; what the plug-in answers decides what is reported. The report gives
// the reason only where the winner read here holds the very answers the plug-in gave.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vq-host/record_lines.h"

namespace vqhost {

// How a key stands in a line, best first: the order of the ranking above.
enum class Standing { BetweenCommas, PaddedBetweenCommas, LineStart, LineEnd };

// Whether two texts are one key to the plug-in: alike once ASCII letters are folded.
bool SameKey(std::string_view a, std::string_view b);

// True when `a` wins over `b` wherever the two stand in the file (LineStart and LineEnd rank
// alike: the first of them wins).
bool RanksAbove(Standing a, Standing b);

// The key padded with zeros as `kind` pads it; the key itself where the kind does not pad or the
// key is long enough.
std::string PaddedKey(std::string_view key, int kind);

// How `key` stands in `fields` (one line's) at its best, letters folded; nothing when it stands
// there in none of the ways above.
std::optional<Standing> BestStanding(std::span<const std::string_view> fields, std::string_view key,
                                     int kind);

struct Winner {
  std::size_t record = 0;  // the line's index in RecordLines (lines[record])
  Standing standing = Standing::BetweenCommas;
};

// For each of `keys`, the record line where the plug-in's match for it stands, if it stands in a
// line in one of the first three ways. `lines` are cut from `text`. A line's last field is also
// read with the CR that ended it before its LF (or the text), which LineContent leaves out
// but which a key that ends in CR takes as its own. One pass over every field of `lines`: linear
// in the text.
std::vector<std::optional<Winner>> WinningLines(std::string_view text, const RecordLines& lines,
                                                const std::vector<std::string>& keys, int kind);

}  // namespace vqhost
