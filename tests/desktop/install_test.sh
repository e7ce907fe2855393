#!/usr/bin/env bash
# `cmake --install` into a private DESTDIR, each file checked with the tool
# a distribution checks it with, then the uninstall script run on the same
# manifest: install_test.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$2
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare

stage=$work/stage
usr=$stage/usr
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install"; }
# Copied at once: every install from this build tree rewrites it.
cp "$build/install_manifest.txt" "$work/manifest"

expected="usr/bin/embrel
usr/libexec/xscreensaver/embrel
usr/share/applications/embrel.desktop
usr/share/applications/screensavers/embrel.desktop
usr/share/doc/embrel/changelog.gz
usr/share/doc/embrel/copyright
usr/share/icons/hicolor/128x128/apps/embrel.png
usr/share/icons/hicolor/16x16/apps/embrel.png
usr/share/icons/hicolor/256x256/apps/embrel.png
usr/share/icons/hicolor/32x32/apps/embrel.png
usr/share/icons/hicolor/48x48/apps/embrel.png
usr/share/icons/hicolor/64x64/apps/embrel.png
usr/share/man/man6/embrel.6.gz
usr/share/metainfo/org.embrel.embrel.metainfo.xml
usr/share/xscreensaver/config/embrel.xml"
got=$(cd "$stage" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
if [[ $got == "$expected" ]]; then ok "installed files"; else
  bad "installed files differ from the expected list:"; diff <(echo "$expected") <(echo "$got")
fi

# The binary: stripped, and it runs.
embrel=$usr/bin/embrel
if file -b "$embrel" | grep -q ', stripped' && ! readelf -S "$embrel" | grep -q '\.debug_'; then
  ok "binary stripped"
else bad "binary not stripped: $(file -b "$embrel")"; fi
version=$("$embrel" --version | sed -n 's/^embrel \([0-9.]*\)$/\1/p')
[[ -n $version ]] && ok "binary runs: version $version" || bad "embrel --version: $("$embrel" --version 2>&1)"

# The desktop entry: valid, and what it starts and shows is installed.
entry=$usr/share/applications/embrel.desktop
if out=$(desktop-file-validate "$entry" 2>&1) && [[ -z $out ]]; then ok "desktop entry valid"; else
  bad "desktop-file-validate: $out"; fi
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
icon_name=$(sed -n 's/^Icon=//p' "$entry")
[[ -x $usr/bin/$exec_name ]] || bad "Exec=$exec_name is not the installed binary"
[[ -f $usr/share/icons/hicolor/16x16/apps/$icon_name.png ]] || bad "Icon=$icon_name is not an installed icon"

# The hack for the other screensaver front ends, as Debian lays out
# xscreensaver's own (mate-screensaver lists those of
# share/applications/screensavers/ and runs them only from their folder):
# a relative link to the binary, and its entry, valid but for the hint
# every hack's gets (Screensaver is no main category), naming that path.
hack=$usr/libexec/xscreensaver/embrel
target=$(readlink "$hack")
if [[ -L $hack && $target != /* && $(realpath "$hack") == "$(realpath "$embrel")" ]] &&
  [[ $("$hack" --version) == "embrel $version" ]]; then
  ok "hack: a relative link to the binary ($target), and it runs"
else bad "hack: $(ls -l "$hack" 2>&1)"; fi
saver_entry=$usr/share/applications/screensavers/embrel.desktop
if out=$(desktop-file-validate "$saver_entry" 2>&1) && ! grep -v ': hint: ' <<<"$out" | grep -q .; then
  ok "screensaver entry valid${out:+ (its hints: $(grep -c ': hint: ' <<<"$out"))}"
else bad "desktop-file-validate: $out"; fi
for line in "Exec=/usr/libexec/xscreensaver/embrel --root" "TryExec=/usr/libexec/xscreensaver/embrel" \
  "Type=Application" "Categories=Screensaver;" "OnlyShowIn=MATE;" "Terminal=false"; do
  grep -qxF -- "$line" "$saver_entry" || bad "the screensaver entry has no line '$line'"
done
[[ -L $stage$(sed -n 's/^TryExec=//p' "$saver_entry") ]] || bad "the screensaver entry's TryExec is not the installed hack"

# The icons: PNGs of each size, drawn from the program's flame (every pixel
# a colour of its palette, mostly fire with dark between), not the
# framework's stock icon that the program's resources carry (which stays
# there as it is: each icon differs from its images, scaled up).
checks=()
for size in 16 32 48 64 128 256; do
  png=$usr/share/icons/hicolor/${size}x${size}/apps/embrel.png
  [[ $(file -b "$png") == "PNG image data, $size x $size,"* ]] || bad "icon $size: $(file -b "$png")"
  checks+=("$png" "$size")
  if ((size % 32 == 0)); then image=0 factor=$((size / 32)); else image=1 factor=$((size / 16)); fi
  convert "$source/res/embrel.ico[$image]" -scale "$((factor * 100))%" -background black \
    -alpha remove "PNG24:$work/stock.png"
  cmp -s <(convert "$png" rgb:-) <(convert "$work/stock.png" rgb:-) &&
    bad "icon $size is the stock icon's $((size / factor))-pixel image"
done
said=$(python3 "$source/tests/support/flame_icon_check.py" "${checks[@]}") ||
  bad "the icons are not the program's flame"
sed "s|$usr/share/icons/hicolor/||" <<<"$said"

# The manual page: renders without a warning, and names every host option
# that --help lists, the single-dash ones at the start of its rows too, each
# as a word of its own (-root is not --root).
page=$usr/share/man/man6/embrel.6.gz
warnings=$(LC_ALL=C.UTF-8 man --warnings -l "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] && ok "manual page renders" || bad "man --warnings: $warnings"
text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -E ascii -l "$page" 2>/dev/null | col -b)
help=$("$embrel" --help)
missing=
for option in $({ grep -o -- '--[a-z][a-z-]*' <<<"$help"; grep -oE '^  -[a-z][a-z-]*' <<<"$help"; } |
  sort -u); do
  grep -qE -- "(^|[^-[:alnum:]])$option([^-[:alnum:]]|\$)" <<<"$text" || missing+=" $option"
done
[[ -z $missing ]] && ok "manual page names every --help option" || bad "manual page lacks$missing"

# AppStream: valid, named by its id, pointing at the desktop entry, its
# release the binary's version.
meta=$usr/share/metainfo/org.embrel.embrel.metainfo.xml
if out=$(appstreamcli validate --no-net "$meta" 2>&1); then ok "metainfo valid"; else bad "appstreamcli: $out"; fi
id=$(xmllint --xpath 'string(/component/id)' "$meta")
launchable=$(xmllint --xpath 'string(/component/launchable[@type="desktop-id"])' "$meta")
release=$(xmllint --xpath 'string(/component/releases/release[1]/@version)' "$meta")
[[ $(basename "$meta") == "$id.metainfo.xml" ]] || bad "metainfo file name does not match its id $id"
[[ -f $usr/share/applications/$launchable ]] || bad "metainfo launches '$launchable', not installed"
[[ $release == "$version" ]] || bad "metainfo release $release, binary $version"
about=$(xmllint --xpath 'string(/component/description)' "$meta")
for word in MP4 WebM F12 Shift+F12 F11 Alt+Enter; do
  grep -qw -- "$word" <<<"$about" || bad "metainfo's description does not name $word"
done

# xscreensaver's description: well-formed, for the program of that name.
saver=$usr/share/xscreensaver/config/embrel.xml
if xmllint --noout "$saver" 2>"$work/xml.err"; then ok "xscreensaver description well-formed"; else
  bad "xscreensaver description: $(cat "$work/xml.err")"; fi
[[ $(xmllint --xpath 'string(/screensaver/@name)' "$saver" 2>/dev/null) == embrel ]] \
  || bad "xscreensaver description is not for embrel"

# The changelog's newest entry is this version; the copyright file has the licence.
head=$(zcat "$usr/share/doc/embrel/changelog.gz" | head -1)
[[ $head == "embrel ($version) "* ]] || bad "changelog starts: $head"
grep -q 'Permission is hereby granted' "$usr/share/doc/embrel/copyright" || bad "copyright has no licence text"

# Uninstall: every file of the manifest goes, with the program's own
# folder; a file someone else put beside them stays.
touch "$usr/share/applications/other.desktop"
if cmake -DMANIFEST="$work/manifest" -DDESTDIR="$stage" -P "$source/cmake/EmbrelUninstall.cmake" \
  >"$work/uninstall.log" 2>&1; then
  left=$(cd "$stage" && find . ! -type d | sed 's|^\./||')
  if [[ $left == usr/share/applications/other.desktop && ! -e $usr/share/doc/embrel ]]; then
    ok "uninstall removes exactly what was installed"
  else bad "after uninstall: $left"; ls -R "$stage"; fi
  [[ -e $work/manifest ]] && bad "uninstall kept its manifest"
  cmake -DMANIFEST="$work/manifest" -P "$source/cmake/EmbrelUninstall.cmake" >/dev/null 2>&1 \
    && bad "a second uninstall reported success"
else
  bad "uninstall:"; cat "$work/uninstall.log"
fi

script_end
