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
         share/icons/hicolor/256x256/apps/org.pursuitgame.Pursuit.png \
         lib/systemd/user/pursuit-reminders.service lib/systemd/user/pursuit-reminders.timer \
         lib/systemd/user/timers.target.wants/pursuit-reminders.timer; do
  [ -e "$p/$f" ] || fail "cmake --install left out $f"
done
starts "$p/bin/pursuit" "$(cd "$p" && pwd -P)"
# The daily reminder timer is on for every user: its link resolves to the timer beside it.
[ "$(readlink "$p/lib/systemd/user/timers.target.wants/pursuit-reminders.timer")" = ../pursuit-reminders.timer ] ||
  fail "the reminder timer's link does not point at the timer"
grep -q '^ExecStart=/usr/bin/pursuit --deliver-reminders$' "$p/lib/systemd/user/pursuit-reminders.service" ||
  fail "the reminder service does not run pursuit --deliver-reminders"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$p/share/metainfo/org.pursuitgame.Pursuit.metainfo.xml" >/dev/null ||
    fail "the AppStream metadata does not validate"
fi

# 2. The .deb: contents, dependencies, and the game unpacked into a scratch root.
(cd "$build" && cpack -G DEB -B "$work/deb" >/dev/null) || fail "cpack failed"
deb=$(ls "$work"/deb/pursuit_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
named=$(echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/[ (].*//' | sort -u)
dpkg-deb -x "$deb" "$work/root"
# Every library the game links, by the Debian package that holds it here...
linked=""
for lib in $(readelf -d "$work/root/usr/bin/pursuit" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
  path=$(ldconfig -p | awk -v l="$lib" '$1 == l { print $NF; exit }')
  [ -n "$path" ] || fail "$lib, which the game links, is not installed here"
  pkg=$(dpkg -S "$path" 2>/dev/null || dpkg -S "$(readlink -f "$path")" 2>/dev/null) || fail "no Debian package holds $path"
  linked="$linked ${pkg%%:*}"
done
# ...and what is opened at run time instead: the GL and EGL loaders, Mesa's drivers, the fonts.
wanted=$(echo "$linked libgl1 libegl1 libegl-mesa0 libgl1-mesa-dri fonts-noto-core fonts-noto-cjk" | tr ' ' '\n' |
  sed '/^$/d' | sort -u)
[ "$named" = "$wanted" ] ||
  fail "the package's dependencies are not what the game uses: missing $(echo "$wanted" | grep -vxF "$named" | xargs),\
 needless $(echo "$named" | grep -vxF "$wanted" | xargs)"
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
[ -x "$work/root/usr/bin/pursuit" ] || fail "the package has no /usr/bin/pursuit"
starts "$work/root/usr/bin/pursuit" "$(cd "$work/root/usr" && pwd -P)"
# Every dependency is installable here (nothing is installed: a dry run).
if [ "$(id -u)" = 0 ]; then
  dpkg --dry-run -i "$deb" >/dev/null 2>&1 || fail "dpkg would not install it: $(dpkg --dry-run -i "$deb" 2>&1 | tail -3)"
fi
echo "check_package: passed ($deb)"
