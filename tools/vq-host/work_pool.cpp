#include "tools/vq-host/work_pool.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#if defined(_WIN32)
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sched.h>
#endif

namespace vqhost {

unsigned PoolSize(std::size_t jobs, std::size_t costPerJob, unsigned cores) {
  if (jobs == 0 || cores <= 1) return 1;
  // The work in units, saturating: a count of jobs times their cost can exceed size_t on 32 bits.
  const std::size_t perJob = std::max<std::size_t>(costPerJob, 1);
  const std::size_t shares =
      jobs > static_cast<std::size_t>(-1) / perJob ? jobs : jobs * perJob / kWorkPerThread;
  const std::size_t threads =
      std::min({std::max<std::size_t>(shares, 1), jobs, static_cast<std::size_t>(cores)});
  return static_cast<unsigned>(threads);
}

std::size_t NextChunk(std::size_t left, unsigned threads) {
  const std::size_t share = left / (std::size_t{8} * std::max(1u, threads));
  return std::clamp<std::size_t>(share, 1, kLargestChunk);
}

namespace {

// The progress bar's thread: it redraws the line every 200 ms, and ends within 20 ms of the work.
// (It sleeps in steps rather than wait on a clock: Windows' timed waits would pull the runtime's
// clock functions into vq-host.exe.)
class ProgressBar {
 public:
  ProgressBar(std::size_t count, const ProgressLine& line) : count_(count), line_(line) {
    thread_ = std::thread([this] { Show(); });
  }
  ~ProgressBar() {
    finished_ = true;
    thread_.join();
  }
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  void Add(std::size_t jobs) { done_.fetch_add(jobs, std::memory_order_relaxed); }

 private:
  void Show() {
    for (int step = 0; !finished_; ++step) {
      if (step % 10 == 0) {
        std::cerr << '\r' << line_(done_.load(std::memory_order_relaxed), count_) << std::flush;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::cerr << '\r' << std::string(60, ' ') << '\r' << std::flush;
  }

  const std::size_t count_;
  const ProgressLine& line_;
  std::atomic<std::size_t> done_{0};
  std::atomic<bool> finished_{false};
  std::thread thread_;
};

}  // namespace

void RunInChunks(std::size_t count, unsigned threads, bool progress,
                 const ProgressLine& progressLine, const ChunkJob& job) {
  threads = std::max(1u, threads);
  std::atomic<std::size_t> next{0};
  std::optional<ProgressBar> bar;
  if (progress && count > 0) bar.emplace(count, progressLine);
  const auto worker = [&](unsigned self) {
    std::size_t begin = next.load(std::memory_order_relaxed);
    for (;;) {
      if (begin >= count) return;
      const std::size_t end = begin + std::min(NextChunk(count - begin, threads), count - begin);
      if (!next.compare_exchange_weak(begin, end, std::memory_order_relaxed)) continue;
      job(begin, end, self);
      if (bar) bar->Add(end - begin);
      begin = next.load(std::memory_order_relaxed);
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(threads - 1);
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(worker, t);
  worker(0);
  for (std::thread& t : pool) t.join();
}

unsigned CoreCount() {
#if defined(_WIN32)
  DWORD_PTR process = 0, system = 0;
  if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) && process != 0) {
    unsigned cores = 0;
    for (; process != 0; process &= process - 1) ++cores;
    return cores;
  }
#else
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&set));
  }
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace vqhost
