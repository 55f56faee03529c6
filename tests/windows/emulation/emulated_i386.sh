#!/usr/bin/env bash
# Runs 32-bit x86 Linux programs (32-bit wine above all) on a kernel that refuses them, through
# qemu's user-mode emulation, without changing anything outside the command it runs:
#
#   emulated_i386.sh DIR probe        prepares DIR, then says in one line whether the way works
#                                     here (exit 0) or why not (exit 1)
#   emulated_i386.sh DIR run CMD...   runs CMD (after a successful probe) in the emulated way
#
# The way: a private user and mount namespace (unshare) with a binfmt_misc of its own, which
# kernels from 6.7 on give each user namespace; in it every i386 ELF program is handed to
# qemu-i386. The F flag opens qemu when the rule is registered, so it needs no path inside the
# namespace. Nothing is registered outside, and it all goes when CMD ends.
#
# qemu before 8.1 lets a process's threads share one descriptor table, and wine's second thread
# then crashes it, so 8.1 is the oldest accepted (Debian 12 has 7.2; bookworm-backports has 10).
# QEMU_CPU chooses the emulated processor (pentium2, core2duo, Haswell; unset: qemu's default).
#
# qemu leaves the trap number of a fault's signal context at -1, which wine reads as an illegal
# instruction; qemu_trapno.c, preloaded into every 32-bit program, fills it in. "$LIB" picks the
# copy for the program's word size: a 64-bit program (wineserver, the shell) gets an empty one.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=$1 action=$2
shift 2

# Any i386 ELF executable or shared object (e_type 2 or 3, e_machine 3).
rule=':vq-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:'

# Runs "$@" inside the namespace, with the rule for QEMU registered.
in_namespace() {
  local qemu=$1
  shift
  unshare --user --map-root-user --mount bash -c '
    mount -t binfmt_misc binfmt_misc /proc/sys/fs/binfmt_misc 2>/dev/null ||
      { echo "cannot mount binfmt_misc in a user namespace (Linux 6.7 or later can)" >&2; exit 125; }
    echo "$0$1:F" >/proc/sys/fs/binfmt_misc/register 2>/dev/null ||
      { echo "cannot register qemu-i386 with the namespace'"'"'s binfmt_misc" >&2; exit 125; }
    shift
    export VQ_IN_EMULATION=1 LD_PRELOAD="${LD_PRELOAD:+$LD_PRELOAD:}$VQ_PRELOAD"
    exec "$@"' "$rule" "$qemu" "$@"
}

case $action in
  probe)
    qemu=$(command -v qemu-i386) || {
      echo "qemu-i386 is not installed (Debian's qemu-user, 8.1 or later)"
      exit 1
    }
    qemu=$(realpath "$qemu")
    version=$("$qemu" --version | sed -n 's/^qemu-i386 version \([0-9]*\)\.\([0-9]*\).*/\1 \2/p')
    read -r major minor <<<"$version"
    if [ -z "$version" ] || [ $((major * 100 + minor)) -lt 801 ]; then
      echo "qemu-i386 ${major:-?}.${minor:-?} is too old: 32-bit wine needs 8.1 or later" \
           "(Debian's bookworm-backports has qemu-user 10)"
      exit 1
    fi
    mkdir -p "$dir/lib/i386-linux-gnu" "$dir/lib/x86_64-linux-gnu"
    if ! gcc -m32 -shared -fPIC -O2 -o "$dir/lib/i386-linux-gnu/vq_qemu_trapno.so" \
         "$here/qemu_trapno.c" -ldl 2>"$dir/build.log" ||
       ! gcc -shared -fPIC -o "$dir/lib/x86_64-linux-gnu/vq_qemu_trapno.so" -x c /dev/null \
         2>>"$dir/build.log" ||
       ! printf 'int puts(const char*);\nint main(void) { puts("i386 ran"); return 0; }\n' |
         gcc -m32 -static -o "$dir/probe" -x c - 2>>"$dir/build.log"; then
      echo "cannot build 32-bit x86 programs with gcc -m32 (install g++-multilib)"
      exit 1
    fi
    echo "$qemu" >"$dir/qemu"
    if ! out=$(VQ_PRELOAD= in_namespace "$qemu" "$dir/probe" 2>&1) || [ "$out" != "i386 ran" ]; then
      echo "no private binfmt_misc for qemu-i386 here: ${out:-the probe printed nothing}"
      exit 1
    fi
    echo "qemu-i386 $major.$minor through binfmt_misc in a private user namespace"
    ;;
  run)
    [ -s "$dir/qemu" ] || {
      echo "emulated_i386.sh: run the probe first ($dir holds no set-up)" >&2
      exit 125
    }
    VQ_PRELOAD="$dir/\$LIB/vq_qemu_trapno.so" in_namespace "$(cat "$dir/qemu")" "$@"
    ;;
  *)
    echo "usage: emulated_i386.sh DIR probe | DIR run COMMAND..." >&2
    exit 2
    ;;
esac
