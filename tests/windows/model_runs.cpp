/*
 * Compares the plug-in's getters with a reference model that answers the same lookups, and hands
 * each verdict to a tally. Three runs supply the lookups: random texts at shifting addresses, one
 * long generated table, and a near-miss text with the key planted around places where the search
 * changes its probes. They share CheckText or CheckYear, which call through the tracing wrappers
 * and also fail when the stack or registers were not kept.
 */
#include "tests/windows/model_runs.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "tests/cases/guarded_buffer.h"
#include "tests/reference/near_miss_text.h"
#include "tests/reference/random_rename_data.h"
#include "tests/reference/reference_model.h"
#include "tests/reference/search_record.h"
#include "tests/windows/foreign_call.h"

namespace vqwin {
namespace {

using vqcases::Getter;

// Borrows both strings: they must be NUL-terminated and outlive the check that uses them.
struct Lookup {
  const char* text;
  const char* key;
  int kind;
};

// Zero-based column of a getter's field, in step with the heading row that RunLargeText writes:
// title is 1, version 6, year 13. The return after the switch also covers a value outside the
// enum.
int FieldOf(Getter getter) {
  switch (getter) {
    case Getter::Title:
      return 1;
    case Getter::Maker:
      return 2;
    case Getter::Version:
      return 6;
    case Getter::Country:
      return 14;
    case Getter::Year:
      break;
  }
  return 13;
}

// Bytes as C escapes, cut short, for failure messages.
std::string Printable(const char* bytes) {
  std::string out;
  // The limit is tested before a byte is added, so a final four-character escape can bring the
  // result to 123 characters.
  for (const char* p = bytes; *p != '\0' && out.size() < 120; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c >= 0x20 && c < 0x7f && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", c);
      out += escape;
    }
  }
  return out;
}

std::string Describe(const Lookup& l, const char* what, int bufferSize, unsigned stackOffset) {
  return std::string(what) + " key=\"" + Printable(l.key) + "\" kind=" + std::to_string(l.kind) +
         " size=" + std::to_string(bufferSize) + " stack+" + std::to_string(stackOffset) +
         " text=\"" + Printable(l.text) + "\"";
}

// One text getter's call against the model: its result, every byte of a guarded buffer, the
// caller's pointer, and what the call did to the stack and registers.
bool CheckText(const vqcases::Getters& getters, Getter getter, const Lookup& l, int bufferSize,
               unsigned stackOffset, Tally& tally) {
  vqtest::GuardedBuffer guarded(bufferSize);
  char* buffer = guarded.data();
  // The getter receives `buffer` by reference and could repoint it, so the old value is kept to
  // compare.
  char* const before = buffer;
  CallTrace trace;
  const int got = CallTextGetter(vqcases::TextGetterOf(getters, getter), l.text, l.key, l.kind,
                                 buffer, bufferSize, stackOffset, trace);
  // The model starts from the buffer's untouched bytes, so a write beyond what it expects shows up
  // as a difference in the contents.
  const vqref::CopyAnswer expected =
      vqref::TextGetter(l.text, l.key, l.kind, FieldOf(getter), bufferSize, guarded.Untouched());
  const bool ok = got == expected.result && guarded.Contents() == expected.buffer &&
                  guarded.LeadingGuardIntact() && buffer == before && trace.ok();
  if (ok) return tally.Check(true, {});
  return tally.Check(false, Describe(l, "text getter", bufferSize, stackOffset) + ": returned " +
                                std::to_string(got) + ", model " + std::to_string(expected.result) +
                                (trace.ok() ? "" : "; stack or registers not kept"));
}

bool CheckYear(const vqcases::Getters& getters, const Lookup& l, unsigned stackOffset,
               Tally& tally) {
  CallTrace trace;
  const int got = CallYear(getters.year, l.text, l.key, l.kind, stackOffset, trace);
  const int expected = vqref::Year(l.text, l.key, l.kind);
  if (got == expected && trace.ok()) return tally.Check(true, {});
  return tally.Check(false, Describe(l, "GetYear", 0, stackOffset) + ": returned " +
                                std::to_string(got) + ", model " + std::to_string(expected));
}

// Buffer sizes around the field's length: none, the NUL alone, one short, exact fit, more.
std::vector<int> SizesAround(const Lookup& l, Getter getter) {
  const vqref::FieldAnswer field = vqref::FindField(l.text, l.key, l.kind, FieldOf(getter));
  // A negative result gives no field length to build on, so fixed sizes stand in.
  if (field.result < 0) return {0, 1, 64};
  const int length = static_cast<int>(field.field.size());
  // For a field "JP" the sizes are 0, 1, 2, 3 and 19; 3 is the first with room for the NUL.
  return {0, 1, length, length + 1, length + 17};
}

// Every getter on one lookup; stops at the first failure so that one fault is reported once.
bool CheckAllGetters(const vqcases::Getters& getters, const Lookup& l, unsigned stackOffset,
                     Tally& tally) {
  for (Getter getter : {Getter::Title, Getter::Maker, Getter::Version, Getter::Country}) {
    for (int size : SizesAround(l, getter)) {
      if (!CheckText(getters, getter, l, size, stackOffset, tally)) return false;
      // Call takes the offset modulo 16, so steps of 4 run through four different stack positions
      // and then repeat.
      stackOffset += 4;
    }
  }
  return CheckYear(getters, l, stackOffset, tally);
}

}  // namespace

