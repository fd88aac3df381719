#!/usr/bin/env bash
# The installed game, as a player gets it: `cmake --install` into a prefix that is then moved
# (the game must find its assets from its own place), and the Debian package unpacked into a
# temporary root, whose game runs headless for a few frames on its own assets and whose
# companion starts an edition. Exits 77 (skipped) only when a packaging tool is missing.
#   tests/install/package.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
src="$1" build="$2"
for tool in cpack dpkg-deb dpkg-shlibdeps dpkg; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIPPED: $tool is missing, so the package cannot be built (scripts/setup installs it)"
    exit 77
  fi
done

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Runs an installed game headless for half a second; its log goes to $tmp/$1.log.
run_game() {
  local log="$tmp/$1.log" program="$2"
  shift 2
  env -u QUIVERA_SOURCE_DIR SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    "$program" --headless --data-dir "$tmp/data-$(basename "$log" .log)" --frame-stats 0.5 "$@" \
    >"$log" 2>&1
}
expect_assets() {
  local log="$tmp/$1.log" dir="$2"
  grep -q "frame-stats:" "$log" || fail "$1: the game did not run its frames: $(tail -5 "$log")"
  grep -qF "assets: $dir" "$log" || fail "$1: the game did not take its assets from $dir: $(grep assets: "$log")"
  if grep -iE "cannot read|cannot open|no such" "$log" | grep -v ALSA; then
    fail "$1: the game missed files"
  fi
}

version=$("$build/quivera" --version | awk '{print $2}')
arch=$(dpkg --print-architecture)

# --- a plain install, moved after installing
cmake --install "$build" --prefix "$tmp/first" >/dev/null || fail "cmake --install failed"
mv "$tmp/first" "$tmp/moved"
for f in bin/quivera bin/quivera-house share/quivera/settings.json share/quivera/sprites/gui_sheet.png \
  share/doc/quivera/Orbitron-OFL.txt share/doc/quivera/DejaVu-LICENSE.txt share/doc/quivera/Quivera.txt \
  share/man/man6/quivera.6.gz share/man/man6/quivera-house.6.gz \
  share/icons/hicolor/16x16/apps share/icons/hicolor/256x256/apps; do
  [[ -e "$tmp/moved/$f" ]] || fail "the install has no $f"
done
QUIVERA_ASSET_DIR= run_game moved "$tmp/moved/bin/quivera" || fail "the moved game failed"
expect_assets moved "$tmp/moved/share/quivera"
# The environment still wins over the installed assets.
QUIVERA_ASSET_DIR="$build/assets" run_game env "$tmp/moved/bin/quivera" || fail "the game failed with QUIVERA_ASSET_DIR"
expect_assets env "$build/assets"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$tmp"/moved/share/applications/*.desktop || fail "desktop-file-validate"
else
  echo "note: desktop-file-validate is missing; the desktop entry is not checked"
fi
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$tmp"/moved/share/metainfo/*.metainfo.xml || fail "appstreamcli validate"
else
  echo "note: appstreamcli is missing; the AppStream file is not checked"
fi

# --- the Debian package
deb=$(QUIVERA_PACKAGE_NO_BUILD=1 QUIVERA_BUILD_DIR="$build" "$src/scripts/package" "$tmp/out" | tail -1)
if [[ "$(basename "$deb")" != "quivera_${version}_${arch}.deb" || ! -f "$deb" ]]; then
  fail "scripts/package made '$deb', not quivera_${version}_${arch}.deb"
else
  dpkg-deb -f "$deb" Depends | grep -q "libsdl2-2.0-0" || fail "the package does not depend on SDL2"
  dpkg-deb -x "$deb" "$tmp/root"
  QUIVERA_ASSET_DIR= run_game deb "$tmp/root/usr/games/quivera" || fail "the packaged game failed"
  expect_assets deb "$tmp/root/usr/share/quivera"
  house="$tmp/root/usr/games/quivera-house"
  unit="$tmp/root/usr/lib/systemd/user/quivera-reminders.service"
  grep -q "^ExecStart=/usr/games/quivera-house " "$unit" ||
    fail "the reminders' unit does not start the packaged companion: $(grep ExecStart "$unit")"
  "$house" --version | grep -qx "quivera-house $version" || fail "quivera-house --version"
  "$house" --data-dir "$tmp/house" new-edition GIULIA F >"$tmp/house.log" 2>&1 ||
    fail "quivera-house new-edition: $(cat "$tmp/house.log")"
  "$house" --data-dir "$tmp/house" status >"$tmp/status.json" 2>&1 || fail "quivera-house status"
  grep -q '"virtualDay":1' "$tmp/status.json" || fail "quivera-house status: $(cat "$tmp/status.json")"
fi

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the installed and the packaged game run"
