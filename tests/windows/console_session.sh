#!/usr/bin/env bash
# vq-host.exe in a console, as a person sees it: wine's console on a pseudo-terminal (script(1)),
# so that GetConsoleMode and GetConsoleProcessList answer as on Windows. Each scenario checks
# whether the program waits for Enter before its window closes, and that what it writes to the
# console arrives whole: the Japanese it shows, and never U+FFFD.
#   console_session.sh WINE_LOADER PREFIX UNPACKED_DIR SCENARIO SAMPLE EXPECTED_DIR
# Scenarios:
#   own_window        started alone on its console (a double click): waits, closes on Enter
#   double_click      started alone with no arguments: says in two lines to drop a file on it and
#                     where the help is (not the help itself), then waits for Enter
#   double_click_japanese
#                     the same on a Japanese display language (the case's locale ja_JP.UTF-8),
#                     as most users see it: the two lines in Japanese
#   two_files_dropped two files dropped on it at once (their paths its only arguments): says that
#                     it checks one file at a time, and waits for Enter so that it can be read
#   command_prompt    started by cmd.exe, which shares the console: never waits
#   japanese_folder   started by cmd.exe from a folder named in Japanese: --help shows the name
#   output_redirected output to a file: never waits, and the file holds the Japanese report in
#                     the console's code page (932) with CR LF, as Command Prompt's tools write
#   input_redirected  input from a file: never waits
#   error_redirected  started by cmd.exe with standard error alone sent to a file (2> err.txt):
#                     the error, in Japanese, reaches the file whole (code page 932, CR LF) and
#                     not the console
#   keys_typed        lookup FILE - started by cmd.exe, keys typed at the console: says how to end
#                     them, and a line of Ctrl+Z ends them
set -uo pipefail
wine=$1 prefix=$(realpath "$2") unpacked=$(realpath "$3") scenario=$4 sample=$(realpath "$5")
expected=$(realpath "$6")
run_under_wine=$(realpath "$(dirname "$0")")/run_under_wine.sh
limit=180  # seconds for a run that does not wait: wine under emulation starts slowly

