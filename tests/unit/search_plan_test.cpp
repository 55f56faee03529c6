// The plan of the vector search, which changes only speed: the rule on a table of cases, with a
// row on each side of every threshold and every change of mode; then, on every vector path, that
// the hot loop counts exactly what the plan reads and that the search does what the plan decides.
#include "lookup/search_plan.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "lookup/folded_key.h"
#include "lookup/key_search.h"
#include "lookup/probe_choice.h"
#include "tests/reference/near_miss_text.h"
#include "tests/reference/search_check.h"
#include "tests/reference/search_record.h"

namespace {

using vq::LayerTuning;
using vq::LoopMode;
using vq::PlanState;
using vq::PlanStep;
using vq::SearchSizes;
using vq::StretchSeen;

// Layers as the plan sees them: one that takes the three-probe loop where the third probe fails
// in one group of 16 (groups of 128 bytes), and while streaming in one group of 4; one that never
// does.
constexpr LayerTuning kThreeAt16{128, 16, 4};
constexpr LayerTuning kNeverThree{64, 0, 0};

constexpr LoopMode kTwo{false, false};
constexpr LoopMode kThree{true, false};
constexpr LoopMode kStream{false, true};
constexpr LoopMode kStreamThree{true, true};

constexpr const SearchSizes* kShipped = &vq::kShippedSizes;  // 64 KB, 2 KB, 1 KB, 1 MB
constexpr const SearchSizes* kSmall = &vq::kSmallSizes;      // 512, 512, 256, 2 KB
constexpr std::uintptr_t kKB = 1024;
constexpr std::uintptr_t kMB = 1024 * kKB;

struct PlanCase {
  const char* why;
  LayerTuning layer;
  const SearchSizes* sizes;
  std::size_t keyLength;
  std::uintptr_t into;  // bytes into the text
  StretchSeen seen;     // length, passes, third failed
  PlanState now;        // mode, expected
  PlanStep want;        // {mode, expected}, survey
};

// clang-format off
constexpr PlanCase kPlanCases[] = {
  // Streaming: from sizes.streaming() bytes into the text on, the text ahead, entered with two
  // probes; three where the third probe failed in one group of 4 (this layer's streaming rule).
  {"in the cache the mode stays",              kThreeAt16, kShipped, 8, 1 * kMB - 1, {64 * kKB, 0, 0},    {kTwo, 0},     {{kTwo, 0}, false}},
  {"from 1 MB in: streaming",                  kThreeAt16, kShipped, 8, 1 * kMB,     {64 * kKB, 0, 0},    {kTwo, 0},     {{kStream, 0}, false}},
  {"three probes give way to streaming",       kThreeAt16, kShipped, 8, 1 * kMB,     {64 * kKB, 0, 0},    {kThree, 40},  {{kStream, 0}, false}},
  {"streaming keeps what the survey expected", kThreeAt16, kShipped, 8, 2 * kMB,     {64 * kKB, 0, 0},    {kStream, 40}, {{kStream, 40}, false}},
  {"streaming, the third failed in 1 of 4",    kThreeAt16, kShipped, 8, 2 * kMB,     {64 * kKB, 128, 128}, {kStream, 0}, {{kStreamThree, 0}, true}},
  {"streaming, one failure short: two",        kThreeAt16, kShipped, 8, 2 * kMB,     {64 * kKB, 128, 127}, {kStream, 0}, {{kStream, 0}, true}},
  {"streaming, the cache's rule would take three", kThreeAt16, kShipped, 8, 2 * kMB, {64 * kKB, 64, 64},  {kStream, 0},  {{kStream, 0}, true}},
  {"entering streaming, the stretch decides",  kThreeAt16, kShipped, 8, 1 * kMB,     {64 * kKB, 128, 128}, {kTwo, 0},   {{kStreamThree, 0}, true}},
  {"three probes stream on",                   kThreeAt16, kShipped, 8, 2 * kMB,     {64 * kKB, 0, 0},    {kStreamThree, 5}, {{kStreamThree, 5}, false}},
  {"a layer that never streams three",         kNeverThree, kShipped, 8, 2 * kMB,    {64 * kKB, 128, 128}, {kStream, 0}, {{kStream, 0}, true}},
  {"small sizes: streaming from 2 KB in",      kThreeAt16, kSmall,   8, 2 * kKB,     {512, 0, 0},         {kTwo, 0},     {{kStream, 0}, false}},
  {"small sizes: in the cache before",         kThreeAt16, kSmall,   8, 2 * kKB - 1, {512, 0, 0},         {kTwo, 0},     {{kTwo, 0}, false}},
  // Three probes: where the third failed in one group of 16 or more (failed * 128 * 16 >= length).
  {"the third failed in one group of 16",      kThreeAt16, kShipped, 8, 8 * kKB,     {8 * kKB, 4, 4},     {kTwo, 0},     {{kThree, 0}, false}},
  {"one failure fewer: two probes",            kThreeAt16, kShipped, 8, 8 * kKB,     {8 * kKB, 4, 3},     {kTwo, 0},     {{kTwo, 0}, false}},
  {"passes where the third matched don't count", kThreeAt16, kShipped, 8, 8 * kKB,   {8 * kKB, 64, 0},    {kTwo, 0},     {{kTwo, 0}, false}},
  {"a layer that never compares three",        kNeverThree, kShipped, 8, 8 * kKB,    {8 * kKB, 128, 128}, {kTwo, 0},     {{kTwo, 0}, false}},
  {"three probes stay three",                  kThreeAt16, kShipped, 8, 128 * kKB,   {64 * kKB, 3, 0},    {kThree, 7},   {{kThree, 7}, false}},
  {"keys of every length take three",          kThreeAt16, kShipped, 3, 8 * kKB,     {8 * kKB, 4, 4},     {kTwo, 0},     {{kThree, 0}, false}},
  {"the change forgets the survey: surveyed",  kThreeAt16, kShipped, 8, 128 * kKB,   {64 * kKB, 64, 32},  {kTwo, 9},     {{kThree, 0}, true}},
  {"no change, the survey remembered: not",    kNeverThree, kShipped, 8, 128 * kKB,  {64 * kKB, 64, 32},  {kTwo, 9},     {{kTwo, 9}, false}},
  // Survey: an 8-byte key whose probes passed once a KB or more, past the first stretch, and twice
  // as often as the last survey expected (passes * 2 KB >= 2 * expected * length).
  {"passes once a KB: surveyed",               kNeverThree, kShipped, 8, 64 * kKB,   {64 * kKB, 64, 0},   {kTwo, 0},     {{kTwo, 0}, true}},
  {"one pass fewer: not surveyed",             kNeverThree, kShipped, 8, 64 * kKB,   {64 * kKB, 63, 0},   {kTwo, 0},     {{kTwo, 0}, false}},
  {"a 7-byte key is never surveyed",           kNeverThree, kShipped, 7, 64 * kKB,   {64 * kKB, 1024, 0}, {kTwo, 0},     {{kTwo, 0}, false}},
  {"a 9-byte key is never surveyed",           kNeverThree, kShipped, 9, 64 * kKB,   {64 * kKB, 1024, 0}, {kTwo, 0},     {{kTwo, 0}, false}},
  {"not at the early first checkpoint",        kThreeAt16, kShipped, 8, 8 * kKB,     {8 * kKB, 1024, 0},  {kTwo, 0},     {{kTwo, 0}, false}},
  {"not before 64 KB into the text",           kNeverThree, kShipped, 8, 64 * kKB - 1, {64 * kKB - 1, 1024, 0}, {kTwo, 0}, {{kTwo, 0}, false}},
  {"twice as often as expected: again",        kNeverThree, kShipped, 8, 128 * kKB,  {64 * kKB, 128, 0},  {kTwo, 2},     {{kTwo, 2}, true}},
  {"just under twice: not again",              kNeverThree, kShipped, 8, 128 * kKB,  {64 * kKB, 127, 0},  {kTwo, 2},     {{kTwo, 2}, false}},
  {"in three-probe mode too",                  kThreeAt16, kShipped, 8, 128 * kKB,   {64 * kKB, 128, 0},  {kThree, 2},   {{kThree, 2}, true}},
  {"and while streaming",                      kThreeAt16, kShipped, 8, 2 * kMB,     {64 * kKB, 127, 0},  {kStream, 2},  {{kStream, 2}, false}},
  {"small sizes: surveyed at the first checkpoint", kThreeAt16, kSmall, 8, 512,      {512, 2, 0},         {kTwo, 0},     {{kTwo, 0}, true}},
  {"small sizes: one pass short",              kThreeAt16, kSmall,   8, 512,         {512, 1, 0},         {kTwo, 0},     {{kTwo, 0}, false}},
};
// clang-format on

TEST(SearchPlan, TheRuleOnATableOfCases) {
  for (const PlanCase& c : kPlanCases) {
    const PlanStep got = vq::NextPlan(c.seen, c.now, c.into, c.keyLength, *c.sizes, c.layer);
    EXPECT_EQ(got.next.mode.three, c.want.next.mode.three) << c.why;
    EXPECT_EQ(got.next.mode.prefetch, c.want.next.mode.prefetch) << c.why;
    EXPECT_EQ(got.next.expected, c.want.next.expected) << c.why;
    EXPECT_EQ(got.survey, c.want.survey) << c.why;
  }
}

constexpr SearchSizes kLongSurvey{65536, 12288, 1024, 1 << 20};

struct FirstCheckpointCase {
  const char* why;
  LayerTuning layer;
  const SearchSizes* sizes;
  std::uintptr_t bytes;
};
constexpr FirstCheckpointCase kFirstCheckpoints[] = {
    {"early, an eighth of a stretch, for a layer with three probes", kThreeAt16, kShipped, 8 * kKB},
    {"a whole stretch for a layer without", kNeverThree, kShipped, 64 * kKB},
    {"no earlier than a survey's length (small sizes)", kThreeAt16, kSmall, 512},
    {"no earlier than a survey's length", kThreeAt16, &kLongSurvey, 12 * kKB},
};

TEST(SearchPlan, WhereTheFirstCheckpointLies) {
  for (const FirstCheckpointCase& c : kFirstCheckpoints) {
    EXPECT_EQ(vq::FirstCheckpointBytes(*c.sizes, c.layer), c.bytes) << c.why;
  }
}

// The searches below hold the kernel to the plan: texts that pass the probes by chance, the key
// nowhere in them, so that the hot loop leaves only at its checkpoints and at the NUL.
constexpr char kKey[] = "4CE7B0D9";

struct Setting {
  const char* name;
  const SearchSizes* sizes;
  std::string text;
  std::string key = kKey;
};

// Fields of a 9-byte key (which is never surveyed, so its probes stay the first, last and middle
// byte) with the middle byte changed: the pair passes in every field and the third probe fails,
// in the cache and while streaming, so every layer that takes it streams with three probes.
constexpr char kNineByteKey[] = "4CE7B0D95";
std::string MiddleMissText(std::size_t records) {
  std::string text = "h\n";
  for (std::size_t i = 0; i < records; ++i) {
    std::string field = kNineByteKey;
    field[4] = "0123456789ACDEF"[i % 15];  // never the key's own 'B'
    text += "r" + std::to_string(i) + "," + field + ",x\n";
  }
  return text;
}
// Near misses of the key that pass the first probes and fail the third, then pass all three of
// what the survey chose there, and so on: the loop counts passes and failures in both modes. The
// small sizes stream from 2 KB into the text on; the same without streaming keep the loop in the
// cache's modes over the whole text.
constexpr SearchSizes kSmallInTheCache{512, 512, 256, 1 << 20};
std::vector<Setting> Settings() {
  const std::vector<vqref::KeyPositions> regions = {{4, 5}, {2, 6}, {4, 5}, {1, 7}, {0, 4}};
  return {{"small sizes", kSmall, vqref::NearMissText(kKey, regions, 640, 1024, 7)},
          {"small sizes, no streaming", &kSmallInTheCache,
           vqref::NearMissText(kKey, regions, 640, 1024, 8)},
          {"the plug-in's sizes", kShipped, vqref::NearMissText(kKey, regions, 2560, 69632, 7)},
          {"small sizes, the middle byte missed", kSmall, MiddleMissText(600), kNineByteKey}};
}

std::vector<vq::SearchPath> TraceablePaths() {
  std::vector<vq::SearchPath> paths;
  for (vq::SearchPath path : vq::kAllSearchPaths) {
    if (vqref::Traceable(path)) paths.push_back(path);
  }
  return paths;
}

const unsigned char* Records(const std::string& text) {
  return reinterpret_cast<const unsigned char*>(text.c_str()) + text.find('\n') + 1;
}

// What the hot loop should count in the groups of anchor positions from `first` up to `end`: a
// group passes where the anchor and the partner match at their places from one position in it
// (in the three-probe mode, all three), and the third probe failed where the pair passed and no
// position of the group matched all three.
StretchSeen Recount(std::uintptr_t first, std::uintptr_t end, std::size_t group,
                    const vq::ProbePlan& plan, LoopMode mode, const vq::FoldedKey& key) {
  const auto matches = [&](std::uintptr_t anchorAt, std::size_t p) {
    const auto* byte = reinterpret_cast<const unsigned char*>(anchorAt + p - plan.anchor);
    return vq::FoldByte(*byte) == key.At(p);
  };
  // The third byte is compared with the fold's bit set on both sides, letter or not.
  const auto third = [&](std::uintptr_t anchorAt) {
    const auto* byte = reinterpret_cast<const unsigned char*>(anchorAt + plan.third - plan.anchor);
    return (*byte | 0x20) == (key.At(plan.third) | 0x20);
  };
  StretchSeen seen{0, 0, 0};
  for (std::uintptr_t g = first; g < end; g += group) {
    bool pair = false;
    bool triple = false;
    for (std::uintptr_t a = g; a < g + group; ++a) {
      const bool both = matches(a, plan.anchor) && matches(a, plan.partner);
      pair = pair || both;
      triple = triple || (both && third(a));
    }
    seen.passes += mode.three ? triple : pair;
    seen.thirdFailed += !mode.three && pair && !triple;
  }
  return seen;
}

vqref::SearchRecord::Survey SurveyAt(const vqref::SearchRecord& record, std::uintptr_t block) {
  for (const vqref::SearchRecord::Survey& survey : record.surveys()) {
    if (survey.block == block) return survey;
  }
  ADD_FAILURE() << "no survey at a checkpoint that reports one";
  return {};
}

// At every checkpoint: the stretch's length, the passes and the third probe's failures are what
// the text holds for the probes and the mode of the stretch, and what a survey expects is counted
// alike; the first checkpoint lies where the
// plan puts it; and what the search went on with is what the plan decides for that.
TEST(SearchPlan, TheLoopCountsWhatThePlanReadsAndTheSearchDoesWhatItDecides) {
  const std::vector<Setting> settings = Settings();
  for (vq::SearchPath path : TraceablePaths()) {
    std::uintptr_t twoProbePasses = 0, failures = 0, threeProbePasses = 0, surveys = 0;
    std::uintptr_t streamedThree = 0;  // stretches streamed with three probes
    bool takesThree = false;
    bool streamsThree = false;
    for (const Setting& setting : settings) {
      const vq::FoldedKey key = vq::MakeFoldedKey(setting.key.c_str(), 0);
      const unsigned char* records = Records(setting.text);
      const auto base = reinterpret_cast<std::uintptr_t>(records);
      const std::string where = std::string(vq::SearchPathName(path)) + ", " + setting.name;
      vqref::SearchRecord record;
      ASSERT_EQ(vqref::SearchFailure(path, *setting.sizes, setting.text.c_str(),
                                     setting.key.c_str(), 0, record),
                "")
          << where;
      const auto& checkpoints = record.checkpoints();
      ASSERT_GT(checkpoints.size(), 3U) << where;
      const std::size_t group = checkpoints[0].layer.groupBytes;
      // The text's first block, where the first stretch begins, and the first group the hot loop
      // scans: the careful steps take the blocks before it.
      const std::uintptr_t textBlock = checkpoints[0].block - checkpoints[0].seen.length;
      ASSERT_TRUE(textBlock <= base && base - textBlock < 64) << where;
      const std::uintptr_t firstCheckpoint =
          textBlock + vq::FirstCheckpointBytes(*setting.sizes, checkpoints[0].layer);
      EXPECT_TRUE(checkpoints[0].block >= firstCheckpoint &&
                  checkpoints[0].block < firstCheckpoint + 4 * group)
          << where << ": the first checkpoint at +" << checkpoints[0].block - textBlock;

      std::uintptr_t scanFrom = (base & ~(std::uintptr_t{group} - 1)) + group;
      PlanState state = vq::kFirstPlanState;
      takesThree = checkpoints[0].layer.threeWhenPairAloneOnceIn != 0;
      streamsThree = checkpoints[0].layer.threeWhileStreamingOnceIn != 0;
      for (std::size_t i = 0; i < checkpoints.size(); ++i) {
        const vqref::SearchRecord::CheckpointSeen& c = checkpoints[i];
        SCOPED_TRACE(where + ", checkpoint " + std::to_string(i) + " at +" +
                     std::to_string(c.block - base));
        if (i > 0) {
          EXPECT_EQ(c.seen.length, c.block - checkpoints[i - 1].block);
        }
        const StretchSeen recount = Recount(scanFrom, c.block, group, c.plan, c.mode, key);
        EXPECT_EQ(c.seen.passes, recount.passes);
        EXPECT_EQ(c.seen.thirdFailed, recount.thirdFailed);

        const PlanStep step =
            vq::NextPlan(c.seen, state, c.block - textBlock, key.size, *setting.sizes, c.layer);
        EXPECT_EQ(c.surveyed, step.survey);
        EXPECT_TRUE(c.next.mode == step.next.mode);
        if (!step.survey) {
          EXPECT_EQ(c.next.expected, step.next.expected);
        } else {
          // What the survey expects is counted as the loop counts its passes: the groups of the
          // surveyed starts where the probes it chose pass in the new mode.
          const vq::ProbePlan chosen = SurveyAt(record, c.block).after;
          const std::uintptr_t from = c.block - setting.sizes->survey() + chosen.anchor;
          EXPECT_EQ(c.next.expected,
                    Recount(from, from + setting.sizes->survey(), group, chosen, c.next.mode, key)
                        .passes);
        }
        if (i + 1 < checkpoints.size()) {
          const vqref::SearchRecord::CheckpointSeen& after = checkpoints[i + 1];
          EXPECT_TRUE(after.mode == c.next.mode);
          if (!c.surveyed) {
            EXPECT_TRUE(after.plan == c.plan);
          }
          // The loop resumes at the group that holds the new anchor of the first start it had
          // not examined.
          scanFrom = (c.block - c.plan.anchor + after.plan.anchor) & ~(std::uintptr_t{group} - 1);
        }
        state = c.next;
        (c.mode.three ? threeProbePasses : twoProbePasses) += c.seen.passes;
        streamedThree += c.mode.three && c.mode.prefetch;
        failures += c.seen.thirdFailed;
        surveys += c.surveyed;
      }
    }
    // The texts reach what the checks are about: passes where the third probe failed and where it
    // did not, surveys, and the three-probe loop where the layer takes it.
    const char* name = vq::SearchPathName(path);
    EXPECT_GT(failures, 0U) << name;
    EXPECT_GT(twoProbePasses, failures) << name;
    EXPECT_GT(surveys, 0U) << name;
    if (takesThree) {
      EXPECT_GT(threeProbePasses, 0U) << name;
    }
    if (streamsThree) {
      EXPECT_GT(streamedThree, 0U) << name;
    } else {
      EXPECT_EQ(streamedThree, 0U) << name;
    }
  }
}

}  // namespace
