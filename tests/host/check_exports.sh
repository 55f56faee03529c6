#!/usr/bin/env bash
# The shared library must export the plug-in's eight entry points and nothing else.
set -euo pipefail
library=$1
expected="GetCountry GetMaker GetPluginAuthor GetPluginInfo GetPluginVersion GetTitle GetVersion GetYear"
actual=$(nm -D --defined-only "$library" | awk '{print $3}' | sort | tr '\n' ' ' | sed 's/ $//')
if [ "$actual" != "$expected" ]; then
  echo "exported: $actual"
  echo "expected: $expected"
  exit 1
fi
echo "exports ok: $actual"
