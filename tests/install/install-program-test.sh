#!/usr/bin/env bash
# The choice of the program folder and the installing into it that ./run
# and the bundle's install.sh do, on a program folder made here by hand
# whose "executable" is a copy of sleep: a "." in the folder's path is
# refused in one line, a user's dictionaries, "dic.bak" and picture folders
# are never touched, the sample goes only into a folder without a
# dictionary, and a running program survives an install.
#   install-program-test.sh <source folder>
set -euo pipefail
source_dir=$1
script=$source_dir/scripts/install-program.sh

base=${TMPDIR:-/tmp}
[[ $base == *.* ]] && base=/tmp
work=$(mktemp -d "$base/merkulon-install-program-XXXXXX")
sleeper=""
cleanup() {
  if [[ -n $sleeper ]]; then kill "$sleeper" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "install-program: $*" >&2
  exit 1
}

export HOME=$work/home
unset XDG_DATA_HOME MERKULON_HOME
mkdir -p "$HOME"
data=$HOME/.local/share

# What `cmake --install` makes, with a program that runs until it is ended.
built=$work/built
mkdir -p "$built/share/applications"
cp "$(command -v sleep)" "$built/Merkulon"
cp "$source_dir/resources/Beispiel.dic" "$built/"
cp "$source_dir/resources/merkulon.desktop.in" "$built/share/applications/merkulon.desktop"
for size in 48 128 256; do
  mkdir -p "$built/share/icons/hicolor/${size}x${size}/apps"
  cp "$source_dir/resources/merkulon-$size.png" "$built/share/icons/hicolor/${size}x${size}/apps/merkulon.png"
done

# --- A "." in the path is refused in one line, before anything is made.
refused() { # expected parent of the picture folders, suggested folder
  local err
  if err=$("$script" "$built" 2>&1 >/dev/null); then
    fail "a program folder with \".\" in its path was accepted: $err"
  fi
  [[ $(wc -l <<<"$err") -eq 1 ]] || fail "the refusal is not one line: $err"
  [[ $err == *"so its parent \"$1\" would not exist"* ]] || fail "the refusal names no parent $1: $err"
  [[ $err == *"MERKULON_HOME=$2" ]] || fail "the refusal suggests no $2: $err"
}
MERKULON_HOME=$work/j.smith/Merkulon refused "$work/j_smith/Merkulon" "$HOME/Merkulon"
[[ ! -e $work/j.smith && ! -e $data ]] || fail "a refused install made folders"
# The program sees its folder with links resolved.
mkdir "$work/my.files"
ln -s "$work/my.files" "$work/files"
MERKULON_HOME=$work/files/Merkulon refused "$work/my_files/Merkulon" "$HOME/Merkulon"
# A home with a "." cannot be suggested.
HOME=$work/j.smith MERKULON_HOME='' refused "$work/j_smith/Merkulon" /srv/Merkulon

# --- The folder defaults to ~/Merkulon; a relative one is taken from here.
[[ $("$script" --folder) == "$HOME/Merkulon" ]] || fail "the default folder is not ~/Merkulon"
[[ $(cd "$work" && MERKULON_HOME=rel "$script" --folder) == "$work/rel" ]] || fail "a relative folder is not resolved"

# --- A new folder gets the program, the sample, the menu entry and icons.
odd=$work/'odd "$%`\ folder'
MERKULON_HOME=$odd "$script" "$built" 2>/dev/null
[[ -x $odd/Merkulon ]] || fail "the program was not installed as an executable"
cmp -s "$odd/Merkulon" "$built/Merkulon" || fail "the program was not installed"
cmp -s "$odd/Beispiel.dic" "$built/Beispiel.dic" || fail "the sample was not put into an empty folder"
entry=$data/applications/merkulon.desktop
out=$(desktop-file-validate "$entry" 2>&1) || fail "the menu entry is invalid: $out"
[[ -z $out ]] || fail "desktop-file-validate warns: $out"
# Inside quotes " ` $ \ take a backslash, and the file doubles backslashes.
grep -Fxq "Exec=\"$work/odd \\\\\"\\\\\$%%\\\\\`\\\\\\\\ folder/Merkulon\"" "$entry" ||
  fail "Exec does not name the installed program: $(grep Exec= "$entry")"
for size in 48 128 256; do
  cmp -s "$data/icons/hicolor/${size}x${size}/apps/merkulon.png" "$source_dir/resources/merkulon-$size.png" ||
    fail "no ${size} pixel icon in the user's icon theme"
done
[[ -z $(find "$odd" -name '.install-*') ]] || fail "temporary files were left behind"

# --- A folder with the user's files: nothing of them changes, and a
# dictionary of any letter case keeps the sample out.
home=$work/home/Lernen
mkdir -p "$home/Eigene_DIC"
printf '[A]\t[B]\t[C]\r\n\r\nx\ty\t\t\r\n' >"$home/Eigene.DIC"
printf 'old copy\r\n' >"$home/dic.bak"
printf 'picture' >"$home/Eigene_DIC/x.jpg"
cp -r "$home" "$work/before"
export MERKULON_HOME=$home
"$script" "$built" 2>/dev/null
[[ ! -e $home/Beispiel.dic ]] || fail "the sample was added beside a dictionary"
rm "$home/Merkulon"
diff -r "$work/before" "$home" || fail "installing changed the user's files"

# A changed sample stays as the user left it.
cp "$built/Beispiel.dic" "$home/"
printf 'Haus\thouse\t\t\r\n' >>"$home/Beispiel.dic"
cp "$home/Beispiel.dic" "$work/changed.dic"
"$script" "$built" 2>/dev/null
cmp -s "$home/Beispiel.dic" "$work/changed.dic" || fail "installing replaced a changed dictionary"

# --- The program keeps running while it is installed anew; copying over
# a running executable would fail with "Text file busy".
"$home/Merkulon" 60 &
sleeper=$!
sleep 0.2
"$script" "$built" 2>/dev/null || fail "installing over a running program failed"
kill -0 "$sleeper" 2>/dev/null || fail "the running program ended"
echo "install-program: all cases passed"
