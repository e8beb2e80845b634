#!/usr/bin/env bash
# install_checks.sh CHECK CMAKE BUILD_DIR — installs the build and checks the installed game.
#   prefix   cmake --install --prefix P: the layout, the menu entry, the metainfo, the icons; the
#            game run from P (and from P moved elsewhere) reads P's asset tree
#   destdir  DESTDIR=S cmake --install --prefix /usr: everything lands under S/usr, and the
#            staged game runs from there
set -uo pipefail
check="$1"; cmake="$2"; build="$3"
work="$(mktemp -d)"; trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL ($check): $*" >&2; exit 1; }
id=org.trevo.Trevo

# The installed tree under $1 (a prefix): the files the desktop looks for.
check_layout() {
  local p="$1"
  [ -x "$p/bin/trevo" ] || fail "no bin/trevo under $p"
  [ -f "$p/share/trevo/Assets/AssetManifest.txt" ] || fail "no asset tree in share/trevo"
  while read -r name; do
    [ -f "$p/share/trevo/$name" ] || fail "the installed tree lacks $name"
  done <"$p/share/trevo/Assets/AssetManifest.txt"
  desktop-file-validate "$p/share/applications/$id.desktop" || fail "the menu entry does not validate"
  appstreamcli validate --no-net "$p/share/metainfo/$id.metainfo.xml" >"$work/as" 2>&1 ||
    fail "the metainfo does not validate: $(cat "$work/as")"
  for size in 48 128 256; do
    local icon="$p/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no ${size} px icon"
    python3 - "$icon" "$size" <<'PY' || fail "the ${size} px icon is not a ${size} x ${size} PNG"
import struct, sys
data = open(sys.argv[1], "rb").read(24)
assert data[:8] == b"\x89PNG\r\n\x1a\n"
w, h = struct.unpack(">II", data[16:24])
assert w == h == int(sys.argv[2]), (w, h)
PY
  done
  grep -q "^Icon=$id$" "$p/share/applications/$id.desktop" || fail "the menu entry names another icon"
}

# Runs the game installed under $1 from another folder, without --assets: it must play a level
# from its own tree.
check_runs() {
  local p="$1"
  (cd "$work" && "$p/bin/trevo" --headless --autoplay --levels 1 --seed 2 --save-dir "$(mktemp -d -p "$work")" --verbose \
     >"$work/out" 2>"$work/err") || fail "the installed game exits $?: $(tail -5 "$work/err")"
  grep -q "^level=1 result=won" "$work/out" || fail "the installed game played no level: $(cat "$work/out")"
  grep -q "Asset tree: '$p/share/trevo'" "$work/err" || fail "the installed game reads another tree: $(grep 'Asset tree' "$work/err")"
}

case "$check" in
  prefix)
    "$cmake" --install "$build" --prefix "$work/p" >/dev/null || fail "cmake --install failed"
    check_layout "$work/p"
    check_runs "$work/p"
    mv "$work/p" "$work/moved"
    check_runs "$work/moved"
    ;;
  destdir)
    DESTDIR="$work/stage" "$cmake" --install "$build" --prefix /usr >/dev/null || fail "cmake --install failed"
    [ -z "$(find "$work/stage" -mindepth 1 -maxdepth 1 ! -name usr)" ] || fail "files outside the stage's usr/"
    check_layout "$work/stage/usr"
    check_runs "$work/stage/usr"
    ;;
  *) fail "unknown check" ;;
esac
echo "ok ($check)"