void RunRandomTexts(const vqcases::Getters& getters, unsigned rounds, Tally& tally) {
  vqref::RandomRenameData random(20261215);
  std::vector<char> storage;
  int failures = 0;
  // A broken getter would fail in round after round; ten failed rounds end the run.
  for (unsigned round = 0; round < rounds && failures < 10; ++round) {
    const std::string text = random.Text();
    const std::string key = random.Key(text);
    const int kind = random.Kind();
    // The text starts at every offset within a 64-byte block in turn.
    storage.assign(text.size() + 1 + 64, '\0');
    // The shift is at most 63, so the text and its NUL fit in the 64 extra bytes that storage
    // reserves.
    char* placed = storage.data() + round % 64;
    std::memcpy(placed, text.c_str(), text.size() + 1);
    if (!CheckAllGetters(getters, {placed, key.c_str(), kind}, round, tally)) ++failures;
  }
}

void RunLargeText(const vqcases::Getters& getters, std::size_t bytes, Tally& tally) {
  // 16 fields a record, CR LF, an 8-hex-digit key in field 0 and a checksum column of 8 more.
  std::string text = "id,title,maker,c3,c4,c5,version,sum,c8,c9,c10,c11,c12,year,country,c15\r\n";
  char record[200];
  unsigned count = 0;
  // `bytes` must exceed the 72-byte heading, or no record is written and `count - 1` below wraps
  // around.
  for (; text.size() < bytes; ++count) {
    // The key's multiplier is odd, so 32-bit wraparound cannot give two records the same key:
    // record 0 has 00000000, record 1 has 9E3779B1. Record 100 reads Maker 3, version 1.0, year
    // 1950.
    std::snprintf(record, sizeof record,
                  "%08X,Title %u \x83\x65\x83\x58,Maker %u,a,b,c,%u.%u,%08x,1,2,3,4,5,%u,JP,-\r\n",
                  count * 2654435761u, count, count % 97, count % 9, count % 10,
                  count * 40503u + 7u, 1850 + count % 215);
    text += record;
  }
  const auto keyOf = [](unsigned index) {
    char key[16];
    std::snprintf(key, sizeof key, "%08X", index * 2654435761u);
    return std::string(key);
  };
  const std::string last = keyOf(count - 1);
  std::string lowerLast = last;
  for (char& c : lowerLast) c = static_cast<char>(c >= 'A' && c <= 'F' ? c + 32 : c);
  char checksum[16];
  std::snprintf(checksum, sizeof checksum, "%08x", (count / 2) * 40503u + 7u);

  // Keys from the first, second, middle and last records, then harder ones: the last key in lower
  // case, a value from the checksum column, the tail of a key, and text that sits in other
  // columns. The model decides which of them match.
  const std::string keys[] = {keyOf(0),  keyOf(1),  keyOf(count / 2), last,
                              lowerLast, checksum,  last.substr(4),   "0BADF00D",
                              "JP",      "Title 1", "\x83\x65\x83",   "zzzzzzzzzzzzzz"};
  for (const std::string& key : keys) {
    for (int kind : {0, 1, 7}) {
      // The result is ignored, so a failed lookup does not keep the remaining ones from running.
      CheckAllGetters(getters, {text.c_str(), key.c_str(), kind}, static_cast<unsigned>(kind),
                      tally);
    }
  }
}

