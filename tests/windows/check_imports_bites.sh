#!/usr/bin/env bash
# The import check must fail on an import table it cannot read in full. Runs check_imports.sh on
# FILE as objdump lists it, and again with one row of its table changed to an import by ordinal
# (a row with no name, as objdump prints one), and with a row of a form it has never seen:
#   check_imports_bites.sh OBJDUMP FILE ALLOW_LIST MINIMUM
set -uo pipefail
objdump=$1 file=$2 allow_list=$3 minimum=$4
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A stand-in objdump that edits the first import row of its -p listing with SED.
doctored() {
  printf '#!/usr/bin/env bash\n"%s" "$@" | sed -E "%s"\n' "$objdump" "$1" >"$work/objdump"
  chmod +x "$work/objdump"
  bash "$here/check_imports.sh" "$work/objdump" "$file" "$allow_list" "$minimum"
}
first_row='0,/^\t[0-9a-f]+\t +[0-9]+ +[A-Za-z_][^ ]*$/s//'

for case in "by ordinal|${first_row}\t80000012\t   18  <none>/" \
            "of an unknown form|${first_row}\t???/"; do
  name=${case%%|*} edit=${case#*|}
  out=$(doctored "$edit")
  if [ $? -ne 0 ] && grep -q "cannot read the import row" <<<"$out"; then
    echo "an import row $name: refused"
  else
    echo "FAILED: an import row $name passed the check:"$'\n'"$out"
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "2 passed, 0 failed" || { echo "$((2 - failures)) passed, $failures failed"; exit 1; }
