/*
 * Worker threads draw job indexes from one shared counter, while a second counter, of finished
 * jobs, drives the progress thread; the call returns once all threads are joined.
 */
#include "tools/vq-host/work_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace vqhost {
namespace {

void ShowProgress(const std::atomic<std::size_t>& done, std::size_t count,
                  const ProgressLine& progressLine) {
  while (done < count) {
    std::cerr << '\r' << progressLine(done, count) << std::flush;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  std::cerr << '\r' << std::string(60, ' ') << '\r' << std::flush;
}

}  // namespace

unsigned CoreCount() {
  // hardware_concurrency may return 0 when the number is unknown.
  return std::max(1u, std::thread::hardware_concurrency());
}

void RunOnAllCores(std::size_t count, unsigned threads, bool progress,
                   const ProgressLine& progressLine, const std::function<void(std::size_t)>& job) {
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  const auto worker = [&] {
    // Each index goes to one worker, so a slow job holds up only its own thread.
    for (std::size_t i = next++; i < count; i = next++) {
      job(i);
      ++done;
    }
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the caller works too: 4 threads means three new ones, 0 or 1 none.
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
  std::thread bar;
  if (progress && count > 0)
    bar = std::thread(ShowProgress, std::cref(done), count, std::cref(progressLine));
  worker();
  for (std::thread& t : pool) t.join();
  if (bar.joinable()) bar.join();
}

}  // namespace vqhost