namespace {

// Where the search of `text` (placed at its address for good) changes its probes' anchor: offsets
// of the checkpoints from the text's start.
std::vector<long> AnchorChanges(const char* text, const std::string& key, std::size_t length) {
  std::vector<long> changes;
  const vq::SearchPath path = vq::BestSearchPath();
  // The search starts after the heading line, so `text` must contain a line feed.
  const auto* records = reinterpret_cast<const unsigned char*>(std::strchr(text, '\n') + 1);
  if (!vqref::Traceable(path)) {
    // This path cannot be traced, so every multiple of 65536 inside the text serves as a
    // checkpoint instead.
    for (long at = 65536; at < static_cast<long>(length); at += 65536) changes.push_back(at);
    return changes;
  }
  vqref::SearchRecord record;
  vqref::TracedKeyMatch(path, records, vq::MakeFoldedKey(key.c_str(), 0), vq::kShippedSizes,
                        record);
  for (const vqref::SearchRecord::Survey& survey : record.surveys()) {
    if (survey.after.anchor != survey.before.anchor) {
      // A survey holds its block as an address; subtracting the text's start makes it an offset
      // usable for planting.
      changes.push_back(static_cast<long>(survey.block - reinterpret_cast<std::uintptr_t>(text)));
    }
  }
  return changes;
}

}  // namespace

void RunPlanChanges(const vqcases::Getters& getters, Tally& tally) {
  const std::string key = "4CE7B0D9";
  const std::string text = vqref::NearMissText(key, 4, 2560, 69632, 2);
  // A writable copy, while `text` stays intact for restoring. It must not be reallocated: `placed`
  // points into it, and the offsets are traced at this address.
  std::vector<char> storage(text.c_str(), text.c_str() + text.size() + 1);
  char* placed = storage.data();
  const std::vector<long> changes = AnchorChanges(placed, key, text.size());
  tally.Check(changes.size() >= 4, "the probes changed " + std::to_string(changes.size()) +
                                       " times, fewer than the text's four regions");
  // The second plant puts a copy of the key behind an "x", with no comma before it, just ahead of
  // the framed one.
  const std::string plants[] = {"," + key + ",", "x" + key + "," + key + ","};
  int failures = 0;
  for (const long checkpoint : changes) {
    // The count carries over between checkpoints, so after ten failures the later ones are passed
    // over too.
    for (long start = checkpoint - 16; start < checkpoint + 16 && failures < 10; ++start) {
      for (const std::string& plant : plants) {
        // The framed key's first byte lands on `start`; the text is put back afterwards.
        const auto at = static_cast<std::size_t>(start + 1) + key.size() - plant.size();
        // Both plants end at the same byte. With `start` 65536, the 10-byte one begins at 65535
        // and the 19-byte one at 65526, and in both the framed key begins at 65536.
        std::memcpy(placed + at, plant.data(), plant.size());
        failures += !CheckText(getters, Getter::Title, {placed, key.c_str(), 0}, 64, 0, tally);
        // A plant left in place could answer the next lookup before the new one is reached.
        std::memcpy(placed + at, text.data() + at, plant.size());
      }
    }
  }
}

}  // namespace vqwin
