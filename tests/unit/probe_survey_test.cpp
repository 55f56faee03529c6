// The vector search's choice of probes: the rule on given counts, and long texts that make the
// search survey and change its probes part way, held against the reference model on every path,
// each text ending flush against an inaccessible page.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "lookup/probe_choice.h"
#include "tests/reference/reference_model.h"
#include "tests/unit/guarded_pages.h"

namespace {

// Survey counts for an 8-byte key: the single counts, then pairs and counts together given as
// (i, j, count) and (p, count); everything not given is 0.
struct PairCount {
  std::size_t i, j;
  unsigned count;
};
struct ChoiceCase {
  const char* why;
  unsigned single[8];
  std::vector<PairCount> pairs;
  std::size_t anchor, partner;
  std::vector<PairCount> together;  // (p, 0, count)
  std::size_t third;
};

vq::SurveyCounts Counts(const ChoiceCase& c) {
  vq::SurveyCounts counts;
  for (std::size_t p = 0; p < 8; ++p) counts.Single(p) = c.single[p];
  for (std::size_t i = 0; i < 8; ++i) {
    for (std::size_t j = i + 1; j < 8; ++j) {
      if (vq::PairAllowed(8, i, j)) counts.Pair(i, j) = 100;  // pairs not given are common
    }
  }
  for (const PairCount& pair : c.pairs) counts.Pair(pair.i, pair.j) = pair.count;
  for (const PairCount& t : c.together) counts.Together(t.i) = t.count;
  return counts;
}

TEST(ProbeChoice, PairsAndThirdsByTheRule) {
  const ChoiceCase cases[] = {
      {"fewest matches together wins, whatever the bytes alone",
       {1, 1, 1, 1, 1, 1, 1, 1},
       {{1, 5, 3}, {0, 7, 4}},
       1,
       5,
       {},
       2},
      {"on a tie, the bytes rarer one by one",
       {9, 2, 9, 9, 9, 9, 3, 9},
       {{0, 7, 0}, {1, 6, 0}},
       1,
       6,
       {},
       2},
      {"on a tie of both, the wider pair",
       {1, 1, 1, 1, 1, 1, 1, 1},
       {{0, 4, 0}, {0, 7, 0}},
       0,
       7,
       {},
       1},
      {"then the pair nearer the start",
       {1, 1, 1, 1, 1, 1, 1, 1},
       {{2, 6, 0}, {1, 5, 0}},
       1,
       5,
       {},
       2},
      {"the third: fewest together with the pair, after the anchor, not the partner",
       {5, 5, 5, 5, 5, 5, 5, 5},
       {{1, 6, 0}},
       1,
       6,
       {{0, 0, 0}, {2, 0, 4}, {3, 0, 3}, {4, 0, 1}, {5, 0, 2}, {6, 0, 0}, {7, 0, 1}},
       4},
      {"the third on a tie: the rarer byte", {5, 5, 5, 5, 5, 5, 5, 2}, {{0, 4, 0}}, 0, 4, {}, 7},
      {"a byte the survey never saw is rare, not a product of nothing",
       {0, 3, 9, 9, 100, 3, 9, 9},
       {{0, 4, 0}, {1, 5, 0}},
       1,
       5,
       {},
       2},
  };
  for (const ChoiceCase& c : cases) {
    const vq::SurveyCounts counts = Counts(c);
    vq::ProbePlan plan = vq::ChoosePair(counts);
    EXPECT_EQ(plan.anchor, c.anchor) << c.why;
    EXPECT_EQ(plan.partner, c.partner) << c.why;
    plan.third = vq::ChooseThird(counts, plan);
    EXPECT_EQ(plan.third, c.third) << c.why;
  }
}

TEST(ProbeChoice, OnlyPairsHalfTheKeyApartWithRoomForAThird) {
  for (std::size_t size : {2u, 3u, 8u, 16u}) {
    for (std::size_t i = 0; i < size; ++i) {
      for (std::size_t j = i + 1; j < size; ++j) {
        const bool room = size < 3 || i + 2 < size;
        EXPECT_EQ(vq::PairAllowed(size, i, j), j - i >= size / 2 && room)
            << size << ": " << i << ", " << j;
      }
    }
  }
}

// Texts of 70 to 200 KB in stretches of different make-up, each dense in a few of the key's bytes,
// so that the search surveys at its checkpoints and changes its probes; the key is planted, in
// either case and every framing, near the checkpoints (every 64 KB) and the end. The length varies,
// so the start falls at every alignment while the NUL stays flush against the protected page.
TEST(ProbeSurvey, LongTextsMatchTheModelOnEveryPath) {
  std::mt19937 random(20261216);
  const auto pick = [&](std::size_t low, std::size_t high) {
    return std::uniform_int_distribution<std::size_t>(low, high)(random);
  };
  const std::string alphabet = "0123ABCDabcd,\n";
  vqtest::GuardedPages region(256 << 10);
  ASSERT_TRUE(region.ok());

  for (int round = 0; round < 60; ++round) {
    std::string key;
    for (int i = 0; i < 8; ++i) key += "0123ABCD"[pick(0, 7)];

    std::string text = "h\n";
    const std::size_t length = pick(70 << 10, 200 << 10);
    while (text.size() < length) {
      // A stretch drawn from a few bytes of the alphabet.
      std::string bytes;
      for (int n = static_cast<int>(pick(3, 6)); n > 0; --n) bytes += alphabet[pick(0, 13)];
      for (std::size_t n = pick(8 << 10, 48 << 10); n > 0; --n)
        text += bytes[pick(0, bytes.size() - 1)];
    }
    const std::string framings[][2] = {{",", ","}, {"\n", ","}, {",", "\r\n"}, {"x", "y"}};
    for (int n = static_cast<int>(pick(0, 4)); n > 0; --n) {
      std::string planted = key;
      for (char& c : planted) {
        if (pick(0, 1) == 0 && c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      }
      const auto& framing = framings[pick(0, 3)];
      planted = framing[0] + planted + framing[1];
      const std::size_t checkpoint = pick(1, 3) * (64 << 10);
      std::size_t at = pick(0, 2) == 0 ? text.size() - pick(planted.size(), 300)
                                       : checkpoint + pick(0, 600) - 300;
      if (at < 2 || at + planted.size() > text.size()) at = text.size() - planted.size();
      text.replace(at, planted.size(), planted);
    }

    const char* placed = region.PlaceAtEnd(text);
    const long long expected = vqref::MatchOffset(placed, key.c_str(), 0);
    const vq::FoldedKey folded = vq::MakeFoldedKey(key.c_str(), 0);
    const auto* records = reinterpret_cast<const unsigned char*>(placed) + 2;
    for (vq::SearchPath path : vq::kAllSearchPaths) {
      if (!vq::SearchPathUsable(path)) continue;
      const unsigned char* match = vq::FindKeyMatch(path, records, folded);
      const long long got =
          match == nullptr ? -1 : match - reinterpret_cast<const unsigned char*>(placed);
      ASSERT_EQ(got, expected) << vq::SearchPathName(path) << " round " << round << " key " << key
                               << " length " << text.size();
    }
  }
}

}  // namespace
