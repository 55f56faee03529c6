// Seeded random texts over a small alphabet, every search path and every getter held against the
// reference model, buffers included.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "lookup/lookup_record_field.h"
#include "plugin/plugin_api.h"
#include "tests/cases/guarded_buffer.h"
#include "tests/reference/random_rename_data.h"
#include "tests/reference/reference_model.h"

namespace {

using vqref::RandomRenameData;
using vqtest::GuardedBuffer;

constexpr int kFields[] = {0, 1, 2, 6, 13, 14};
constexpr int kSizes[] = {0, 1, 2, 4, 64};

TEST(Differential, EverySearchPathFindsTheModelsMatch) {
  RandomRenameData random(20261215);
  for (int round = 0; round < 40000; ++round) {
    const std::string text = random.Text();
    const std::string key = random.Key(text);
    const int kind = random.Kind();
    const std::size_t header = text.find('\n');
    if (header == std::string::npos || kind > 32) continue;

    // Place the text at every offset within a vector block.
    std::string storage(64, '\0');
    storage += text;
    const char* placed = storage.c_str() + 64 - round % 64;
    std::memmove(const_cast<char*>(placed), text.c_str(), text.size() + 1);

    const long long expected = vqref::MatchOffset(placed, key.c_str(), kind);
    const auto* records = reinterpret_cast<const unsigned char*>(placed) + header + 1;
    const vq::FoldedKey folded = vq::MakeFoldedKey(key.c_str(), kind);
    for (vq::SearchPath path : vq::kAllSearchPaths) {
      if (!vq::SearchPathUsable(path)) continue;
      const unsigned char* match = vq::FindKeyMatch(path, records, folded);
      const long long got =
          match == nullptr ? -1 : match - reinterpret_cast<const unsigned char*>(placed);
      ASSERT_EQ(got, expected) << vq::SearchPathName(path)
                               << " text=" << testing::PrintToString(text)
                               << " key=" << testing::PrintToString(key) << " kind=" << kind;
    }
  }
}

TEST(Differential, FieldsAndBuffersMatchTheModelOnEveryPath) {
  RandomRenameData random(7);
  for (int round = 0; round < 6000; ++round) {
    const std::string text = random.Text();
    const std::string key = random.Key(text);
    const int kind = random.Kind();
    for (vq::SearchPath path : vq::kAllSearchPaths) {
      if (!vq::SearchPathUsable(path)) continue;
      for (int field : kFields) {
        for (int size : kSizes) {
          GuardedBuffer guarded(size);
          char* buffer = guarded.data();
          const int got =
              vq::LookupRecordFieldOn(path, text.c_str(), key.c_str(), kind, buffer, size, field);
          const vqref::CopyAnswer expected =
              vqref::TextGetter(text.c_str(), key.c_str(), kind, field, size, guarded.Untouched());
          ASSERT_EQ(got, expected.result)
              << vq::SearchPathName(path) << " text=" << testing::PrintToString(text)
              << " key=" << testing::PrintToString(key) << " kind=" << kind << " field=" << field
              << " size=" << size;
          ASSERT_EQ(guarded.Contents(), expected.buffer);
          ASSERT_TRUE(guarded.LeadingGuardIntact());
        }
      }
    }
  }
}

TEST(Differential, ExportedGettersMatchTheModel) {
  RandomRenameData random(99);
  using Getter = int (*)(const char*, const char*, int, char*&, int);
  const std::pair<Getter, int> getters[] = {
      {GetTitle, 1}, {GetMaker, 2}, {GetVersion, 6}, {GetCountry, 14}};
  for (int round = 0; round < 20000; ++round) {
    std::string text = random.Text();
    const std::string key = random.Key(text);
    const int kind = random.Kind();
    if (random.Pick(0, 1) == 0) {
      // A full-width record now and then, so the year and country fields exist.
      text += "\n" + key + ",t,m,3,4,5,v,7,8,9,10,11,12," +
              std::to_string(random.Pick(1800, 2100)) + ",c";
    }
    for (const auto& [getter, field] : getters) {
      const int size = kSizes[random.Pick(0, 4)];
      GuardedBuffer guarded(size);
      char* buffer = guarded.data();
      const int got = getter(text.c_str(), key.c_str(), kind, buffer, size);
      const vqref::CopyAnswer expected =
          vqref::TextGetter(text.c_str(), key.c_str(), kind, field, size, guarded.Untouched());
      ASSERT_EQ(got, expected.result) << testing::PrintToString(text) << " key=" << key;
      ASSERT_EQ(guarded.Contents(), expected.buffer);
    }
    ASSERT_EQ(GetYear(text.c_str(), key.c_str(), kind),
              vqref::Year(text.c_str(), key.c_str(), kind))
        << testing::PrintToString(text) << " key=" << key;
  }
}

}  // namespace

