#!/usr/bin/env bash
# The AVX2 and AVX-512 objects are compiled for instruction sets that not every processor has.
# A weak (inline or template) definition in them may be the copy the linker keeps for every
# caller, so none may hold an AVX instruction (a VEX or EVEX encoded one, or a mask-register
# one): the shared helpers must stay plain code.
set -euo pipefail
status=0
for object in "$@"; do
  case $object in
    *key_search_avx2* | *key_search_avx512*) ;;
    *) continue ;;
  esac
  # DW.ref.* are the exception-handling personality's data references, not code.
  weak=$(nm --defined-only "$object" | awk '$2 ~ /^[WV]$/ && $3 !~ /^DW\.ref\./ {print $3}')
  for symbol in $weak; do
    extended=$(objdump -d --no-show-raw-insn --disassemble="$symbol" "$object" |
      awk '/^ +[0-9a-f]+:/ {print $2}' | grep -E '^(v|k)' | sort -u | tr '\n' ' ' || true)
    if [ -n "$extended" ]; then
      echo "$(basename "$object"): weak $(c++filt "$symbol") uses $extended"
      status=1
    fi
  done
  echo "$(basename "$object"): $(echo "$weak" | grep -c . || true) weak definitions, all plain" \
       "code; entry point:$(nm -C --defined-only "$object" | awk '$2 == "T" {$1 = $2 = ""; print}')"
done
exit $status
