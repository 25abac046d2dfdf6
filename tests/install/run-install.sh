#!/usr/bin/env bash
# Installs the built program with `cmake --install` into a temporary program
# folder and checks that folder: the program starts from it on an X server
# with its icon, the sample, the desktop entry and the icons are in place.
# Then the user's files change, the program is installed again while it
# runs, and it runs on with every file of the user as it was. Then ./run's
# script installs from that folder into the user's menu. Last, cpack packs
# the bundle.
#   run-install.sh <cmake> <cpack> <build folder> <source folder>
set -euo pipefail
cmake=$1
cpack=$2
build=$3
source_dir=$4
caption='Merkulon 1.02a - 04.06.2005'

script_name=install
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"

prefix="$work/Mein Merkulon"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

# --- The folder.
[[ -x $prefix/Merkulon ]] || fail "no executable program in the folder"
libraries=$(ldd "$prefix/Merkulon") || fail "ldd cannot read the program: $libraries"
[[ $libraries != *'not found'* ]] || fail "the program lacks libraries: $(grep 'not found' <<<"$libraries")"
cmp -s "$prefix/Beispiel.dic" "$source_dir/resources/Beispiel.dic" || fail "no sample dictionary in the folder"
entry=$prefix/share/applications/merkulon.desktop
out=$(desktop-file-validate "$entry" 2>&1) || fail "the desktop entry is invalid: $out"
[[ -z $out ]] || fail "desktop-file-validate warns: $out"
grep -Fxq "Exec=\"$prefix/Merkulon\"" "$entry" || fail "Exec does not name the program: $(grep Exec= "$entry")"
for size in 48 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/merkulon.png
  [[ $(identify -format '%m %wx%h' "$icon" 2>/dev/null) == "PNG ${size}x${size}" ]] ||
    fail "no ${size} pixel PNG icon in the folder's icon theme"
done

# --- The program starts from the folder, and its window carries the icon.
start_xvfb
start_session_bus
start_program "$prefix"
window=$(window_named "$caption")
# Qt may set the icon just after the window is mapped. xprop draws each
# icon it reads as text, tens of kilobytes; piped into `grep -q`, which ends
# at the first line, xprop can die of SIGPIPE, and pipefail then fails the
# check although the icon is there. Reading 16 bytes of the property shows
# that it is set and draws nothing.
has_icon() {
  local icon
  icon=$(xprop -len 16 -id "$window" _NET_WM_ICON 2>/dev/null) || return 1
  [[ $icon == *'_NET_WM_ICON(CARDINAL) = '* ]]
}
for _ in $(seq 50); do
  has_icon && break
  sleep 0.1
done
has_icon || fail "the window has no icon"

# --- The user changes the sample, saves (the backup) and adds a picture;
# the program is installed again while it runs.
printf 'Haus\t\thouse\t\tGebäude\r\n' >>"$prefix/Beispiel.dic"
printf 'the dictionary before saving\r\n' >"$prefix/dic.bak"
mkdir "$prefix/Beispiel_dic"
printf 'picture' >"$prefix/Beispiel_dic/haus.jpg"
mkdir "$work/before"
cp -r "$prefix/Beispiel.dic" "$prefix/dic.bak" "$prefix/Beispiel_dic" "$work/before/"
touch -d '2000-01-01' "$prefix/Merkulon" # older than the build, so it is replaced
old_inode=$(stat -c %i "$prefix/Merkulon")
"$cmake" --install "$build" --prefix "$prefix" >/dev/null
[[ $(stat -c %i "$prefix/Merkulon") != "$old_inode" ]] || fail "the second install did not replace the program"
for file in Beispiel.dic dic.bak Beispiel_dic/haus.jpg; do
  cmp -s "$work/before/$file" "$prefix/$file" || fail "the second install changed the user's $file"
done
sleep 0.5
kill -0 "$app_pid" 2>/dev/null || fail "the running program ended when it was installed again"
xdotool search --onlyvisible --name "^${caption}\$" >/dev/null || fail "the running program's window went away"
end_program

# --- ./run's way: from the installed folder into the user's program folder
# (here the same folder) and menu.
HOME=$work/home XDG_DATA_HOME='' MERKULON_HOME=$prefix bash "$source_dir/scripts/install-program.sh" "$prefix" 2>/dev/null
user_entry=$work/home/.local/share/applications/merkulon.desktop
out=$(desktop-file-validate "$user_entry" 2>&1) || fail "the user's menu entry is invalid: $out"
[[ -z $out ]] || fail "desktop-file-validate warns on the user's entry: $out"
diff "$entry" "$user_entry" >/dev/null || fail "the user's menu entry differs from the folder's: $(diff "$entry" "$user_entry")"
for file in Beispiel.dic dic.bak Beispiel_dic/haus.jpg; do
  cmp -s "$work/before/$file" "$prefix/$file" || fail "./run's install changed the user's $file"
done

# --- The bundle: one program folder without a "." in its name, whose README
# names the packages, and whose menu entry names no packager's path.
"$cpack" --config "$build/CPackConfig.cmake" -B "$work/pack" >/dev/null
bundles=("$work/pack"/Merkulon-[0-9]*-Linux-"$(uname -m)".tar.gz)
[[ -f ${bundles[0]} ]] || fail "cpack made no Merkulon-<version>-Linux-$(uname -m).tar.gz: $(ls "$work/pack")"
bundle=${bundles[0]}
[[ $(tar -tzf "$bundle" | cut -d/ -f1 | sort -u) == Merkulon ]] || fail "the bundle holds more than the folder Merkulon"
mkdir "$work/unpacked"
tar -xzf "$bundle" -C "$work/unpacked"
for file in Merkulon Beispiel.dic README.txt install.sh share/applications/merkulon.desktop \
  share/icons/hicolor/256x256/apps/merkulon.png; do
  [[ -f $work/unpacked/Merkulon/$file ]] || fail "the bundle lacks $file"
done
grep -q 'libqt6widgets6' "$work/unpacked/Merkulon/README.txt" || fail "the bundle's README names no packages"
bundle_entry=$work/unpacked/Merkulon/share/applications/merkulon.desktop
out=$(desktop-file-validate "$bundle_entry" 2>&1) || fail "the bundle's menu entry is invalid: $out"
[[ -z $out ]] || fail "desktop-file-validate warns on the bundle's entry: $out"
grep -Fxq 'Exec=Merkulon' "$bundle_entry" || fail "the bundle's menu entry names a path: $(grep Exec= "$bundle_entry")"
# Its install.sh installs from its own folder.
HOME=$work/home2 XDG_DATA_HOME='' MERKULON_HOME=$work/from-bundle "$work/unpacked/Merkulon/install.sh" 2>/dev/null
cmp -s "$work/from-bundle/Merkulon" "$work/unpacked/Merkulon/Merkulon" || fail "the bundle's install.sh did not install"
grep -Fxq "Exec=\"$work/from-bundle/Merkulon\"" "$work/home2/.local/share/applications/merkulon.desktop" ||
  fail "the bundle's install.sh did not put the program into the menu"
echo "install: all checks passed"