namespace {

// Names the paths this run covers, and holds the build to its promises: x86_64 builds always
// carry the SSE2 path, and a run told which path its processor must get (VQ_EXPECT_SEARCH_PATH,
// set by the runs on emulated processors) gets that one.
TEST(SearchPaths, UsablePathsOfThisBuild) {
  std::string usable;
  for (vq::SearchPath path : vq::kAllSearchPaths) {
    if (vq::SearchPathUsable(path)) usable += std::string(" ") + vq::SearchPathName(path);
  }
  RecordProperty("usable_paths", usable);
  const char* best = vq::SearchPathName(vq::BestSearchPath());
  std::printf("usable search paths:%s (search path: %s)\n", usable.c_str(), best);
  EXPECT_TRUE(vq::SearchPathUsable(vq::SearchPath::Scalar));
#if defined(__x86_64__) && !defined(VQ_EXPECT_SCALAR_ONLY)
  EXPECT_TRUE(vq::SearchPathUsable(vq::SearchPath::Sse2));
#endif
  if (const char* expected = std::getenv("VQ_EXPECT_SEARCH_PATH")) {
    EXPECT_STREQ(best, expected);
  }
}

}  // namespace

namespace {

// Texts made of a short pattern repeated with a few changes, and keys cut from them up to past
// the vector paths' key limit: periodic keys, overlapping occurrences and near misses, the cases
// that exercise the scalar path's factorisation and memory.
TEST(Differential, RepetitiveTextsAndLongKeys) {
  RandomRenameData random(424242);
  const char alphabet[] = "aAb,\n";
  for (int round = 0; round < 3000; ++round) {
    std::string pattern;
    const int patternLength = random.Pick(1, 5);
    for (int i = 0; i < patternLength; ++i) pattern += alphabet[random.Pick(0, 4)];
    std::string text = "h\n";
    const int repeats = random.Pick(1, 60);
    for (int i = 0; i < repeats; ++i) text += pattern;
    for (int i = random.Pick(0, 3); i > 0; --i) {
      text[static_cast<std::size_t>(random.Pick(2, static_cast<int>(text.size()) - 1))] =
          alphabet[random.Pick(0, 4)];
    }
    const int from = random.Pick(2, static_cast<int>(text.size()) - 1);
    std::string key =
        text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(random.Pick(1, 90)));
    if (random.Pick(0, 3) == 0) key.back() = 'B';  // a near miss
    const int kind = random.Pick(0, 2);

    const long long expected = vqref::MatchOffset(text.c_str(), key.c_str(), kind);
    const auto* records = reinterpret_cast<const unsigned char*>(text.c_str()) + 2;
    const vq::FoldedKey folded = vq::MakeFoldedKey(key.c_str(), kind);
    for (vq::SearchPath path : vq::kAllSearchPaths) {
      if (!vq::SearchPathUsable(path)) continue;
      const unsigned char* match = vq::FindKeyMatch(path, records, folded);
      const long long got =
          match == nullptr ? -1 : match - reinterpret_cast<const unsigned char*>(text.c_str());
      ASSERT_EQ(got, expected) << vq::SearchPathName(path)
                               << " text=" << testing::PrintToString(text)
                               << " key=" << testing::PrintToString(key) << " kind=" << kind;
    }
  }
}

}  // namespace
