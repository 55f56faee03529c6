// Where the vector search changes its probes, no start may be lost, examined twice or read past
// the text: texts that move the anchor left and right, the key planted at every start around every
// change, texts cut at every length around the checkpoints, and keys of every length, on every
// vector path, with the plug-in's sizes and with the small ones that the fuzzers use. Each search
// is held against the model, and its traced twin shows every start examined once.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "lookup/key_search.h"
#include "tests/reference/near_miss_text.h"
#include "tests/reference/search_check.h"
#include "tests/reference/search_record.h"
#include "tests/unit/guarded_pages.h"

namespace {

using vqref::SearchRecord;

constexpr char kKey[] = "4CE7B0D9";
constexpr char kLongHex[] = "4CE7B0D9F21A5C83";  // keys of 1 to 16 bytes are cut from it

// The sizes a search runs with, the near-miss text for them (words between the regions longer
// than a survey, regions longer than a stretch, so that each region is surveyed alone), and how
// far around each change the key is planted: across two pairs of the widest blocks with the small
// sizes, the few bytes where the anchors differ with the plug-in's.
struct Setting {
  const char* name;
  vq::SearchSizes sizes;
  std::size_t regions;
  std::size_t gapBytes;
  std::size_t regionBytes;
  long span;
};
const Setting kSettings[] = {{"small sizes", vq::kSmallSizes, 8, 640, 1024, 160},
                             {"the plug-in's sizes", vq::kShippedSizes, 4, 2560, 69632, 16}};
const Setting& kSmall = kSettings[0];

std::string NearMissText(const Setting& setting, unsigned seed) {
  return vqref::NearMissText(kKey, setting.regions, setting.gapBytes, setting.regionBytes, seed);
}

std::vector<vq::SearchPath> TraceablePaths() {
  std::vector<vq::SearchPath> paths;
  for (vq::SearchPath path : vq::kAllSearchPaths) {
    if (vqref::Traceable(path)) paths.push_back(path);
  }
  return paths;
}

// The surveys of one search of `placed` that changed the probes' anchor.
std::vector<SearchRecord::Survey> AnchorChanges(vq::SearchPath path, const vq::SearchSizes& sizes,
                                                const char* placed, const std::string& key) {
  SearchRecord record;
  const std::string failure = vqref::SearchFailure(path, sizes, placed, key, 0, record);
  EXPECT_EQ(failure, "") << vq::SearchPathName(path) << " on the text without the key";
  std::vector<SearchRecord::Survey> changes;
  for (const SearchRecord::Survey& survey : record.surveys()) {
    if (survey.after.anchor != survey.before.anchor) changes.push_back(survey);
  }
  return changes;
}

// `text` with `planted` written over it from `at` on.
std::string Planted(std::string text, std::size_t at, const std::string& planted) {
  return text.replace(at, planted.size(), planted);
}

// Whether `record` shows a survey that moved the anchor left with the start `start` among the
// starts that the new anchor places in the pair before the checkpoint: the starts a resumed
// scan must not skip.
bool StartBehindLeftwardChange(const SearchRecord& record, std::uintptr_t start) {
  for (const SearchRecord::Survey& s : record.surveys()) {
    if (s.after.anchor < s.before.anchor && start >= s.block - s.before.anchor &&
        start < s.block - s.after.anchor) {
      return true;
    }
  }
  return false;
}

TEST(PlanChange, TheTextsMoveTheAnchorBothWays) {
  for (const Setting& setting : kSettings) {
    const std::string text = NearMissText(setting, 1);
    for (vq::SearchPath path : TraceablePaths()) {
      int left = 0, right = 0;
      for (const SearchRecord::Survey& change :
           AnchorChanges(path, setting.sizes, text.c_str(), kKey)) {
        (change.after.anchor < change.before.anchor ? left : right) += 1;
      }
      EXPECT_GE(left, 2) << vq::SearchPathName(path) << ", " << setting.name;
      EXPECT_GE(right, 2) << vq::SearchPathName(path) << ", " << setting.name;
    }
  }
}

// The key at every start around every change of anchor: framed, framed right after a bare
// occurrence (a candidate in the group before, whose verification must not carry the search past
// the framed one), and bare alone (the search goes on past the checkpoint, and a group scanned
// again after the anchor moved left must not offer it twice). The text keeps its length and
// place, so every change falls where the search without the key made it, unless the planted key
// moves it.
TEST(PlanChange, KeyFramedAtEveryStartAroundEveryChange) {
  const std::string key = kKey;
  // The key's first byte lands on the start, in each (the framed one's, where there are two).
  const std::string plants[] = {"," + key + ",", "x" + key + "," + key + ",", "x" + key + "y"};
  const std::vector<vq::SearchPath> paths = TraceablePaths();
  for (const Setting& setting : kSettings) {
    const std::string text = NearMissText(setting, 2);
    vqtest::GuardedPages pages(text.size() + 1);
    ASSERT_TRUE(pages.ok());
    const auto base = reinterpret_cast<std::uintptr_t>(pages.PlaceAtEnd(text));
    std::set<long> starts;  // around the changes of every path
    for (vq::SearchPath path : paths) {
      for (const SearchRecord::Survey& change :
           AnchorChanges(path, setting.sizes, pages.PlaceAtEnd(text), key)) {
        const auto checkpoint = static_cast<long>(change.block - base);
        for (long start = checkpoint - setting.span; start < checkpoint + setting.span; ++start) {
          starts.insert(start);
        }
      }
    }

    std::vector<int> behindLeftwardChange(paths.size());
    for (const long start : starts) {
      for (const std::string& plant : plants) {
        const auto at = static_cast<std::size_t>(start + 1) + key.size() - plant.size();
        const char* placed = pages.PlaceAtEnd(Planted(text, at, plant));
        const long long expected = vqref::MatchOffset(placed, key.c_str(), 0);
        for (std::size_t i = 0; i < paths.size(); ++i) {
          SearchRecord record;
          ASSERT_EQ(vqref::SearchFailure(paths[i], setting.sizes, placed, key, 0, expected, record),
                    "")
              << vq::SearchPathName(paths[i]) << ", " << setting.name << ": " << plant
              << " with the key at text offset " << start;
          behindLeftwardChange[i] +=
              StartBehindLeftwardChange(record, base + static_cast<std::uintptr_t>(start));
        }
      }
    }
    // The sweep reaches the starts that a move of the anchor to the left puts behind the scan.
    for (std::size_t i = 0; i < paths.size(); ++i) {
      EXPECT_GT(behindLeftwardChange[i], 0) << vq::SearchPathName(paths[i]) << ", " << setting.name;
    }
  }
}

// The text cut at every length, its NUL flush against a page that faults, so that the NUL falls
// at every place around the checkpoints and surveys: a survey must read only the text the loop
// has passed.
TEST(PlanChange, TextsCutAtEveryLengthAroundTheCheckpoints) {
  const std::string text = NearMissText(kSmall, 3);
  vqtest::GuardedPages pages(text.size() + 1);
  ASSERT_TRUE(pages.ok());
  for (vq::SearchPath path : TraceablePaths()) {
    int surveysNearTheEnd = 0;
    for (std::size_t length = 3; length <= text.size(); ++length) {
      const std::string cut = text.substr(0, length);
      const char* placed = pages.PlaceAtEnd(cut);
      SearchRecord record;
      ASSERT_EQ(vqref::SearchFailure(path, vq::kSmallSizes, placed, kKey, 0, record), "")
          << vq::SearchPathName(path) << ", cut at " << length;
      const auto end = reinterpret_cast<std::uintptr_t>(placed) + length;
      for (const SearchRecord::Survey& survey : record.surveys()) {
        surveysNearTheEnd += end - survey.block < vq::kSmallSizes.survey() + 8;
      }
    }
    EXPECT_GT(surveysNearTheEnd, 0) << vq::SearchPathName(path);
  }
}

// Only 8-byte keys are surveyed; keys of every other length keep their probes, and all of them
// are found around the places where the 8-byte key's probes change.
TEST(PlanChange, KeysOfEveryLength) {
  const std::string text = NearMissText(kSmall, 4);
  vqtest::GuardedPages pages(text.size() + 1);
  ASSERT_TRUE(pages.ok());
  const auto base = reinterpret_cast<std::uintptr_t>(pages.PlaceAtEnd(text));
  for (vq::SearchPath path : TraceablePaths()) {
    const auto changes = AnchorChanges(path, vq::kSmallSizes, pages.PlaceAtEnd(text), kKey);
    for (std::size_t size = 1; size <= 16; ++size) {
      const std::string key = std::string(kLongHex).substr(0, size);
      for (const SearchRecord::Survey& change : changes) {
        const auto checkpoint = static_cast<long>(change.block - base);
        for (long start = checkpoint - 24; start < checkpoint + 24; ++start) {
          const std::string plant = "," + key + ",";
          const char* placed =
              pages.PlaceAtEnd(Planted(text, static_cast<std::size_t>(start - 1), plant));
          SearchRecord record;
          ASSERT_EQ(vqref::SearchFailure(path, vq::kSmallSizes, placed, key, 2, record), "")
              << vq::SearchPathName(path) << ": key " << key << " at the checkpoint "
              << std::showpos << start - checkpoint;
          if (size != 8) {
            ASSERT_TRUE(record.surveys().empty()) << "a key of " << size << " bytes was surveyed";
          }
        }
      }
    }
  }
}

}  // namespace
