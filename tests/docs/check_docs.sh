#!/usr/bin/env bash
# Follows what the developers' pages point at, so that none of it rots when files move:
#   check_docs.sh SOURCE_DIR
# In README.md, CHANGELOG.md and docs/*.md:
# - every relative link names a file that exists, and a #fragment a heading of that file;
# - every file of the tree named in code (`lookup/key_search.cpp`) exists; build output
#   (build/...) is left alone;
# - every command in a shell block or a code span that runs a script of scripts/ names one that
#   exists, and every --preset or --workflow --preset names a preset of CMakePresets.json.
set -uo pipefail
cd "$1" || exit 1
pages=(README.md CHANGELOG.md docs/*.md)
failures=0
checked=0
fail() {
  echo "FAILED: $*"
  failures=$((failures + 1))
}

# The anchor GitHub gives a heading: lower case, spaces to hyphens, punctuation dropped.
anchors() {
  sed -n 's/^#\{1,6\} //p' "$1" | tr '[:upper:]' '[:lower:]' |
    sed -e 's/[^a-z0-9 _-]//g' -e 's/ /-/g'
}

presets=$(grep -o '"name": *"[^"]*"' CMakePresets.json | sed 's/.*"\([^"]*\)"$/\1/' | sort -u)

for page in "${pages[@]}"; do
  dir=$(dirname "$page")
  # Links: ](target), web addresses aside.
  while read -r target; do
    [ -n "$target" ] || continue
    checked=$((checked + 1))
    file=${target%%#*} fragment=
    [[ $target == *"#"* ]] && fragment=${target#*#}
    resolved=$page
    [ -n "$file" ] && resolved=$dir/$file
    if [ ! -e "$resolved" ]; then
      fail "$page links to $target, which does not exist"
    elif [ -n "$fragment" ] && ! anchors "$resolved" | grep -qx -- "$fragment"; then
      fail "$page links to $target: $resolved has no heading for #$fragment"
    fi
  done < <(grep -o '](\([^)]*\))' "$page" | sed 's/^](\(.*\))$/\1/' | grep -v '^https\?:')

  # Files of the tree named in code spans and code blocks.
  while read -r path; do
    checked=$((checked + 1))
    [ -e "$path" ] || fail "$page names $path, which does not exist"
  done < <(grep -oE '(^|[^A-Za-z0-9_./-])(plugin|lookup|tests|tools|bench|fuzz|cmake|scripts|package|samples|docs)/[A-Za-z0-9_./-]*[A-Za-z0-9_]' "$page" |
    sed -E 's/^[^a-z]//' | grep -vE '\*|/$' | sort -u)

  # Scripts and presets in commands.
  while read -r script; do
    checked=$((checked + 1))
    [ -f "$script" ] || fail "$page runs $script, which does not exist"
  done < <(grep -oE '(^|[ `(])scripts/[a-z_]+\.sh' "$page" | sed 's/^[ `(]//' | sort -u)
  while read -r preset; do
    checked=$((checked + 1))
    grep -qx -- "$preset" <<<"$presets" || fail "$page uses the preset $preset, which CMakePresets.json lacks"
  done < <(grep -oE -- '--preset [a-z0-9_-]+' "$page" | awk '{print $2}' | sort -u)
done

echo "${#pages[@]} pages, $checked links, paths, scripts and presets followed"
[ "$failures" -eq 0 ] && echo "1 passed, 0 failed" || { echo "0 passed, $failures failed"; exit 1; }
