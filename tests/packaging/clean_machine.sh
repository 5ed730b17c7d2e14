#!/bin/sh
# Installs the game's .deb on a clean Debian 12 system and plays its start:
# a minimal bookworm root (debootstrap --variant=minbase) gets the package
# through apt, which must find every dependency in Debian's archive; then a
# player account starts the game headless, which has to reach the menu with
# the installed assets and draw it through Mesa (a screenshot of the menu), then
# play into a chase on the road tracks and a destruction level in the city.
#
# Needs root and the network to a Debian mirror, so it is not part of ctest:
#   sudo tests/packaging/clean_machine.sh build/release/pursuit_*.deb [ROOT] [MIRROR]
# (build the package with `cd build/release && cpack -G DEB`). ROOT, by default
# build/bookworm-root, is made on the first run and reused as it was made
# after that: each run installs the package afresh on a copy of it. The
# screenshots are left as ROOT-run/home/player/{menu,roads,city}.png.
set -eu
deb=$(readlink -f "$1")
root=$(readlink -m "${2:-build/bookworm-root}")
mirror=${3:-http://deb.debian.org/debian}
run=$root-run

fail() { echo "clean_machine: $*" >&2; exit 1; }
[ "$(id -u)" = 0 ] || fail "needs root (debootstrap, chroot)"
[ -f "$deb" ] || fail "no package at $1"

if [ ! -f "$root/etc/debian_version" ]; then
  command -v debootstrap >/dev/null || fail "needs debootstrap (apt-get install debootstrap)"
  debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
    fail "debootstrap failed, see $root.log"
fi

# A fresh copy of the clean root for this run.
umount_all() {
  for m in dev/pts dev proc sys; do umount "$run/$m" 2>/dev/null || true; done
}
umount_all
rm -rf "$run"
cp -a "$root" "$run"
trap umount_all EXIT
mount -t proc proc "$run/proc"
mount -t sysfs sys "$run/sys"
mount --bind /dev "$run/dev"
mount --bind /dev/pts "$run/dev/pts"
cp /etc/resolv.conf "$run/etc/resolv.conf"
in_root() { chroot "$run" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "clean_machine: the clean root has $(in_root dpkg-query -W -f '.\n' | wc -l) packages"
cp "$deb" "$run/tmp/pursuit.deb"
in_root apt-get update -qq || fail "apt-get update failed"
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends /tmp/pursuit.deb \
  >"$run.apt.log" 2>&1 || fail "apt could not install the package: $(tail -5 "$run.apt.log")"
echo "clean_machine: apt installed the package and $(grep -c '^Setting up' "$run.apt.log") packages in all"
in_root dpkg-query -W -f '${Status} ${Version}\n' pursuit | grep -q '^install ok installed' ||
  fail "pursuit is not installed"

# Every library the executable links resolves in the clean system.
missing=$(in_root ldd /usr/bin/pursuit | grep 'not found' || true)
[ -z "$missing" ] || fail "libraries missing on the clean system: $missing"

# A player starts the game: headless, as the package's user would run it with no display.
in_root useradd -m player
cat >"$run/home/player/menu.scn" <<'EOF'
load 0
wait 1
load 1
wait 2
scene expect 1
log expect "assets /usr/share/pursuit/assets"
screenshot menu.png
pref set ModeDB int 0
pref set LevelSelDB int 1
pref set TutDB int 1
load 2
wait 3
scene expect 2
screenshot roads.png
pref set ModeDB int 3
pref set DesLevelSelDB int 1
pref set DesTutDB int 1
load 3
wait 3
scene expect 3
screenshot city.png
EOF
chmod a+r "$run/home/player/menu.scn"
out=$(chroot --userspec=player:player "$run" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/home/player LANG=C.UTF-8 \
  SDL_AUDIODRIVER=dummy ALSOFT_DRIVERS=null SDL_VIDEODRIVER=offscreen \
  sh -c 'cd /home/player && pursuit --headless --autoplay --script menu.scn 2>&1') || fail "the game failed on the clean system: $out"
echo "$out" | grep -q "assets /usr/share/pursuit/assets" || fail "the game did not use its installed assets: $out"
for shot in menu roads city; do
  [ -s "$run/home/player/$shot.png" ] || fail "no screenshot $shot.png: $out"
done
ls "$run/home/player/.local/share/pursuit" >/dev/null 2>&1 || fail "the game kept no save data in ~/.local/share/pursuit"
echo "$out" | tail -5
echo "clean_machine: passed (screenshots in $run/home/player)"
