#!/usr/bin/env bash
# Every C++ source and header of the rooms, the tests, the benchmarks and the
# fuzz targets is formatted as the committed .clang-format says. Names each
# file that differs, with its first differing line.
#   check-format.sh <source folder>
set -euo pipefail
cd "$1"

command -v clang-format >/dev/null || { echo "format: no clang-format; scripts/deps.sh installs it" >&2; exit 1; }
[[ -f .clang-format ]] || { echo "format: no .clang-format in $PWD" >&2; exit 1; }

# Only the project's own folders: a build folder holds generated sources
# (moc, uic) that no one formats.
shopt -s globstar nullglob
files=({core,pictures,widgets,wordlists,speech,windows,app,tests,bench,fuzz}/**/*.{cpp,h})
[[ ${#files[@]} -gt 0 ]] || { echo "format: no C++ files found in $PWD" >&2; exit 1; }

# One report line per file that differs: "path:line:column: error: code
# should be clang-formatted", followed by the line and a caret.
if report=$(clang-format --style=file --dry-run --Werror --ferror-limit=1 "${files[@]}" 2>&1); then
  echo "format: all ${#files[@]} C++ files are formatted as .clang-format says"
  exit 0
fi
differing=()
while IFS= read -r line; do
  if [[ $line =~ ^(.+):[0-9]+:[0-9]+:\ error:\ code\ should\ be\ clang-formatted ]]; then
    differing+=("${BASH_REMATCH[1]}")
  fi
done <<<"$report"
if [[ ${#differing[@]} -eq 0 ]]; then
  # clang-format failed for another reason, such as a broken .clang-format,
  # and says so once for every file: its first lines tell.
  mapfile -t lines <<<"$report"
  echo "format: clang-format failed:" >&2
  printf '%s\n' "${lines[@]:0:10}" >&2
  exit 1
fi
echo "format: ${#differing[@]} of ${#files[@]} C++ files differ from .clang-format:" >&2
printf '  %s\n' "${differing[@]}" >&2
echo "format: first differing line of each:" >&2
echo "$report" >&2
echo "format: to fix them, run: clang-format -i ${differing[*]}" >&2
exit 1
