// Eight threads calling every getter thousands of times on one shared text, every answer
// checked against answers worked out before the threads start. Under ThreadSanitizer this also
// proves that the calls share no mutable state.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "plugin/plugin_api.h"
#include "tests/reference/reference_model.h"

namespace {

// One query and the reference model's answers to it, worked out before any thread starts and only
// read afterwards, so the threads need no lock.
struct Expected {
  std::string key;
  int kind;
  vqref::CopyAnswer title, maker, version, country;
  int year;
};

TEST(Concurrency, EightThreadsShareOneText) {
  std::string text = "id,title,maker,c3,c4,c5,version,c7,c8,c9,c10,c11,c12,year,country\r\n";
  for (int i = 0; i < 400; ++i) {
    text += "K" + std::to_string(i) + ",Title " + std::to_string(i) + " \x83\x65,Maker " +
            std::to_string(i % 7) + ",a,b,c,v" + std::to_string(i) + ",d,e,f,g,h,i," +
            std::to_string(1840 + i % 230) + ",C" + std::to_string(i % 5) + "\r\n";
  }
  // Room for 15 bytes and the NUL; the longest title looked up, "Title 390" with its space and
  // two-byte character, takes 12.
  constexpr int kSize = 16;
  const std::string initial(kSize, 'x');
  std::vector<Expected> expected;
  // i runs 0, 13, ... 390, so 31 keys with three kinds each give 93 entries; odd i asks with a
  // lower-case "k" although the text holds "K".
  for (int i = 0; i < 400; i += 13) {
    for (int kind : {0, 5, 33}) {
      const std::string key = (i % 2 == 0 ? "K" : "k") + std::to_string(i);
      const char* t = text.c_str();
      expected.push_back({key, kind, vqref::TextGetter(t, key.c_str(), kind, 1, kSize, initial),
                          vqref::TextGetter(t, key.c_str(), kind, 2, kSize, initial),
                          vqref::TextGetter(t, key.c_str(), kind, 6, kSize, initial),
                          vqref::TextGetter(t, key.c_str(), kind, 14, kSize, initial),
                          vqref::Year(t, key.c_str(), kind)});
    }
  }

  std::atomic<long> mismatches{0};
  std::atomic<long> calls{0};
  auto worker = [&](int seed) {
    for (int round = 0; round < 600; ++round) {
      // 7 and 93 share no factor, so 600 rounds take each thread through every entry at least six
      // times, and the seed starts each thread at a different one.
      const Expected& e =
          expected[(static_cast<std::size_t>(round) * 7 + static_cast<std::size_t>(seed)) %
                   expected.size()];
      auto check = [&](auto getter, const vqref::CopyAnswer& answer) {
        // Starts from the same fill the model was given, so comparing the whole buffer also
        // catches stray bytes after the NUL.
        std::string buffer = initial;
        char* pointer = buffer.data();
        const int got = getter(text.c_str(), e.key.c_str(), e.kind, pointer, kSize);
        if (got != answer.result || buffer != answer.buffer) ++mismatches;
      };
      check(GetTitle, e.title);
      check(GetMaker, e.maker);
      check(GetVersion, e.version);
      check(GetCountry, e.country);
      if (GetYear(text.c_str(), e.key.c_str(), e.kind) != e.year) ++mismatches;
      calls += 5;
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) threads.emplace_back(worker, t);
  // The workers hold references to this function's locals, and the totals are final only after
  // every join.
  for (std::thread& t : threads) t.join();

  EXPECT_EQ(mismatches.load(), 0);
  EXPECT_EQ(calls.load(), 8 * 600 * 5);
}

}  // namespace
