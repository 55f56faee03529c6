// Seeded random texts over a small alphabet, every search path and every getter held against the
// reference model, buffers included; and texts of a few KB that the search crosses in the small
// sizes' stretches, with the traced search's record checked too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "lookup/lookup_record_field.h"
#include "plugin/plugin_api.h"
#include "tests/cases/guarded_buffer.h"
#include "tests/reference/random_rename_data.h"
#include "tests/reference/reference_model.h"
#include "tests/reference/search_check.h"
#include "tests/reference/search_record.h"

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

// Texts of a few KB searched with the small sizes, so that the hot loop reaches checkpoints,
// surveys and changes of probes, at every alignment: stretches of near misses of an 8-byte key
// (each differing from it in one or two random places), of the small alphabet and of words, with
// the key planted framed, bare or in another case now and then; keys of 8 bytes mostly. Each search
// is held against the model, and its traced twin shows every start examined once.
TEST(Differential, LongTextsInSmallStretches) {
  RandomRenameData random(20261216);
  const auto letters = [&](const char* from, int count) {
    std::string s;
    for (int i = 0; i < count; ++i)
      s += from[random.Pick(0, static_cast<int>(std::strlen(from)) - 1)];
    return s;
  };
  struct Reach {
    int checkpoints = 0, left = 0, right = 0;  // anchors moved left and right
    int three = 0, prefetch = 0, both = 0;     // checkpoints after which the loop did so
    bool takesThree = false;                   // the layer has a three-probe loop
    bool streamsThree = false;                 // ... and while streaming
  } reach[std::size(vq::kAllSearchPaths)];
  for (int round = 0; round < 3000; ++round) {
    const std::string nearKey = letters("0123456789ABCDEFabcdef", 8);
    std::string text = "h\n";
    const int length = random.Pick(600, 4000);
    while (static_cast<int>(text.size()) < length) {
      switch (random.Pick(0, 3)) {
        case 0:
        case 1: {  // near misses that differ from the key in one of two places, as a survey sees
          const int left = random.Pick(0, 3);
          const int places[] = {left, random.Pick(left + 4, 7)};
          for (int n = random.Pick(20, 120); n > 0; --n) {
            std::string field = nearKey;
            char& changed = field[static_cast<std::size_t>(places[random.Pick(0, 1)])];
            const char was = changed;
            while (changed == was || changed == (was ^ 0x20))
              changed = letters("0123456789ABCDEF", 1)[0];
            text += field + (random.Pick(0, 7) == 0 ? "\r\n" : ",");
          }
          break;
        }
        case 2:
          text += random.Text().substr(0, 120);
          break;
        default:
          text += letters("ghijklmnopqrstuvwxyz,", random.Pick(50, 400)) + "\n";
      }
    }
    std::string key = random.Pick(0, 3) == 0 ? random.Key(text) : nearKey;
    for (int n = random.Pick(0, 2); n > 0; --n) {
      const std::string framings[] = {"," + key + ",", key, "\n" + key + ","};
      const std::string& plant = framings[random.Pick(0, 2)];
      const int at = random.Pick(2, static_cast<int>(text.size()));
      text.insert(static_cast<std::size_t>(at), plant);
    }
    const int kind = random.Pick(0, 2) == 0 ? 0 : 2;

    std::string storage(64, '\0');
    storage += text;
    char* placed = storage.data() + 64 - round % 64;
    std::memmove(placed, text.c_str(), text.size() + 1);
    const long long expected = vqref::MatchOffset(placed, key.c_str(), kind);
    for (vq::SearchPath path : vq::kAllSearchPaths) {
      if (!vq::SearchPathUsable(path)) continue;
      vqref::SearchRecord record;
      ASSERT_EQ(vqref::SearchFailure(path, vq::kSmallSizes, placed, key, kind, expected, record),
                "")
          << vq::SearchPathName(path) << " round " << round
          << " text=" << testing::PrintToString(text) << " key=" << testing::PrintToString(key)
          << " kind=" << kind;
      Reach& r = reach[static_cast<int>(path)];
      r.checkpoints += static_cast<int>(record.checkpoints().size());
      for (const vqref::SearchRecord::CheckpointSeen& checkpoint : record.checkpoints()) {
        r.three += checkpoint.next.mode.three;
        r.takesThree = checkpoint.layer.threeWhenPairAloneOnceIn != 0;
        r.streamsThree = checkpoint.layer.threeWhileStreamingOnceIn != 0;
        r.prefetch += checkpoint.next.mode.prefetch;
        r.both += checkpoint.next.mode.three && checkpoint.next.mode.prefetch;
      }
      for (const vqref::SearchRecord::Survey& survey : record.surveys()) {
        r.left += survey.after.anchor < survey.before.anchor;
        r.right += survey.after.anchor > survey.before.anchor;
      }
    }
  }
  // The texts reach what only long texts reach with the plug-in's sizes: checkpoints, changes of
  // anchor both ways, the loop that asks for the text ahead, and on every vector path whose layer
  // has it the loop that compares all three probes in every step, in the cache and streaming (and
  // on the others, never).
  for (vq::SearchPath path : vq::kAllSearchPaths) {
    if (!vqref::Traceable(path)) continue;
    const Reach& r = reach[static_cast<int>(path)];
    EXPECT_GT(r.checkpoints, 4000) << vq::SearchPathName(path);
    EXPECT_GT(r.left, 200) << vq::SearchPathName(path);
    EXPECT_GT(r.right, 600) << vq::SearchPathName(path);
    EXPECT_GT(r.prefetch, 1000) << vq::SearchPathName(path);
    if (r.takesThree) {
      EXPECT_GT(r.three, 500) << vq::SearchPathName(path);
    } else {
      EXPECT_EQ(r.three, 0) << vq::SearchPathName(path);
    }
    if (r.streamsThree) {
      EXPECT_GT(r.both, 100) << vq::SearchPathName(path);
    } else {
      EXPECT_EQ(r.both, 0) << vq::SearchPathName(path);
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

namespace vq {
// How GoogleTest names a search path in its output.
void PrintTo(SearchPath path, std::ostream* out) {
  *out << SearchPathName(path);
}
}  // namespace vq

namespace {

// The tests of every search path run the paths that are usable here. A path that is not (on a
// processor without AVX-512, or in a build of the scalar search alone) is reported skipped here,
// with the reason, so that no run passes it in silence.
class SearchPathRunsHere : public testing::TestWithParam<vq::SearchPath> {};

TEST_P(SearchPathRunsHere, OrIsReportedSkipped) {
  const vq::SearchPath path = GetParam();
  if (vq::SearchPathUsable(path)) return;
#if defined(VQ_EXPECT_SCALAR_ONLY)
  GTEST_SKIP() << "this build holds the scalar search alone";
#else
  const char* feature = path == vq::SearchPath::Avx512 ? "AVX-512BW"
                        : path == vq::SearchPath::Avx2 ? "AVX2"
                                                       : "SSE2";
  GTEST_SKIP() << "this processor lacks " << feature << ": no test runs the "
               << vq::SearchPathName(path) << " search path here";
#endif
}

INSTANTIATE_TEST_SUITE_P(SearchPaths, SearchPathRunsHere, testing::ValuesIn(vq::kAllSearchPaths),
                         [](const testing::TestParamInfo<vq::SearchPath>& info) {
                           return std::string(vq::SearchPathName(info.param));
                         });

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