work=$(mktemp -d)
# Ends the session and everything in it: the program, wine, and script itself (which does not
# end on a signal while its child runs).
end_session() {
  local child
  for child in $(pgrep -P "$session" 2>/dev/null); do pkill -KILL -s "$child" 2>/dev/null; done
  kill -KILL "$session" 2>/dev/null
}
trap 'exec 3>&- 2>/dev/null; end_session; rm -rf "$work"' EXIT
cp "$unpacked"/*.exe "$unpacked"/*.dll "$work/"
cp "$sample" "$work/rename-data.csv"
cd "$work" || exit 1

exe=vq-host.exe
wine_line="bash '$run_under_wine' '$wine' '$prefix'"
prompt=Enter  # in both languages' "Press Enter to close this window."
redirected_file=""
error_file="" error_line=""
hides=() typed="" tty_modes=""
case $scenario in
  own_window)
    mode=waits
    line="LC_ALL=C.UTF-8 $wine_line $exe --language ja lookup rename-data.csv c0ffee42"
    shows=("時計塔" "Brindle" "Enter キーを押すと、このウィンドウが閉じます。")
    ;;
  double_click)
    mode=waits
    # (No argument may choose the language here: it is the case's display language, English.)
    line="LC_ALL=C.UTF-8 $wine_line $exe"
    shows=("To check rename data, drop its file onto vq-host.exe."
           "For the commands and options, open a Command Prompt in the folder that"
           "holds vq-host.exe and type vq-host --help."
           "Press Enter to close this window.")
    hides=("Usage:" "--key-field")
    ;;
  double_click_japanese)
    mode=waits
    line="LC_ALL=C.UTF-8 $wine_line $exe"
    shows=("リネームデータのファイルを vq-host.exe にドラッグ アンド ドロップしてください。"
           "コマンドとオプションの説明は、vq-host.exe のあるフォルダーで"
           "コマンド プロンプトを開き、vq-host --help と入力すると表示されます。"
           "Enter キーを押すと、このウィンドウが閉じます。")
    hides=("プラグインでリネームデータを" "--key-field" "drop its file")
    ;;
  keys_typed)
    mode=types
    line="LC_ALL=C.UTF-8 $wine_line cmd /c $exe --language en lookup rename-data.csv -"
    prompt="Ctrl+Z"
    typed=$'c0ffee42\r\x1a\r'
    tty_modes="-isig"  # Ctrl+Z reaches the console as a key, not as a signal to stop
    shows=("Type one key per line; to end, press Ctrl+Z, then Enter." "c0ffee42" "Brindle Works")
    ;;
  two_files_dropped)
    mode=waits
    line="LC_ALL=C.UTF-8 $wine_line $exe rename-data.csv rename-data.csv"
    shows=("only one file can be checked at a time: give one file, or drop just one onto vq-host."
           "Press Enter to close this window.")
    ;;
  command_prompt)
    mode=never-waits
    line="LC_ALL=C.UTF-8 $wine_line cmd /c $exe --language ja info"
    shows=("作者：" "Tovel_Quarrymaster" "さんの" "用リネームデータを拝借します。")
    ;;
  japanese_folder)
    mode=never-waits
    mkdir "日本語フォルダ"
    mv ./*.exe ./*.dll "日本語フォルダ/"
    line="LC_ALL=C.UTF-8 $wine_line cmd /c '日本語フォルダ\\$exe' --help"
    shows=("日本語フォルダ\\Vorpelquist_to_Quillmoor.dll" "--language")
    ;;
  output_redirected)
    mode=never-waits
    # The file's own bytes are the point: the harness does not read them back as Linux's.
    line="LC_ALL=C.UTF-8 VQ_WINE_OUTPUT= $wine_line $exe --language ja check rename-data.csv > report.txt"
    shows=()
    redirected_file=report.txt
    ;;
  input_redirected)
    mode=never-waits
    line="LC_ALL=C.UTF-8 $wine_line $exe check rename-data.csv < rename-data.csv"
    shows=("200 records:")
    ;;
  error_redirected)
    mode=never-waits
    line="LC_ALL=C.UTF-8 $wine_line cmd /c '$exe --language ja check no-such-file.csv 2> err.txt'"
    shows=()
    error_file=err.txt
    error_line="vq-host: 「no-such-file.csv」を読み込めません。ファイルが見つかりません。"
    ;;
  *)
    echo "no scenario $scenario"
    exit 1
    ;;
esac

# The console as text: escape sequences out, CR out.
screen() {
  sed -e 's/\x1b\[[0-9;?]*[A-Za-z]//g' -e 's/\x1b\][^\x07]*\x07//g' -e 's/\r//g' console.raw
}

# A wide terminal, so that no long line wraps; input through a FIFO held open, so that the
# program reads nothing until Enter is sent.
mkfifo keyboard
script -qefc "stty cols 250 rows 50 $tty_modes; $line" /dev/null <keyboard >console.raw 2>&1 &
session=$!
exec 3>keyboard

failures=0
fail() {
  echo "FAILED ($scenario): $*"
  failures=$((failures + 1))
}
waited=no
for ((i = 0; i < limit * 5; i++)); do
  kill -0 "$session" 2>/dev/null || break
  if [ "$mode" = waits ] && [ "$waited" = no ] && screen | grep -q "$prompt"; then
    waited=yes
    sleep 1
    kill -0 "$session" 2>/dev/null || fail "ended by itself after asking for Enter"
    printf '\r' >&3
  fi
  # Keys typed once it says how to end them, the last line Ctrl+Z alone.
  if [ "$mode" = types ] && [ "$waited" = no ] && screen | grep -q "$prompt"; then
    waited=yes
    printf '%s' "$typed" >&3
  fi
  sleep 0.2
done
if kill -0 "$session" 2>/dev/null; then
  fail "still running after $limit s: it waited for Enter"
  end_session
fi
wait "$session"
status=$?

case $mode in
  waits) [ "$waited" = yes ] || fail "ended without asking for Enter" ;;
  never-waits) screen | grep -q "$prompt" && fail "asked for Enter" ;;
  types) [ "$waited" = yes ] || fail "did not say how to end the keys" ;;
esac
for text in "${shows[@]}"; do
  screen | grep -qF -- "$text" || fail "the console does not show [$text]"
done
for text in "${hides[@]}"; do
  screen | grep -qF -- "$text" && fail "the console shows [$text]"
done
if grep -q $'\xef\xbf\xbd' console.raw; then
  fail "the console shows U+FFFD where a character was split"
fi
# Linux's UTF-8 and LF as Command Prompt's tools on Japanese Windows write them.
windows_bytes() { iconv -f UTF-8 -t CP932 | sed 's/$/\r/'; }
if [ -n "$redirected_file" ] && ! cmp -s "$redirected_file" <(windows_bytes <"$expected/check-sample.ja.txt"); then
  fail "$redirected_file is not the report in code page 932 with CR LF:"$'\n'"$(diff <(windows_bytes <"$expected/check-sample.ja.txt") "$redirected_file" | head -5)"
fi
if [ -n "$error_file" ]; then
  cmp -s "$error_file" <(windows_bytes <<<"$error_line") ||
    fail "$error_file holds [$(iconv -f CP932 -t UTF-8 "$error_file" 2>/dev/null | od -c | head -3)], not [$error_line] in code page 932 with CR LF"
  screen | grep -qF "読み込めません" && fail "the error reached the console, not $error_file"
fi
echo "exit status $status; the console showed:"
screen | grep -v '^$' | head -20
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
