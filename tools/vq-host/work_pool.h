// Running independent jobs on the cores this process may use, with a progress bar on standard
// error when asked.
//
// The rules, each a pure function below so that a table of cases holds it:
// - A pool is sized to its work: a thread is started only for a share worth the cost of starting
//   and feeding it (PoolSize), never more threads than the process may use cores, and one
//   alone for a small job.
// - Work is handed out in chunks, each taken with one atomic step from a shared counter: the
//   later the chunk, the smaller (NextChunk), so that a thread that the system lets wait (on a
//   machine busy with other work) holds up the end by little.
// - Threads block rather than spin: a worker that finds no chunk left ends and the caller joins
//   them; the progress bar's thread sleeps between its looks.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vqhost {

// The number of threads for `jobs` jobs that each cost about `costPerJob` units (a unit is one
// byte of rename data that the plug-in reads; a lookup's own overhead counts as kLookupOverhead
// of them), on `cores` cores: at least one, and no more than give each thread kWorkPerThread
// units, than there are jobs, or than there are cores.
inline constexpr std::size_t kLookupOverhead = 4096;
inline constexpr std::size_t kWorkPerThread = std::size_t{32} << 20;
unsigned PoolSize(std::size_t jobs, std::size_t costPerJob, unsigned cores);

// The size of the next chunk when `left` jobs are left for `threads` threads: a share of what is
// left (an eighth of each thread's share), at least 1 and at most kLargestChunk.
inline constexpr std::size_t kLargestChunk = 1024;
std::size_t NextChunk(std::size_t left, unsigned threads);

// Calls job(begin, end, worker) for chunks [begin, end) that together cover 0 to `count` once
// each, on `threads` threads (the calling thread among them); `worker` (below `threads`) names
// the thread, so that each can keep buffers of its own. With `progress`, shows
// progressLine(done, count) on standard error while it runs and clears it at the end.
using ProgressLine = std::function<std::string(std::size_t done, std::size_t count)>;
using ChunkJob = std::function<void(std::size_t begin, std::size_t end, unsigned worker)>;
void RunInChunks(std::size_t count, unsigned threads, bool progress,
                 const ProgressLine& progressLine, const ChunkJob& job);

// The number of cores this process may run on: those of its affinity mask (start /affinity on
// Windows, taskset on Linux), at least 1.
unsigned CoreCount();

}  // namespace vqhost
