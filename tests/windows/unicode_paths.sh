#!/usr/bin/env bash
# vq-host.exe and the DLL placed in folders named in Japanese, in Cyrillic and with an emoji, and
# given a data file named in Japanese, answer info, lookup and check exactly as from a plain
# folder; a missing file and a folder named that way get the one-line error that names them.
# All on a Japanese Windows, whose code page (932) holds no emoji: the folder named with one is
# reached only through the wide-character calls.
#   unicode_paths.sh WINE_LOADER PREFIX EXE DLL SAMPLE
set -uo pipefail
wine_run=(bash "$(realpath "$(dirname "$0")")/run_under_wine.sh" "$1" "$(realpath "$2")")
exe=$(realpath "$3") dll=$(realpath "$4") sample=$(realpath "$5")
export LC_ALL=C.UTF-8

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Runs FOLDER's vq-host.exe with the arguments; prints its exit status, then its output.
run() {
  local folder=$1
  shift
  "${wine_run[@]}" "$folder/$(basename "$exe")" "$@" 2>&1
  echo "exit status $?"
}

mkdir plain
cp "$exe" "$dll" plain/
cp "$sample" plain/rename-data.csv
keys=(1F2E3D4C c0ffee42 0000BEEF NOSUCHKEY)
expected_info=$(run plain info)
expected_lookup=$(run plain lookup plain/rename-data.csv "${keys[@]}")
expected_check=$(run plain check plain/rename-data.csv)
grep -q "^version number: *101$" <<<"$expected_info" || fail "info from a plain folder: $expected_info"
grep -q "^1F2E3D4C  *Orchard Garden 2 " <<<"$expected_lookup" ||
  fail "lookup from a plain folder: $expected_lookup"
grep -q "^200 records:$" <<<"$expected_check" || fail "check from a plain folder: $expected_check"

for folder in "日本語フォルダ" "Кириллица" "📦 パッケージ"; do
  mkdir "$folder"
  cp "$exe" "$dll" "$folder/"
  data="$folder/名前変更データ.csv"
  cp "$sample" "$data"
  [ "$(run "$folder" info)" = "$expected_info" ] || fail "info in $folder: $(run "$folder" info)"
  [ "$(run "$folder" lookup "$data" "${keys[@]}")" = "$expected_lookup" ] ||
    fail "lookup in $folder: $(run "$folder" lookup "$data" "${keys[@]}" | head -3)"
  [ "$(run "$folder" check "$data")" = "$expected_check" ] ||
    fail "check in $folder: $(run "$folder" check "$data" | tail -3)"
  echo "$folder: info, lookup and check as from a plain folder"
done

# Errors name the path as it was typed.
missing=$(run "日本語フォルダ" check "日本語フォルダ/存在しない.csv")
[ "$missing" = $'vq-host: cannot read "日本語フォルダ/存在しない.csv". There is no such file.\nexit status 2' ] ||
  fail "missing file: $missing"
folder_as_data=$(run "Кириллица" check "Кириллица")
[ "$folder_as_data" = $'vq-host: "Кириллица" is a folder: name the rename data file itself.\nexit status 2' ] ||
  fail "a folder as the data file: $folder_as_data"
echo "errors name the path as typed"

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
