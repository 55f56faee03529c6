#!/usr/bin/env bash
# Holds a 32-bit Windows binary to the processors it promises, back to the Pentium II (i686):
#   check_vector_code.sh OBJDUMP FILE MAP LAYERS
# Outside the vector layers' own code, no instruction may need SSE or later: none names an xmm,
# ymm or zmm register, an AVX-512 mask register or an MMX register (the SSE forms of MMX), and
# none is one of SSE's register-free instructions (prefetches, fences, movnti, clflush, MXCSR).
#
# The file is stripped, so its code is mapped to its sources through the linker's map (MAP): the
# layers' code is the plain .text of key_search_{sse2,avx2,avx512}.cpp, which the dispatch enters
# only on a processor that has the extension. Their .text$ sections are weak definitions that
# the linker may hand to any caller, so those count as outside. LAYERS is how many layer objects
# the file must hold (3 for the DLL, 0 for vq-host.exe); a map or a disassembly that reads as
# empty is a failure, never a pass.
set -euo pipefail
objdump=$1 file=$2 map=$3 layers=$4

failures=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# Hexadecimal to a number, for awk programs below (mawk has no strtonum).
hex='function hex(s,   i, n) {
  n = 0; s = tolower(s); sub(/^0x/, "", s)
  for (i = 1; i <= length(s); i++) n = n * 16 + index("0123456789abcdef", substr(s, i, 1)) - 1
  return n
}'

# Input sections: "start end kind name file", one a line, kind 2 for a layer's code, 0 for the
# data that the linker places among the code (constructor lists, exception tables, fill), 1 for
# everything else: objdump decodes those bytes too, as instructions that never run. A long
# section name stands on a line of its own, its address, size and file on the next.
sections=$(awk "$hex"'
  /^Linker script and memory map/ {on = 1; next}
  !on {next}
  /^ [^ ]+$/ {pending = $1; next}
  pending != "" && /^ +0x[0-9a-f]+ +0x[0-9a-f]+ / {$0 = " " pending " " $1 " " $2 " " $3}
  {pending = ""}
  /^ +0x[0-9a-f]+ +0x[0-9a-f]+ (LONG|SHORT|BYTE|QUAD) / {$0 = " (value) " $1 " " $2 " -"}
  /^ [^ ]+ +0x[0-9a-f]+ +0x[0-9a-f]+( |$)/ {
    start = hex($2); size = hex($3)
    if (size == 0) next
    kind = $1 ~ /^(\.ctors|\.dtors|\.gcc_except_table|\*fill\*|\(value\))/ ? 0 : 1
    if ($1 == ".text" && $4 ~ /key_search_(sse2|avx2|avx512)\.cpp\.obj$/) kind = 2
    printf "%d %d %d %s %s\n", start, start + size, kind, $1, ($4 == "" ? "-" : $4)
  }' "$map")
[ -n "$(awk '$3 > 0' <<<"$sections")" ] || fail "no code sections read from $(basename "$map")"
found_layers=$(awk '$3 == 2' <<<"$sections" | wc -l)
[ "$found_layers" -eq "$layers" ] ||
  fail "$found_layers vector layer objects in the map, expected $layers"

# Each instruction that needs SSE or later: "address mnemonic operands".
needs_sse='%([xyz]mm[0-9]+|k[0-7]|mm[0-7])([^0-9a-z]|$)'
sse_only='^(prefetch[a-z0-9]*|[lsm]fence|movnti|clflush[a-z]*|ldmxcsr|stmxcsr)$'
code=$("$objdump" -d --no-show-raw-insn "$file")
instructions=$(grep -cE '^ *[0-9a-f]+:' <<<"$code" || true)
[ "$instructions" -gt 0 ] || fail "no instructions disassembled from $(basename "$file")"
vector=$(awk -v regs="$needs_sse" -v only="$sse_only" "$hex"'
  /^ *[0-9a-f]+:\t/ {
    split($0, parts, "\t"); mnemonic = parts[2]; sub(/ .*/, "", mnemonic)
    if (parts[2] ~ regs || mnemonic ~ only) {
      address = $1; sub(/:$/, "", address)
      print hex(address), parts[2]
    }
  }' <<<"$code")

# Sort the flagged instructions into the sections that hold them.
report=$(awk 'NR == FNR {start[NR] = $1; end[NR] = $2; kind[NR] = $3; name[NR] = $4; obj[NR] = $5
                         n = NR; next}
  {
    where = "outside every mapped section"; k = 1
    for (i = 1; i <= n; i++) if ($1 >= start[i] && $1 < end[i]) {
      k = kind[i]; where = name[i] " of " obj[i]; break
    }
    if (k == 2) layers++
    else if (k == 1) printf "outside %s: %x: %s\n", where, $1, substr($0, index($0, " ") + 1)
  }
  END {printf "in layers %d\n", layers}' <(echo "$sections") <(echo "$vector"))
in_layers=$(sed -n 's/^in layers //p' <<<"$report")
outside=$(grep '^outside ' <<<"$report" || true)
if [ -n "$outside" ]; then
  fail "$(grep -c . <<<"$outside") instructions need SSE or later outside the vector layers:"$'\n'"$(
    sed 's/^outside //' <<<"$outside" | c++filt | head -20)"
fi
if [ "$layers" -gt 0 ] && [ "${in_layers:-0}" -eq 0 ]; then
  fail "the vector layers hold no vector instruction: the map does not match the code"
fi

echo "$(basename "$file"): $instructions instructions, $(awk '$3 > 0' <<<"$sections" | wc -l)" \
     "sections mapped; $found_layers vector layers holding ${in_layers:-0} vector instructions; none outside"
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
