#!/usr/bin/env bash
# Runs a Windows program under wine in a prefix of its own (created on first use, which takes a
# few seconds):
#   run_under_wine.sh WINE_LOADER PREFIX PROGRAM [ARGUMENT...]
# WINE_LOADER is wine64 for 64-bit programs, or the 32-bit loader (Debian's wine32:i386) for
# 32-bit ones. A missing loader is a failure, never a skip. The working directory stays as it
# is, so relative paths mean what they mean to the caller.
#
# With VQ_LOCALE set, the program runs on a Japanese Windows (code page 932) whose display
# language is VQ_LOCALE's: Japanese for ja_JP.UTF-8, English for any other. VQ_CODE_PAGE_LOCALE
# (en_US.UTF-8, say) chooses another Windows: its code pages follow wine's for that locale (437
# and 1252 for English). wine takes the code pages from LC_CTYPE and the display language from
# LC_MESSAGES, each only for a locale the system has, so both are compiled into VQ_WINE_LOCALES
# (LOCPATH) by the build. bash never sees them.
#
# With VQ_WINE_OUTPUT=decode, what the program writes to a file or pipe is handed on as a Linux
# program writes it: each line end CR LF, which must be there (a line that ends in LF alone
# fails), as LF; the text in UTF-8. Standard error, and standard output, are read in the code
# page of that Windows, but for standard output that starts with a UTF-8 byte order mark (CSV;
# the mark is dropped), that is JSON (--format json: UTF-8) or Shift_JIS bytes passed through
# (--raw: left as they are). So one expected file, as vq-host writes it on Linux, serves both
# platforms. A stream that is a terminal (a console test) is left alone.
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

locale=()
code_page=CP932
if [ -n "${VQ_LOCALE:-}" ]; then
  ctype=${VQ_CODE_PAGE_LOCALE:-ja_JP.UTF-8}
  case $VQ_LOCALE in
    ja_JP*) messages=ja_JP.UTF-8 ;;
    *) messages=en_US.UTF-8 ;;
  esac
  case $ctype in
    ja_JP*) code_page=CP932 ;;
    *) code_page=CP437 ;;
  esac
  locale=(env -u LC_ALL -u LANG "LOCPATH=${VQ_WINE_LOCALES:?the locales for wine}"
          "LC_CTYPE=$ctype" "LC_MESSAGES=$messages")
fi

# The encoding of standard output, by what the program was asked for (see above).
out_form=code-page
for argument in "$@"; do
  case $argument in
    --raw) out_form=raw ;;
    --format=json) out_form=utf-8 ;;
  esac
done
for ((i = 1; i < $#; i++)); do
  [ "${!i}" = --format ] && next=$((i + 1)) && [ "${!next}" = json ] && out_form=utf-8
done

# decode FILE FORM: FILE as a Linux program writes it, on standard output; false, with the reason
# on standard error, when a line ends in LF alone or the text is not in its encoding.
decode() {
  local file=$1 form=$2 bare
  bare=$(grep -c $'\(^\|[^\r]\)$' "$file" | tr -d ' ')
  # grep counts a last line without a line end too: a file that does not end in LF has one less.
  [ -s "$file" ] && [ "$(tail -c 1 "$file" | od -An -tx1 | tr -d ' ')" != 0a ] && bare=$((bare - 1))
  if [ "$bare" -gt 0 ]; then
    echo "run_under_wine.sh: $bare lines of $(basename "$program")'s output end in LF alone, not CR LF" >&2
    return 1
  fi
  if [ "$form" != raw ] && [ "$(head -c 3 "$file" | od -An -tx1 | tr -d ' ')" = efbbbf ]; then
    form=utf-8-bom
  fi
  case $form in
    raw) sed 's/\r$//' "$file" ;;
    utf-8) sed 's/\r$//' "$file" | iconv -f UTF-8 -t UTF-8 ;;
    utf-8-bom) tail -c +4 "$file" | sed 's/\r$//' | iconv -f UTF-8 -t UTF-8 ;;
    code-page) sed 's/\r$//' "$file" | iconv -f "$code_page" -t UTF-8 ;;
  esac || {
    echo "run_under_wine.sh: $(basename "$program")'s output is not $form ($code_page)" >&2
    return 1
  }
}

# Stops the server, so that nothing holds the test's output open, and waits until it has gone:
# the next program's server, started at once, could otherwise find this one still there and
# leave, and that program then runs with a server of wine's own start (below). Tests sharing a
# prefix take a lock (RESOURCE_LOCK) for this.
stop_server() {
  "$server" -k 2>/dev/null || true
  "$server" -w 2>/dev/null || true
}

# The wine server is started here, to stay until it is stopped below. Started by wine itself,
# Debian's server quits the moment no wine process is left (-p0), which can fall between two
# processes of wine's own start-up; once in CI a program then ended at once, with status 1 and
# nothing printed.
"$server" -p 2>/dev/null || true
# A new prefix is made by a run of its own, so that what wine says of making it is no program's
# output.
[ -f "$prefix/system.reg" ] || "${locale[@]}" "$wine" cmd /c exit >/dev/null 2>&1 </dev/null
if [ "${VQ_WINE_OUTPUT:-}" = decode ] && { [ ! -t 1 ] || [ ! -t 2 ]; }; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  out=/dev/stdout err=/dev/stderr
  [ -t 1 ] || out=$work/out
  [ -t 2 ] || err=$work/err
  "${locale[@]}" "$wine" "$program" "$@" >"$out" 2>"$err"
  status=$?
  stop_server
  if [ ! -t 2 ]; then decode "$work/err" code-page >&2 || status=125; fi
  if [ ! -t 1 ]; then decode "$work/out" "$out_form" || status=125; fi
  exit $status
fi
"${locale[@]}" "$wine" "$program" "$@"
status=$?
stop_server
exit $status
