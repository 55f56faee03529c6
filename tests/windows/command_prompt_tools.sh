#!/usr/bin/env bash
# vq-host.exe as Command Prompt's own tools meet it on Japanese Windows: cmd.exe runs each line
# in a folder holding the unpacked program, its DLL and the sample data.
# - A key piped from echo, which puts a space before the |, is found (the space is no part of it).
# - The report redirected to a file named in Japanese, then shown by type, reads as the report.
# - The report piped to more reads as the report.
# type and more read the console's code page (932). The report they show is shorter than 512
# bytes: wine's type and more convert their input 512 bytes at a time, and split a double-byte
# character that straddles two such pieces (Windows' own copy the bytes). find is not run: wine's
# find.exe matches nothing that comes from a pipe, ASCII or not.
#   command_prompt_tools.sh WINE_LOADER PREFIX UNPACKED_DIR SAMPLE FORMS_DIR EXPECTED_DIR
set -uo pipefail
wine_run=(bash "$(realpath "$(dirname "$0")")/run_under_wine.sh" "$1" "$(realpath "$2")")
unpacked=$(realpath "$3") sample=$(realpath "$4") forms=$(realpath "$5") expected=$(realpath "$6")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$unpacked"/*.exe "$unpacked"/*.dll "$work/"
cp "$sample" "$work/rename-data.csv"
cp "$forms/utf8-bom.csv" "$work/"
cd "$work" || exit 1
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Runs LINE in cmd.exe, in the folder, and prints what it wrote (read back as Linux's bytes).
in_cmd() {
  "${wine_run[@]}" cmd /c "$1"
}

for key in "echo 1F2E3D4C | vq-host.exe lookup rename-data.csv -" \
           "echo   1F2E3D4C   | vq-host.exe lookup rename-data.csv -"; do
  shown=$(in_cmd "$key" 2>&1)
  grep -q "^1F2E3D4C  *Orchard Garden 2  *Quaver House " <<<"$shown" ||
    fail "[$key] shows [$shown]"
done
echo "a key piped from echo is found"

report=$expected/check-utf8-bom.ja.txt
in_cmd "vq-host.exe --language ja check utf8-bom.csv > 結果.txt" >/dev/null 2>&1
typed=$(in_cmd "type 結果.txt" 2>&1)
[ "$typed" = "$(cat "$report")" ] ||
  fail "type 結果.txt shows:"$'\n'"$(diff "$report" <(printf '%s\n' "$typed") | head -8)"
echo "type shows the report redirected to a file"

paged=$(in_cmd "vq-host.exe --language ja check utf8-bom.csv | more" 2>&1)
[ "$paged" = "$(cat "$report")" ] ||
  fail "| more shows:"$'\n'"$(diff "$report" <(printf '%s\n' "$paged") | head -8)"
echo "more shows the report piped to it"

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
