#!/bin/sh
# Installs the game into a scratch prefix and builds its .deb, then checks
# that both start headless and find their own assets, that the desktop entry,
# icons and AppStream metadata are in place, and that the package's
# dependencies are the Debian packages the game uses.
# Usage: check_package.sh BUILD_DIR WORK_DIR
set -eu
build=$1
work=$2
rm -rf "$work"
mkdir -p "$work"

fail() { echo "check_package: $*" >&2; exit 1; }

starts() {  # starts EXE ROOT: runs headless, and the assets come from under ROOT
  out=$("$1" --headless --data-dir "$work/data" --quit-after 2 2>&1) || fail "$1 did not start: $out"
  echo "$out" | grep -q "assets $2/share/pursuit/assets" || fail "$1 did not use its installed assets: $out"
}

# 1. cmake --install into a prefix.
cmake --install "$build" --prefix "$work/prefix" >/dev/null
p=$work/prefix
for f in bin/pursuit share/pursuit/assets/scenes/build.json share/pursuit/assets/sounds/click.wav \
         share/applications/org.pursuitgame.Pursuit.desktop share/metainfo/org.pursuitgame.Pursuit.metainfo.xml \
         share/icons/hicolor/256x256/apps/org.pursuitgame.Pursuit.png; do
  [ -e "$p/$f" ] || fail "cmake --install left out $f"
done
starts "$p/bin/pursuit" "$(cd "$p" && pwd -P)"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$p/share/metainfo/org.pursuitgame.Pursuit.metainfo.xml" >/dev/null ||
    fail "the AppStream metadata does not validate"
fi

# 2. The .deb: contents, dependencies, and the game unpacked into a scratch root.
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/deb/pursuit_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for d in libsdl2-2.0-0 libepoxy0 libegl1 libbullet3.24 librecast1 libsqlite3-0 libfreetype6 libharfbuzz0b \
         libopenal1 fonts-noto-core fonts-noto-cjk; do
  echo "$depends" | grep -q "$d" || fail "the package does not depend on $d: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
dpkg-deb -x "$deb" "$work/root"
[ -x "$work/root/usr/bin/pursuit" ] || fail "the package has no /usr/bin/pursuit"
starts "$work/root/usr/bin/pursuit" "$(cd "$work/root/usr" && pwd -P)"
# Every dependency is installable here (nothing is installed: a dry run).
if [ "$(id -u)" = 0 ]; then
  dpkg --dry-run -i "$deb" >/dev/null 2>&1 || fail "dpkg would not install it: $(dpkg --dry-run -i "$deb" 2>&1 | tail -3)"
fi
echo "check_package: passed ($deb)"
