#!/usr/bin/env bash
# Tells whether this machine runs 32-bit x86 programs natively: it builds a static `gcc -m32`
# program and runs it. The CPU flags are not enough: a kernel may be built, or booted, without
# 32-bit support, and then only an emulator runs such code.
#
# Prints one line saying why, and exits 0 when it does, 1 when it does not, 2 when it cannot tell
# (no 32-bit C library to build the probe with: Debian's g++-multilib provides one).
set -u
case $(uname -m) in
  x86_64 | i?86) ;;
  *)
    echo "this is not an x86 machine ($(uname -m))"
    exit 1
    ;;
esac
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
printf 'int main(void) { return 0; }\n' >"$dir/probe.c"
if ! gcc -m32 -static -o "$dir/probe" "$dir/probe.c" 2>/dev/null; then
  echo "cannot tell whether this kernel runs 32-bit x86 code: gcc -m32 -static fails (install g++-multilib)"
  exit 2
fi
if "$dir/probe" 2>/dev/null; then
  echo "this kernel runs 32-bit x86 code"
  exit 0
fi
echo "this kernel cannot run 32-bit x86 code"
exit 1
