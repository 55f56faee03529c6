#!/usr/bin/env bash
# The users' README.txt, as unpacked from the zip: UTF-8 with a byte order mark and CR LF line
# ends, and every example command it shows (its lines indented four spaces that start with
# vq-host.exe or certutil) run verbatim by cmd.exe under wine in the unpacked folder, with the
# sample rename data at each C:\ path that a command names. A command passes when it runs to a
# report (exit status 0, or 1 for check's findings); each certutil line must name a file that
# SHA256SUMS lists (wine's certutil prints no hash, so the sum is checked here with sha256sum).
#   readme_commands.sh WINE_LOADER PREFIX UNPACKED_DIR SAMPLE
set -uo pipefail
wine=$1 prefix=$(realpath "$2") unpacked=$(realpath "$3") sample=$(realpath "$4")
wine_run=(bash "$(realpath "$(dirname "$0")")/run_under_wine.sh" "$wine" "$prefix")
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

# Each command once: the English and the Japanese text show the same ones.
mapfile -t commands < <(tr -d '\r' <"$readme" |
  sed -n 's/^    \(\(vq-host\.exe\|certutil\) .*\)$/\1/p' | awk '!seen[$0]++')
vq_host_commands=$(printf '%s\n' "${commands[@]}" | grep -c '^vq-host\.exe ')
certutil_commands=$(printf '%s\n' "${commands[@]}" | grep -c '^certutil ')
[ "$vq_host_commands" -ge 2 ] && [ "$certutil_commands" -ge 1 ] ||
  fail "found $vq_host_commands vq-host.exe and $certutil_commands certutil commands"

# Creates the prefix on the first run, so that its C: drive exists.
"${wine_run[@]}" cmd /c exit >/dev/null 2>&1
cd "$unpacked" || exit 1
for command in "${commands[@]}"; do
  # The sample rename data at every C:\ path the command names.
  for path in $(grep -oE '[Cc]:\\[^ "]+' <<<"$command" | sort -u); do
    unix=$prefix/drive_c/$(sed 's/^..\\//; s/\\/\//g' <<<"$path")
    mkdir -p "$(dirname "$unix")"
    cp "$sample" "$unix"
  done
  output=$("${wine_run[@]}" cmd /c "$command" 2>&1)
  status=$?
  case $command in
    certutil\ *)
      file=$(awk '{print $3}' <<<"$command")
      listed=$(awk -v f="$file" '$2 == f {print $1}' SHA256SUMS)
      [ $status -eq 0 ] && [ -n "$listed" ] && [ "$listed" = "$(sha256sum <"$file" | cut -d' ' -f1)" ] ||
        fail "$command: exit status $status, $file listed in SHA256SUMS as [$listed]"
      ;;
    *)
      [ $status -le 1 ] && grep -q . <<<"$output" && ! grep -q '^vq-host: ' <<<"$output" ||
        fail "$command: exit status $status: $(head -3 <<<"$output")"
      ;;
  esac
  echo "ran: $command (exit status $status)"
done

[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
