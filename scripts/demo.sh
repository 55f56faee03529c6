#!/usr/bin/env bash
# The main job on the bundled sample data: builds the plug-in and vq-host when missing, then
# shows the plug-in's identity, looks up a handful of keys that show each kind of answer, and
# checks every record of the sample data.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/ensure_packages.sh
ensure_packages cmake ninja-build g++ libcli11-dev

# Configures once; the build step only rebuilds what is missing or out of date.
[ -f build/demo/build.ninja ] || cmake --preset demo >/dev/null
cmake --build --preset demo -j "$(nproc)" >/dev/null

host=build/demo/vq-host
data=samples/rename-data.csv
run() {
  echo "\$ vq-host $*"
  "$host" "$@" || true
  echo
}

run info
# A plain record, a lower-case key, a key stored in lower case, a key that is also an earlier
# record's title, a key only in field 0, an empty year, an out-of-range year, a short line and
# a key that is nowhere.
run lookup "$data" 1F2E3D4C c0ffee42 93043FCA 0000BEEF 5EED5EED CAD71EB4 4CCEEB0D 200259F8 NOSUCHKEY
run check "$data"
