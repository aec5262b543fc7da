#!/usr/bin/env bash
# The Debian package, made from this build by CPack, unpacked into a scratch root (dpkg -x, so no root
# and nothing installed on the machine): its desktop entry and metainfo validate, its manual page is
# there, `--version` names the version and the commit, and the game plays mission 1-1 from there with
# the content it installed, not the source tree's. Then the same from `cmake --install --prefix`
# elsewhere, and a run that saves under XDG_DATA_HOME.
set -u
bin="$1"; src="$2"
build="$(cd "$(dirname "$bin")" && pwd)"
work=$(mktemp -d); trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
  command -v "$tool" >/dev/null || { echo "SKIP: no $tool (scripts/setup installs it)"; exit 77; }
done

cpack --config "$build/CPackConfig.cmake" -B "$work/pkg" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log"; fail "cpack could not make the package"; }
deb=$(ls "$work"/pkg/trackbed_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$work/cpack.log"; fail "cpack made no trackbed_*.deb"; }
dpkg-deb -x "$deb" "$work/root" || fail "dpkg -x could not unpack $deb"
dpkg-deb -f "$deb" Depends | grep -q fonts-dejavu-core || fail "the package does not depend on its font"

root="$work/root/usr"
for f in games/trackbed share/games/trackbed/content/build.json share/man/man6/trackbed.6.gz \
         share/applications/org.trackbed.Trackbed.desktop share/icons/hicolor/scalable/apps/org.trackbed.Trackbed.svg \
         share/metainfo/org.trackbed.Trackbed.metainfo.xml; do
  [ -e "$root/$f" ] || fail "the package has no /usr/$f"
done
desktop-file-validate "$root/share/applications/org.trackbed.Trackbed.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$root/share/metainfo/org.trackbed.Trackbed.metainfo.xml" >"$work/as.log" 2>&1 \
  || { cat "$work/as.log"; fail "metainfo"; }
gzip -dc "$root/share/man/man6/trackbed.6.gz" | grep -q '^\.TH TRACKBED 6' || fail "the manual page is not trackbed(6)"

version=$(grep -o 'project(trackbed VERSION [0-9.]*' "$src/CMakeLists.txt" | awk '{print $3}')
out=$("$root/games/trackbed" --version) || fail "--version exited $?"
[[ "$out" =~ ^trackbed\ $version\ \(commit\ [0-9a-f]{12}(-dirty)?\)$|^trackbed\ $version\ \(commit\ unknown\)$ ]] \
  || fail "--version printed '$out'"
grep -q "<release version=\"$version\"" "$root/share/metainfo/org.trackbed.Trackbed.metainfo.xml" \
  || fail "the metainfo's release is not $version"

play() {  # play PROGRAM WHAT
  (cd "$work" && env -u XDG_DATA_HOME "$1" --autopilot 1-1 >"$work/play.out" 2>"$work/play.err") \
    || { cat "$work/play.err"; fail "$2: --autopilot 1-1 exited $?"; }
  grep -q ": completed in" "$work/play.out" || { cat "$work/play.out"; fail "$2: mission 1-1 not completed"; }
}
play "$root/games/trackbed" "the unpacked package"
# It read its own copy: without it, it fails naming where the content should be (not the source tree's).
mv "$root/share/games/trackbed/content" "$work/content-aside"
"$root/games/trackbed" --headless --seconds 1 >/dev/null 2>"$work/err" && fail "it ran without its content"
grep -q "$root/share/games/trackbed/content" "$work/err" || { cat "$work/err"; fail "the error names no content folder"; }
mv "$work/content-aside" "$root/share/games/trackbed/content"

cmake --install "$build" --prefix "$work/elsewhere" >"$work/install.log" 2>&1 \
  || { cat "$work/install.log"; fail "cmake --install --prefix"; }
play "$work/elsewhere/games/trackbed" "cmake --install --prefix"

XDG_DATA_HOME="$work/xdg" "$root/games/trackbed" --headless --seconds 1 >/dev/null 2>"$work/err" \
  || { cat "$work/err"; fail "a headless run of the unpacked package"; }
[ -f "$work/xdg/trackbed/prefs.sqlite3" ] || fail "no store under \$XDG_DATA_HOME/trackbed"
echo "package_install: passed"
