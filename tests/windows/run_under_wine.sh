#!/usr/bin/env bash
# Runs a Windows program under wine in a prefix of its own (created on first use, which takes a
# few seconds):
#   run_under_wine.sh WINE_LOADER PREFIX PROGRAM [ARGUMENT...]
# WINE_LOADER is wine64 for 64-bit programs, or the 32-bit loader (Debian's wine32:i386) for
# 32-bit ones. A missing loader is a failure, never a skip. The working directory stays as it
# is, so relative paths mean what they mean to the caller.
#
# With VQ_LOCALE set, the program runs with LC_ALL set to it (wine takes the Windows user's
# language from it), and bash never sees it.
#
# With VQ_WINE_EMULATION set (to a directory that emulation/emulated_i386.sh has probed), it runs
# itself, wine server included, in the emulated way for 32-bit x86 code; QEMU_CPU then names the
# emulated processor.
set -uo pipefail
if [ -n "${VQ_WINE_EMULATION:-}" ] && [ -z "${VQ_IN_EMULATION:-}" ]; then
  exec bash "$(dirname "$0")/emulation/emulated_i386.sh" "$VQ_WINE_EMULATION" run bash "$0" "$@"
fi
wine=$1 prefix=$2 program=$3
shift 3
if [ ! -x "$wine" ]; then
  case $wine in
    */wine64) package=wine64 ;;
    *) package=wine32:i386 ;;
  esac
  echo "wine loader not found at $wine: install Debian's $package" >&2
  exit 1
fi
mkdir -p "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
server="$(dirname "$wine")/wineserver"
# The wine server is started here, to stay until it is stopped below. Started by wine itself,
# Debian's server quits the moment no wine process is left (-p0), which can fall between two
# processes of wine's own start-up; once in CI a program then ended at once, with status 1 and
# nothing printed.
"$server" -p 2>/dev/null || true
env ${VQ_LOCALE:+"LC_ALL=$VQ_LOCALE"} "$wine" "$program" "$@"
status=$?
# Stop the server, so that nothing holds the test's output open. Tests sharing a prefix take a
# lock (RESOURCE_LOCK) for this.
"$server" -k 2>/dev/null || true
exit $status
