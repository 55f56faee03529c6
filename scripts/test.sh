#!/usr/bin/env bash
# Runs every test of the project: installs what is missing (Debian packages), then configures,
# builds and runs each CTest configuration.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/lib/ensure_packages.sh
ensure_packages \
  cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev libcli11-dev \
  g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix wine64 g++-multilib \
  clang libclang-rt-14-dev clang-tidy locales time
# Respectively: the native build and its tests, benchmarks and vq-host; the Windows DLLs and
# wine64 to run the 64-bit one; 32-bit x86 code; the fuzzers (libFuzzer and the sanitizer
# runtimes come with clang's runtime package) and the lint; the locale sources that the Windows
# tests compile for wine, and GNU time, which measures vq-host's peak memory.
ensure_packages --no-recommends strip-nondeterminism diffoscope-minimal unzip xxd
# The reproducible zip, and an account of any difference between two builds of it.

# The shipping 32-bit DLL runs under 32-bit wine: natively where the kernel runs 32-bit code,
# elsewhere under qemu-i386 (8.1 or later), which also emulates the older processors that the
# 32-bit tests run on everywhere. What cannot be installed is said in one line; the tests that
# need it then report themselves skipped with the reason.
ensure_qemu_user 8.1 || true
ensure_packages wine32:i386 || echo "== 32-bit wine (wine32:i386) could not be installed"
runs_32bit=$(bash cmake/runs_32bit_x86.sh) || true
echo "== 32-bit x86: $runs_32bit; $(qemu-i386 --version 2>/dev/null | head -n 1 || echo 'no qemu-i386')"

jobs=$(nproc)

run_preset() {
  local preset=$1
  echo "== $preset: configure, build, test"
  # Configure quietly, but show the notes on how this machine runs the preset's tests.
  cmake --preset "$preset" | { grep '^-- note: ' || true; }
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

run_preset ci        # native: every unit, differential, guard-page and loader test
run_preset scalar    # the same suite on the portable scalar search alone
run_preset linux-i386    # the suite in 32-bit x86 code: natively, or under qemu-i386
run_preset mingw-x86_64  # the 64-bit DLL's tables and code, and the DLL loaded under wine64
run_preset mingw-i686    # the shipping 32-bit DLL's tables and code, and the DLL under wine32
run_preset asan      # the whole suite under AddressSanitizer and UndefinedBehaviorSanitizer
run_preset tsan      # the whole suite under ThreadSanitizer (the concurrency test above all)
run_preset fuzz      # each libFuzzer target for a bounded time, from the committed seeds

echo "== mingw-i686: release package"
(cd build/mingw-i686 && cpack -G ZIP >/dev/null && cat SHA256SUMS && cmake -E tar tf ./*.zip)
