#!/usr/bin/env bash
# Installs Merkulon for the user who runs it: the program into its program
# folder, the menu entry and the icon into the user's desktop folders.
#
#   install-program.sh --folder   prints the program folder, or says in one
#                                 line why it cannot be one and fails
#   install-program.sh [SOURCE]   installs from SOURCE, a program folder as
#                                 `cmake --install` makes one (default: the
#                                 folder of this script, as in the bundle)
#
# The program folder is $MERKULON_HOME, or ~/Merkulon. The program keeps
# everything there: the user's dictionaries, their picture folders and
# "dic.bak". Installing therefore only ever adds or replaces the executable;
# the sample dictionary goes in only while the folder holds no dictionary.
set -euo pipefail

die() {
  echo "Merkulon: $*" >&2
  exit 1
}

# The folder as the program will see it: absolute, links resolved.
program_folder() {
  local chosen=${MERKULON_HOME:-$HOME/Merkulon} folder suggestion
  folder=$(realpath -m -- "$chosen")
  [[ $folder != *$'\n'* ]] || die "the program folder's path must not hold a line break"
  if [[ $folder == *.* ]]; then
    # The picture folder of "x.dic" is the program folder's path plus "x.dic"
    # with every "." made "_", the folder's own dots included.
    suggestion=$(realpath -m -- "$HOME/Merkulon")
    [[ $suggestion == *.* ]] && suggestion=/srv/Merkulon
    die "pictures cannot work in \"$folder\": a picture folder's path has every \".\" of it made \"_\", so its parent \"${folder//./_}\" would not exist; choose a folder without \".\" in its path, e.g. MERKULON_HOME=$(printf %q "$suggestion")"
  fi
  printf '%s\n' "$folder"
}

# True when the folder holds a dictionary: ".dic" in any letter case.
has_dictionary() (
  shopt -s nullglob nocaseglob dotglob
  local found=("$1"/*.dic)
  ((${#found[@]} > 0))
)

# Temporary files beside their targets, removed if the script stops early.
temporaries=()
trap 'rm -f -- "${temporaries[@]}"' EXIT

# Writes a copy of FILE beside TARGET, then renames it onto TARGET: a program
# that runs from TARGET keeps its old file, and TARGET is never half written.
replace_file() {
  local file=$1 target=$2 mode=$3 tmp
  mkdir -p -- "$(dirname -- "$target")"
  tmp=$(mktemp "$(dirname -- "$target")/.install-XXXXXX")
  temporaries+=("$tmp")
  cp -- "$file" "$tmp"
  chmod "$mode" -- "$tmp"
  mv -fT -- "$tmp" "$target"
}

# The path as an Exec value: quoted, where " ` $ and \ take a backslash, then
# every backslash doubled by the file's own escaping; "%" doubled.
exec_value() {
  local q=$1
  q=${q//\\/\\\\\\\\}
  q=${q//\"/\\\\\"}
  q=${q//\`/\\\\\`}
  q=${q//\$/\\\\\$}
  q=${q//%/%%}
  printf '"%s"' "$q"
}

if [[ ${1:-} == --folder ]]; then
  program_folder
  exit 0
fi

source=${1:-$(dirname -- "$0")}
[[ -f $source/Merkulon && -x $source/Merkulon ]] || die "no program to install in \"$source\""
folder=$(program_folder) || exit 1

mkdir -p -- "$folder"
[[ -w $folder ]] || die "the program folder \"$folder\" is not writable, and the program saves dictionaries there"
replace_file "$source/Merkulon" "$folder/Merkulon" 755
if ! has_dictionary "$folder"; then
  tmp=$(mktemp "$folder/.install-XXXXXX")
  temporaries+=("$tmp")
  cp -- "$source/Beispiel.dic" "$tmp"
  chmod 644 -- "$tmp"
  mv -nT -- "$tmp" "$folder/Beispiel.dic" # never onto a file that appeared since
fi

# The menu entry and the icon, where the desktop looks for the user's own.
data=${XDG_DATA_HOME:-}
[[ $data == /* ]] || data=$HOME/.local/share
entry=$(mktemp)
temporaries+=("$entry")
while IFS= read -r line; do
  [[ $line == Exec=* ]] && line="Exec=$(exec_value "$folder/Merkulon")"
  printf '%s\n' "$line"
done <"$source/share/applications/merkulon.desktop" >"$entry"
replace_file "$entry" "$data/applications/merkulon.desktop" 644
for icon in "$source"/share/icons/hicolor/*/apps/merkulon.png; do
  size=$(basename -- "$(dirname -- "$(dirname -- "$icon")")")
  replace_file "$icon" "$data/icons/hicolor/$size/apps/merkulon.png" 644
done
touch -- "$data/icons/hicolor" # desktops reread the theme when its folder changes

echo "Merkulon is installed in $folder and in the menu." >&2
