#!/usr/bin/env bash
# The Debian package, built by CPack into a private folder and checked
# without installing it (dpkg's lock is the machine's): its name and control
# fields, dependencies for every library the binary links, the same files
# as an install, lintian, and the binary it holds running headless.
# package_test.sh BUILD_DIR
set -u
build=$1
# shellcheck source=SCRIPTDIR/../support/script.sh
source "$(dirname "$0")/../support/script.sh"
script_prepare

cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack"; }
version=$("$build/embrel" --version | sed -n 's/^embrel \([0-9.]*\)$/\1/p')
arch=$(dpkg --print-architecture)
deb=$work/pkg/embrel_${version}_${arch}.deb
if [[ -f $deb ]]; then ok "package $(basename "$deb")"; else
  fail "no embrel_${version}_${arch}.deb; cpack made: $(cd "$work/pkg" && ls ./*.deb 2>&1)"
fi

# Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == embrel ]] || bad "Package: $(field Package)"
[[ $(field Version) == "$version" ]] || bad "Version: $(field Version), the binary says $version"
[[ $(field Architecture) == "$arch" ]] || bad "Architecture: $(field Architecture)"
[[ -n $(field Section) ]] || bad "no Section"
[[ $(field Maintainer) =~ ^[^\<]+\ \<[^@\>]+@[^\>]+\>$ ]] || bad "Maintainer: $(field Maintainer)"
[[ $(field Description | wc -l) -gt 2 ]] || bad "Description has no long text: $(field Description)"
# The long text names what a user can do beyond watching: the videos and
# the screen's keys.
for word in MP4 WebM GIF PNG Escape Alt+Enter F11 F12 Shift+F12; do
  grep -qw -- "$word" <<<"$(field Description)" || bad "Description does not name $word"
done
ok "control fields"

# Dependencies: the font by name, and, computed, the package of every
# library the binary itself links (its NEEDED entries), as dpkg on this
# machine knows their owners.
depends=$(field Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
grep -qx fonts-liberation <<<"$depends" || bad "Depends lacks fonts-liberation: $(field Depends)"
grep -q '(>= ' <<<"$(field Depends)" || bad "Depends carries no computed versions: $(field Depends)"
libraries=$(ldd "$build/embrel")
for soname in $(readelf -d "$build/embrel" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  path=$(awk -v so="$soname" '$1 == so && $2 == "=>" { print $3 }' <<<"$libraries")
  [[ -n $path ]] || { bad "ldd does not find $soname"; continue; }
  owners=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(realpath "$path")" 2>/dev/null)
  found=
  for owner in $(sed 's/: .*//; s/,/ /g' <<<"$owners"); do
    grep -qx "${owner%%:*}" <<<"$depends" && found=$owner
  done
  [[ -n $found ]] || bad "Depends names no package of $soname ($path, owned by: ${owners:-nobody})"
done
ok "dependencies: $(field Depends)"

# FFmpeg's libraries are opened at the first video, never linked (each run
# would carry them otherwise): recommended by the package of each.
needed=$(readelf -d "$build/embrel" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
recommends=$(field Recommends | tr ',' '\n' | sed 's/^ *//; s/ .*//')
for lib in avcodec avformat avutil; do
  grep -q "^lib$lib\.so" <<<"$needed" && bad "the binary links lib$lib; it should open it at a video"
  path=$(ldconfig -p | awk -v lib="lib$lib.so." 'index($1, lib) == 1 && $1 != lib { print $NF; exit }')
  owner=$(dpkg -S "$(realpath "$path")" 2>/dev/null | sed 's/:.*//')
  grep -qx "$owner" <<<"$recommends" || bad "Recommends lacks $owner (of $path): $(field Recommends)"
done
ok "recommended for videos: $(field Recommends)"

# A Japanese font for the window's title ("無題 - Embrel", drawn by the window
# manager), recommended as one group of alternatives; where apt has package
# lists, each alternative is a package it knows or a virtual one that a
# package provides.
group=$(field Recommends | tr ',' '\n' | grep -E '(^| )(fonts-ipafont-gothic|fonts-noto-cjk)( |$)')
if [[ -z $group ]]; then bad "Recommends names no Japanese font: $(field Recommends)"; else
  for font in $(tr '|' '\n' <<<"$group" | sed 's/^ *//; s/ .*//'); do
    apt-cache show fonts-liberation >/dev/null 2>&1 || break
    apt-cache show "$font" >/dev/null 2>&1 ||
      [[ -n $(apt-cache showpkg "$font" 2>/dev/null | sed -n '/^Reverse Provides:/,$p' | sed 1d) ]] ||
      bad "Recommends names $font, which apt does not know"
  done
  ok "recommended for the title: $(sed 's/^ *//' <<<"$group")"
fi

# The same files, byte for byte, as an install under /usr, links as links.
DESTDIR=$work/stage cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; bad "cmake --install"; }
dpkg-deb -x "$deb" "$work/unpacked"
if diff -r --no-dereference "$work/stage" "$work/unpacked" >"$work/diff" 2>&1; then
  ok "package holds the installed files"
else bad "package and install differ:"; cat "$work/diff"; fi

# The hack where the screensaver front ends look for xscreensaver's, as
# Debian's own are laid out: a link to the binary, and its entry.
contents=$(dpkg-deb -c "$deb")
for want in '^l.* \./usr/libexec/xscreensaver/embrel -> \.\./\.\./bin/embrel$' \
  '^-.* \./usr/share/applications/screensavers/embrel\.desktop$'; do
  grep -qE -- "$want" <<<"$contents" || bad "the package holds nothing like '$want'"
done
ok "the hack and its entry for the screensaver front ends"

# lintian, its pedantic and informational tags too (its full output shown
# either way): no errors, and no hardening tag: the binary is built with
# Debian's hardening flags (fortify, stack protector, relro, bindnow, PIE).
lintian --pedantic -I --fail-on error "$deb" >"$work/lintian" 2>&1
status=$?
grep -v 'running with root privileges' "$work/lintian"
((status == 0)) && ok "lintian: no errors" || bad "lintian (status $status)"
if grep -q ' hardening-' "$work/lintian"; then bad "lintian: hardening tags"; else
  ok "lintian: no hardening tags"; fi

# The binary from the package runs.
if "$work/unpacked/usr/bin/embrel" --headless --frames 5 >"$work/run.log" 2>&1; then
  ok "packaged binary runs --headless --frames 5"
else bad "packaged binary: $(cat "$work/run.log")"; fi

script_end
