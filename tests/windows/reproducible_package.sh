#!/usr/bin/env bash
# Builds the release zip a second time from a copy of the source in another folder, in another
# time zone, with another umask and at a later time, and holds it, the DLL and vq-host.exe byte
# for byte to this build's. Only what goes into the zip is rebuilt. On a difference it prints
# diffoscope's account of it.
#   reproducible_package.sh SOURCE_DIR BUILD_DIR PRESET DLL_NAME EXE_NAME
set -uo pipefail
source_dir=$(realpath "$1") build=$(realpath "$2") preset=$3 dll=$4 exe=$5

other=$(mktemp -d /tmp/vq-rebuild.XXXXXX)
trap 'rm -rf "$other"' EXIT
# The source as it stands, history included (the time stamps come from the commit), without
# any build output.
mkdir "$other/elsewhere"
tar -C "$source_dir" --exclude=./build --exclude='./build-*' -cf - . | tar -C "$other/elsewhere" -xf -

(
  umask 077
  export TZ=Pacific/Kiritimati
  cd "$other/elsewhere" &&
    cmake --preset "$preset" -DVQ_BUILD_TESTS=OFF >/dev/null &&
    cmake --build --preset "$preset" --target Vorpelquist_to_Quillmoor vq-host >/dev/null &&
    cd "build/$preset" && cpack -G ZIP --config CPackConfig.cmake >/dev/null
) || { echo "FAILED: the second build did not complete"; exit 1; }
rebuilt=$other/elsewhere/build/$preset

zip=$(cd "$build" && ls -1 ./*.zip | head -1)
zip=${zip#./}
failures=0
for file in "$zip" "$dll" "$exe" SHA256SUMS; do
  if cmp -s "$build/$file" "$rebuilt/$file"; then
    echo "identical: $file ($(sha256sum <"$build/$file" | cut -c1-16)...)"
  else
    echo "FAILED: $file differs between the two builds:"
    diffoscope --text - --max-text-report-size 20000 "$build/$file" "$rebuilt/$file" | head -80
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
