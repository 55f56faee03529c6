/*
 * Stresses the plug-in's entry points in two ways. One part starts threads that wait on a shared
 * event, run the case table together and add their wrong answers to one atomic count. The other
 * loads the DLL, resolves its entry points afresh, calls two of them and unloads it, round after
 * round. Both report to the caller's Tally from the calling thread only.
 */
#include "tests/windows/threads_and_reloads.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <atomic>
#include <string>

#include "tests/windows/entry_points.h"

namespace vqwin {
namespace {

constexpr int kThreads = 8;
constexpr int kRoundsPerThread = 200;

struct ThreadWork {
  const vqcases::Getters* getters;
  HANDLE start;  // a manual-reset event: every thread waits for it, so they all run at once
  // Shared by the workers because Tally's counters are plain ints, which concurrent increments
  // would race on.
  std::atomic<int>* failures;
};

DWORD WINAPI RunCaseTable(LPVOID argument) {
  const auto* work = static_cast<const ThreadWork*>(argument);
  WaitForSingleObject(work->start, INFINITE);
  for (int round = 0; round < kRoundsPerThread; ++round) {
    for (std::size_t i = 0; i < vqcases::kLookupCaseCount; ++i) {
      // RunCase returns an empty string for a right answer, so each non-empty one adds one
      // failure.
      if (!vqcases::RunCase(vqcases::kLookupCases[i], *work->getters).empty()) ++*work->failures;
    }
  }
  return 0;
}

}  // namespace

void RunThreads(const vqcases::Getters& getters, Tally& tally) {
  std::atomic<int> failures{0};
  const HANDLE start = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  // The threads get pointers to this frame's locals, so they must be waited for before it returns.
  ThreadWork work{&getters, start, &failures};
  HANDLE threads[kThreads];
  int created = 0;
  for (HANDLE& thread : threads) {
    thread = CreateThread(nullptr, 0, RunCaseTable, &work, 0, nullptr);
    if (thread != nullptr) ++created;
  }
  tally.Check(created == kThreads, "CreateThread for every thread");
  SetEvent(start);
  for (int i = 0; i < created; ++i) {
    WaitForSingleObject(threads[i], INFINITE);
    CloseHandle(threads[i]);
  }
  CloseHandle(start);
  tally.Check(failures == 0, std::to_string(kThreads) + " threads running the case table: " +
                                 std::to_string(failures.load()) + " wrong answers");
}

void RunReloads(const char* dllPath, Tally& tally) {
  constexpr int kReloads = 25;
  int good = 0;
  for (int i = 0; i < kReloads; ++i) {
    const HMODULE module = LoadLibraryA(dllPath);
    // Stopping early leaves good below kReloads, so the final check fails.
    if (module == nullptr) break;
    Tally quiet;  // counted once below, not per name and round
    // Resolved anew each round, since pointers from an earlier load are invalid once FreeLibrary
    // unloads it.
    EntryPoints e{};
    bool answered = ResolveEntryPoints(module, e, quiet);
    if (answered) {
      char buffer[32];
      char* pointer = buffer;
      // The lower-case key must find the record under "K"; the buffer is read only after the call
      // returned 5, the length of "Title".
      answered = e.version() == 101 &&
                 e.getters.title("h\nK,Title,m\n", "k", 5, pointer, sizeof buffer) == 5 &&
                 std::string(buffer) == "Title";
    }
    char path[MAX_PATH];
    const bool freed = FreeLibrary(module) != 0;
    // Once freed, the module must be gone: the next LoadLibrary loads it anew.
    const bool gone = GetModuleFileNameA(module, path, MAX_PATH) == 0;
    if (answered && freed && gone) ++good;
  }
  tally.Check(good == kReloads, "LoadLibrary, calls, FreeLibrary, module gone: " +
                                    std::to_string(good) + " of " + std::to_string(kReloads));
}

}  // namespace vqwin
