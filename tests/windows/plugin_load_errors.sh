#!/usr/bin/env bash
# A plug-in that vq-host.exe cannot load is explained: Windows' own text for the error, then the
# likely cause, read from the file. Beside a copy of vq-host.exe: no DLL at all; the DLL with its
# machine field changed to the other word size (a DLL the loader refuses, as it refuses a DLL of
# the other zip); a text file by the DLL's name. The first case again in Japanese, where the
# system's text must be wine's Japanese one: no ASCII letter between our two sentences.
#   plugin_load_errors.sh WINE_LOADER PREFIX EXE DLL
set -uo pipefail
wine_run=(bash "$(realpath "$(dirname "$0")")/run_under_wine.sh" "$1" "$(realpath "$2")")
exe=$(realpath "$3") dll=$(realpath "$4")
name=$(basename "$dll")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
cp "$exe" .
failures=0

# Runs vq-host.exe info and requires exit status 2 and standard error to match PATTERN.
expect() {
  local what=$1 pattern=$2 error status
  error=$("${wine_run[@]}" "./$(basename "$exe")" info 2>&1 >/dev/null)
  status=$?
  if [ "$status" -eq 2 ] && grep -Eq -- "$pattern" <<<"$error"; then
    echo "$what: $error"
  else
    echo "FAILED ($what): exit status $status, standard error [$error] does not match /$pattern/"
    failures=$((failures + 1))
  fi
}

export VQ_LOCALE=C.UTF-8
expect "no DLL" "^vq-host: cannot load the plug-in \".*$name\"\\. .*\\(error 126\\)\\. $name is not in the folder of vq-host\\.exe: keep the two files in the same folder\\.$"

# The machine field follows "PE\0\0", whose offset the DOS header holds at 0x3C.
cp "$dll" "$name"
pe=$(od -An -tu4 -j60 -N4 "$name" | tr -d ' ')
machine=$(od -An -tx2 -j$((pe + 4)) -N2 "$name" | tr -d ' ')
case $machine in
  014c) other=64 own=32 patch='\x64\x86' ;;
  8664) other=32 own=64 patch='\x4c\x01' ;;
  *) echo "FAILED: $name has machine $machine"; exit 1 ;;
esac
printf "$patch" | dd of="$name" bs=1 seek=$((pe + 4)) conv=notrunc status=none
expect "a $other-bit DLL" "^vq-host: cannot load the plug-in \".*$name\"\\. .*\\(error [0-9]+\\)\\. It is a $other-bit DLL, and vq-host\\.exe is $own-bit: use the vq-host\\.exe and the DLL from the same zip\\.$"

printf 'MIT License\r\n' >"$name"
expect "not a DLL" "^vq-host: cannot load the plug-in \".*$name\"\\. .*\\(error [0-9]+\\)\\. The file is not a DLL\\.$"

rm "$name"
export VQ_LOCALE=ja_JP.UTF-8
expect "no DLL, in Japanese" "^vq-host: プラグイン「.*$name」を読み込めません。[^A-Za-z]+（エラー 126）。vq-host\\.exe と同じフォルダーに $name がありません。2 つのファイルを同じフォルダーに置いてください。$"

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
