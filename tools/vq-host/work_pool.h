// Running independent jobs on every core, with a progress bar on standard error when asked.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace vqhost {

// Calls job(i) once for each i below `count`, spread over `threads` threads (the calling thread
// among them). With `progress`, shows progressLine(n, count) on standard error while it runs (n
// the jobs done), and clears it at the end.
using ProgressLine = std::function<std::string(std::size_t done, std::size_t count)>;
void RunOnAllCores(std::size_t count, unsigned threads, bool progress,
                   const ProgressLine& progressLine, const std::function<void(std::size_t)>& job);

// The number of threads that makes use of every core.
unsigned CoreCount();

}  // namespace vqhost
