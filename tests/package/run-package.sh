#!/usr/bin/env bash
# The Debian package as a user gets it and as Debian checks it. cpack packs
# it from the release build (built first when it is missing or old). Then:
# its control fields, with the libraries found by dpkg-shlibdeps; its file
# list under /usr, owned by root; no maintainer scripts, so removing it
# leaves every home alone; the menu entry and the software-centre entry
# validated; lintian without errors. Last, the program unpacked from it
# starts for a user with an empty home (start-installed.sh), whose main
# window's screenshot stays in SCREENSHOT.
#   run-package.sh <source folder> <cmake> <cpack> <screenshot.png>
set -euo pipefail
source_dir=$1
cmake=$2
cpack=$3
screenshot=$4
here=$(cd "$(dirname "$0")" && pwd)

# No "." in the path: the program folder's picture folders are named with
# every "." made "_". Under root, the program runs as another user, who must
# reach the folder.
base=${TMPDIR:-/tmp}
[[ $base == *.* || $(id -u) -eq 0 ]] && base=/tmp
work=$(mktemp -d "$base/merkulon-package-XXXXXX")
cleanup() {
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "package: $*" >&2
  exit 1
}
timed() { # what, command...
  local what=$1 started=$SECONDS
  shift
  "$@" >"$work/step.log" 2>&1 || fail "$what failed: $(cat "$work/step.log")"
  echo "package: $what took $((SECONDS - started)) s"
}

version=$(sed -n 's/^project(Merkulon VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
arch=$(dpkg --print-architecture)
[[ -n $version ]] || fail "no version in $source_dir/CMakeLists.txt"

# --- Packing, through the presets of CMakePresets.json.
cd "$source_dir"
timed "configuring the release build" "$cmake" --preset release
timed "building the release build" "$cmake" --build --preset release
timed "packing" "$cpack" --preset deb -B "$work/pack"
deb=$work/pack/merkulon_${version}_${arch}.deb
[[ -f $deb ]] || fail "cpack made no merkulon_${version}_${arch}.deb: $(ls "$work/pack")"
dpkg-deb -I "$deb" | sed 's/^/  /'

# --- The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
expect_field() {
  [[ $(field "$1") == "$2" ]] || fail "$1 is \"$(field "$1")\", not \"$2\""
}
expect_field Package merkulon
expect_field Version "$version"
expect_field Architecture "$arch"
expect_field Section education
expect_field Priority optional
expect_field Recommends "qt6-translations-l10n, qt6-image-formats-plugins, qt6-speech-speechd-plugin, speech-dispatcher, speech-dispatcher-espeak-ng"
[[ $(field Description | head -n1) == 'vocabulary trainer with a German user interface' ]] ||
  fail "the synopsis is \"$(field Description | head -n1)\""
[[ $(field Maintainer) == *' <'*'@'*'>' ]] || fail "the maintainer has no address: $(field Maintainer)"
# Every dependency as dpkg-shlibdeps writes it, with the least version of
# the symbols the program uses; exactly the libraries it links.
depends=$(field Depends)
mapfile -t packages < <(sed 's/, /\n/g' <<<"$depends")
for package in "${packages[@]}"; do
  [[ $package =~ ^[a-z0-9.+-]+\ \(\>=\ [^\)]+\)$ ]] || fail "\"$package\" in Depends was not found by dpkg-shlibdeps"
done
for library in libc6 libjpeg62-turbo libqt6core6 libqt6gui6 libqt6texttospeech6 libqt6widgets6 libstdc++6; do
  [[ " $depends" == *" $library ("* ]] || fail "Depends lacks $library: $depends"
done
# Nothing runs when the package is installed or removed.
controls=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sort | tr '\n' ' ')
[[ $controls == './control ./md5sums ' ]] || fail "the control archive holds more than control and md5sums: $controls"

# --- The files: all below /usr, owned by root, with Debian's modes.
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {line = $1 " " $2 " " $6; if ($7 == "->") line = line " -> " $8; print line}' <<<"$listing" | sort)
expected_files="-rw-r--r-- root/root ./usr/share/applications/merkulon.desktop
-rw-r--r-- root/root ./usr/share/doc/merkulon/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/merkulon/copyright
-rw-r--r-- root/root ./usr/share/icons/hicolor/128x128/apps/merkulon.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/256x256/apps/merkulon.png
-rw-r--r-- root/root ./usr/share/icons/hicolor/48x48/apps/merkulon.png
-rw-r--r-- root/root ./usr/share/man/man1/merkulon.1.gz
-rw-r--r-- root/root ./usr/share/merkulon/Beispiel.dic
-rw-r--r-- root/root ./usr/share/metainfo/org.example.merkulon.metainfo.xml
-rwxr-xr-x root/root ./usr/lib/merkulon/Merkulon
lrwxrwxrwx root/root ./usr/bin/merkulon -> ../lib/merkulon/Merkulon"
[[ $files == "$(sort <<<"$expected_files")" ]] ||
  fail "the package's files differ from those expected:$(diff <(sort <<<"$expected_files") <(echo "$files"))"
