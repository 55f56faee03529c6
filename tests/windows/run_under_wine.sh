#!/usr/bin/env bash
# Runs a Windows test program under wine64 in a prefix of its own (created on first use, which
# takes a few seconds). A missing wine is a failure, never a skip.
set -euo pipefail
wine=$1 prefix=$2 program=$3
shift 3
if [ ! -x "$wine" ]; then
  echo "wine64 not found at $wine: install Debian's wine64" >&2
  exit 1
fi
mkdir -p "$prefix"
export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cd "$(dirname "$program")"
"$wine" "$(basename "$program")" "$@"
status=$?
"${wine%/*}/wineserver" -k 2>/dev/null || wineserver -k 2>/dev/null || true
exit $status
