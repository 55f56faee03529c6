// The work pool's rules as tables (how many threads a run gets, how large each chunk is), every
// job done once on any number of threads, and check and lookup allocating nothing for each key:
// on many cores the threads would queue for the heap.
#include "tools/vq-host/work_pool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "tools/vq-host/check.h"
#include "tools/vq-host/linked_plugin.h"
#include "tools/vq-host/lookup_keys.h"

// The replaced operators pair malloc with free; GCC sees only the new and the free, inlined apart.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {

// Every allocation of this test program, counted while `counting` is set.
std::atomic<bool> counting{false};
std::atomic<std::size_t> allocations{0};

}  // namespace

void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) allocations.fetch_add(1);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace {

using vqhost::kLargestChunk;
using vqhost::kLookupOverhead;
using vqhost::kWorkPerThread;

TEST(WorkPool, PoolSizeFitsTheWork) {
  const std::size_t share = kWorkPerThread;
  struct Case {
    const char* what;
    std::size_t jobs, cost;
    unsigned cores, threads;
  } const cases[] = {
      {"nothing to do", 0, 1000, 15, 1},
      {"one core", 100000, share, 1, 1},
      {"work for less than one thread", 10, share / 20, 15, 1},
      {"work for just under two", 2 * share / 1024 - 1, 1024, 15, 1},
      {"work for two", 2 * share / 1024, 1024, 15, 2},
      {"work for five on four cores", 5, share, 4, 4},
      {"no more threads than jobs", 3, 100 * share, 15, 3},
      {"30,000 keys of a 4 MB file's line", 30000, 140 + 200 + kLookupOverhead, 15, 3},
      {"2 million keys of a 264 MB file's line", 2000000, 140 + 200 + kLookupOverhead, 15, 15},
      {"7,000 keys of that", 7000, 140 + 200 + kLookupOverhead, 15, 1},
      {"a count times a cost beyond size_t", static_cast<std::size_t>(-1) / 2, 1000, 8, 8},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vqhost::PoolSize(c.jobs, c.cost, c.cores), c.threads) << c.what;
  }
}

TEST(WorkPool, ChunksShrinkTowardsTheEnd) {
  struct Case {
    std::size_t left;
    unsigned threads;
    std::size_t chunk;
  } const cases[] = {
      {0, 4, 1},       {1, 4, 1},       {31, 4, 1},
      {32, 4, 1},      {64, 4, 2},      {8000, 4, 250},
      {8000, 1, 1000}, {8000, 0, 1000}, {10'000'000, 15, kLargestChunk},
      {120, 15, 1},    {240, 15, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(vqhost::NextChunk(c.left, c.threads), c.chunk)
        << c.left << " left for " << c.threads << " threads";
  }
}

TEST(WorkPool, EveryJobOnceOnAnyNumberOfThreads) {
  for (const unsigned threads : {1u, 2u, 3u, 8u, 33u}) {
    for (const std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7},
                                    std::size_t{1000}, std::size_t{100'003}}) {
      std::vector<std::atomic<int>> done(count);
      std::atomic<bool> workerInRange{true};
      vqhost::RunInChunks(count, threads, false, {},
                          [&](std::size_t begin, std::size_t end, unsigned worker) {
                            if (worker >= threads || begin >= end) workerInRange = false;
                            for (std::size_t i = begin; i < end; ++i) ++done[i];
                          });
      std::size_t once = 0;
      for (const auto& d : done) once += d == 1 ? 1 : 0;
      EXPECT_EQ(once, count) << count << " jobs on " << threads << " threads";
      EXPECT_TRUE(workerInRange) << count << " jobs on " << threads << " threads";
    }
  }
}

// Rename data of `records` records, each with a key of its own and every field the getters read.
std::string Records(std::size_t records) {
  std::string text = "id,title,maker,c3,c4,c5,version,c7,c8,c9,c10,c11,c12,year,country\r\n";
  char line[160];
  for (std::size_t i = 0; i < records; ++i) {
    std::snprintf(line, sizeof line,
                  "K%07zu,A title long enough to need the heap %zu,Maker %zu,a,b,c,1.%zu,d,e,f,"
                  "g,h,i,%zu,JP\r\n",
                  i, i, i % 7, i % 10, 1900 + i % 100);
    text += line;
  }
  return text;
}

// The allocations of `run` on data of n records, for n and 4n: what grows with the keys is what
// each key costs. Vectors that grow by doubling add a few, and each thread's buffers a few more;
// a thread that finds no work left allocates none, so the larger run may even count fewer.
template <class Run>
void ExpectNoAllocationPerKey(const char* what, Run run) {
  std::size_t counted[2] = {};
  for (int i = 0; i < 2; ++i) {
    const std::string text = Records(i == 0 ? 2000 : 8000);
    allocations = 0;
    counting = true;
    run(text);
    counting = false;
    counted[i] = allocations;
  }
  EXPECT_LT(counted[1], counted[0] + 400u)
      << what << ": " << counted[0] << " allocations for 2,000 keys, " << counted[1]
      << " for 8,000";
}

TEST(WorkPool, CheckAllocatesNothingPerKey) {
  ExpectNoAllocationPerKey("check", [](const std::string& text) {
    vqhost::CheckSettings settings;
    settings.threads = 4;
    const vqhost::RecordLines lines = vqhost::SplitRecordLines(text);
    std::size_t reported = 0;
    const vqhost::CheckCounts counts =
        vqhost::CheckRenameData(vqhost::LinkedPlugin(), text, lines, settings,
                                [&](const vqhost::ReportLine&) { ++reported; });
    EXPECT_EQ(counts.fine, counts.records);
  });
}

TEST(WorkPool, LookupsAllocateNothingPerKey) {
  ExpectNoAllocationPerKey("lookups", [](const std::string& text) {
    const vqhost::RecordLines lines = vqhost::SplitRecordLines(text);
    std::vector<std::string_view> keys;
    for (std::size_t r = 0; r < lines.size(); ++r) {
      keys.push_back(vqhost::LineContent(text, lines[r]).substr(0, 8));
    }
    vqhost::LookupSettings settings;
    settings.threads = 4;
    const vqhost::CandidateIndex index(text, lines, keys, settings.threads);
    std::atomic<std::size_t> found{0};
    vqhost::LookUpEach(vqhost::LinkedPlugin(), text, &index, keys, settings, settings.threads,
                       [&](std::size_t, const vqhost::KeyAnswers& answers, unsigned) {
                         if (answers.text[0].ok()) ++found;
                       });
    EXPECT_EQ(found, keys.size());
  });
}

}  // namespace