odd_folders=$(awk '$1 ~ /^d/ && ($1 != "drwxr-xr-x" || $2 != "root/root")' <<<"$listing")
[[ -z $odd_folders ]] || fail "folders not drwxr-xr-x root/root: $odd_folders"

root=$work/root
dpkg -x "$deb" "$root"
cmp -s "$root/usr/share/merkulon/Beispiel.dic" "$source_dir/resources/Beispiel.dic" || fail "the package's sample differs"
[[ $(zcat "$root/usr/share/doc/merkulon/changelog.gz" | head -n1) == "merkulon ($version) "* ]] ||
  fail "the changelog does not begin with this version: $(zcat "$root/usr/share/doc/merkulon/changelog.gz" | head -n1)"
[[ $(file -b "$root/usr/lib/merkulon/Merkulon") == *', stripped'* ]] || fail "the program is not stripped"
for size in 48 128 256; do
  [[ $(identify -format '%m %wx%h' "$root/usr/share/icons/hicolor/${size}x${size}/apps/merkulon.png") == "PNG ${size}x${size}" ]] ||
    fail "no ${size} pixel PNG icon"
done

# --- The menu entry and the software centres' entry, as their tools see them.
entry=$root/usr/share/applications/merkulon.desktop
out=$(desktop-file-validate "$entry" 2>&1) || fail "the desktop entry is invalid: $out"
[[ -z $out ]] || fail "desktop-file-validate warns: $out"
grep -Fxq 'Exec=merkulon' "$entry" || fail "the desktop entry does not start merkulon: $(grep Exec= "$entry")"
metainfo=$root/usr/share/metainfo/org.example.merkulon.metainfo.xml
out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "the metainfo is invalid: $out"
[[ -z $(grep -E '^[EWIP]: ' <<<"$out") ]] || fail "appstreamcli validate says: $out"
out=$(appstreamcli validate-tree --no-net --no-color "$root" 2>&1) || fail "the installed tree is invalid: $out"
[[ -z $(grep -E '^[EWIP]: ' <<<"$out") ]] || fail "appstreamcli validate-tree says: $out"
echo "package: desktop-file-validate and appstreamcli validate and validate-tree say nothing"

# --- lintian: no errors. Its other tags are listed for the record.
started=$SECONDS
tags=$(lintian -I "$deb" 2>&1 | grep -v '^running with root privileges' || true)
echo "package: lintian took $((SECONDS - started)) s"
[[ -z $tags ]] || sed 's/^/  lintian: /' <<<"$tags"
[[ -z $(grep '^E: ' <<<"$tags") ]] || fail "lintian finds errors"

# --- The program from the package, for a user who may not write into
# /usr: root may write anywhere, so under root the user is "nobody", who
# runs copies of the scripts (the source folder may be closed to others).
mkdir "$work/shots"
scripts=$here/..
as_user=()
if [[ $(id -u) -eq 0 ]]; then
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups -- env TMPDIR=/tmp)
  if ! "${as_user[@]}" true 2>"$work/setpriv.log"; then
    echo "package: the installed program was not started: no user other than root here ($(cat "$work/setpriv.log"))" >&2
    exit 77
  fi
  mkdir -p "$work/tests/support"
  cp -r "$here" "$work/tests/"
  cp "$here/../support/xsession.sh" "$here/../support/atspi_reading.py" "$work/tests/support/"
  scripts=$work/tests
  chmod -R a+rX "$work/tests"
  chmod 711 "$work"
  chown 65534:65534 "$work/shots"
else
  chmod -R a-w "$root/usr"
fi
started=$SECONDS
"${as_user[@]}" bash "$scripts/package/start-installed.sh" "$root" "$work/shots"
echo "package: starting the installed program took $((SECONDS - started)) s"
cp "$work/shots/main-window.png" "$screenshot"
echo "package: all checks passed"
