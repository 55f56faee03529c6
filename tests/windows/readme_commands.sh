#!/usr/bin/env bash
# The users' README.txt, as unpacked from the zip: UTF-8 with a byte order mark and CR LF line
# ends, every line within 76 columns and no Japanese line broken inside a word
# (tests/tool/console_lines.pl; a report line quoted whole is left out of the width), and every
# example command it shows run verbatim by cmd.exe under wine in the unpacked folder.
#
# An example is any line indented by exactly four spaces, in either language, but for what check
# prints of a quoted report line on the lines below it (indented two spaces more than the line,
# as check indents them); each one runs, and one that is not a vq-host.exe or certutil command
# is a failure (the test cannot run it). The
# rename data the readme documents, C:\Data\rename-data.csv, is the one fixture: an example that
# names another file fails as it would for a user. A vq-host.exe example passes when it runs to a
# report (exit code 0, or 1 for check's findings) with no error; a certutil example must name a
# file whose SHA-256 is its line in SHA256SUMS (wine's certutil prints no hash, so the sum is
# checked here with sha256sum), or the zip itself by the name the package step gave it (the one
# zip in BUILD_DIR), which it runs on in a folder of its own, as the folder the user saved the
# zip in.
#   readme_commands.sh WINE_LOADER PREFIX UNPACKED_DIR SAMPLE CONSOLE_LINES_PL BUILD_DIR
set -uo pipefail
wine=$1 prefix=$(realpath "$2") unpacked=$(realpath "$3") sample=$(realpath "$4")
console_lines=$(realpath "$5")
zips=("$6"/*.zip)
here=$(realpath "$(dirname "$0")")
wine_run=(bash "$here/run_under_wine.sh" "$wine" "$prefix")
readme=$unpacked/README.txt
failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

[ "$(head -c 3 "$readme" | od -An -tx1 | tr -d ' ')" = efbbbf ] || fail "no byte order mark"
iconv -f UTF-8 -t UTF-8 "$readme" >/dev/null 2>&1 || fail "not valid UTF-8"
# Every line ends in CR LF: none without the CR, no CR inside a line, and a line end at the end.
bad_lines=$(grep -c $'[^\r]$\|^$\|\r.' "$readme" || true)
[ "$bad_lines" -eq 0 ] && [ "$(tail -c 2 "$readme" | od -An -tx1 | tr -d ' ')" = 0d0a ] ||
  fail "$bad_lines lines do not end in CR LF alone"
layout=$(perl "$console_lines" 76 --verbatim '^  (line [0-9]+|[0-9]+ 行目)' "$readme") ||
  fail "lines too wide or broken inside a word:"$'\n'"$layout"

mapfile -t examples < <(tr -d '\r' <"$readme" | awk '
  /^  (line [0-9]|[0-9]+ 行目)/ { quoted = 1; next }
  quoted && /^    [^ ]/ { next }
  { quoted = 0 }
  /^    [^ ]/ { print substr($0, 5) }')
vq_host_examples=0 certutil_examples=0 zip_examples=0
[ ${#zips[@]} -eq 1 ] && [ -f "${zips[0]}" ] || fail "no one zip in $6: [${zips[*]}]"
zip=${zips[0]}
saved=$(mktemp -d)
trap 'rm -rf "$saved"' EXIT
cp "$zip" "$saved/" 2>/dev/null

# Creates the prefix on the first run, so that its C: drive exists; then the one fixture.
"${wine_run[@]}" cmd /c exit >/dev/null 2>&1
mkdir -p "$prefix/drive_c/Data"
cp "$sample" "$prefix/drive_c/Data/rename-data.csv"
cd "$unpacked" || exit 1
for example in "${examples[@]}"; do
  case $example in
    vq-host.exe\ * | certutil\ *) ;;
    *)
      fail "cannot run the example [$example]: not a vq-host.exe or certutil command"
      continue
      ;;
  esac
  # The line goes to cmd.exe as typed, from a batch file: handed over as an argument, its quotes
  # would reach cmd escaped. The zip's own checksum is taken where the zip was saved.
  folder=$unpacked
  [ "$(awk '{print $3}' <<<"$example")" = "$(basename "$zip")" ] && folder=$saved
  printf '@%s\r\n@exit /b %%ERRORLEVEL%%\r\n' "$example" >"$folder/example.cmd"
  output=$(cd "$folder" && LC_ALL=C.UTF-8 "${wine_run[@]}" cmd /c example.cmd 2>&1)
  status=$?
  rm -f "$folder/example.cmd"
  case $example in
    certutil\ *$(basename "$zip")\ *)
      zip_examples=$((zip_examples + 1))
      [ $status -eq 0 ] || fail "$example: exit status $status"
      ;;
    certutil\ *)
      certutil_examples=$((certutil_examples + 1))
      file=$(awk '{print $3}' <<<"$example")
      listed=$(tr -d '\r' <SHA256SUMS | awk -v f="$file" '$2 == f {print $1}')
      [ $status -eq 0 ] && [ -n "$listed" ] && [ "$listed" = "$(sha256sum <"$file" | cut -d' ' -f1)" ] ||
        fail "$example: exit status $status, $file listed in SHA256SUMS as [$listed]"
      ;;
    *)
      vq_host_examples=$((vq_host_examples + 1))
      [ $status -le 1 ] && grep -q . <<<"$output" && ! grep -q 'vq-host: ' <<<"$output" ||
        fail "$example: exit status $status: $(head -3 <<<"$output")"
      ;;
  esac
  echo "ran: $example (exit status $status)"
done
[ "$vq_host_examples" -ge 4 ] && [ "$certutil_examples" -ge 2 ] && [ "$zip_examples" -ge 2 ] ||
  fail "ran $vq_host_examples vq-host.exe, $certutil_examples certutil and $zip_examples zip examples"

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
