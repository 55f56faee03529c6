// One vector search held to everything the tests know of it: the plug-in's own instantiation
// against the reference model, and the traced one against both, with its record showing every
// start examined once and in order.
#pragma once

#include <cstring>
#include <string>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "tests/reference/reference_model.h"
#include "tests/reference/search_record.h"

namespace vqref {

// Empty when the search of `text` (a whole rename data text, header included) for `key` on
// `path` with `sizes` finds what the model finds at `expected` (MatchOffset) and is right
// in every other respect; else what is wrong. `record` receives the traced search's record when
// the path is traceable.
inline std::string SearchFailure(vq::SearchPath path, const vq::SearchSizes& sizes,
                                 const char* text, const std::string& key, int kind,
                                 long long expected, SearchRecord& record) {
  const char* header = std::strchr(text, '\n');
  if (header == nullptr || key.empty() || kind > 32) return "not a search the lookup makes";
  const auto* records = reinterpret_cast<const unsigned char*>(header + 1);
  const vq::FoldedKey folded = vq::MakeFoldedKey(key.c_str(), kind);
  const auto offset = [&](const unsigned char* match) {
    return match == nullptr ? -1 : match - reinterpret_cast<const unsigned char*>(text);
  };

  const unsigned char* match = vq::FindKeyMatch(path, records, folded, sizes);
  if (offset(match) != expected) {
    return "found at " + std::to_string(offset(match)) + ", the model at " +
           std::to_string(expected);
  }
  if (!Traceable(path)) return "";
  const unsigned char* traced = TracedKeyMatch(path, records, folded, sizes, record);
  if (traced != match) return "the traced search found " + std::to_string(offset(traced));
  return record.Fault(records, folded, match);
}

inline std::string SearchFailure(vq::SearchPath path, const vq::SearchSizes& sizes,
                                 const char* text, const std::string& key, int kind,
                                 SearchRecord& record) {
  return SearchFailure(path, sizes, text, key, kind, MatchOffset(text, key.c_str(), kind), record);
}

}  // namespace vqref
