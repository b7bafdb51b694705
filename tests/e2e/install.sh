#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, as a packager or a player would: the program, the assets,
# the desktop entry, the icon in every hicolor size and as SVG, and the AppStream metadata land in their
# standard places; the desktop entry and the metadata pass the standard validators; and the installed
# program, started from a folder with no assets in it and without --assets, runs a headless play on the
# assets it installed.
set -euo pipefail
build=$1
id=io.github.contrail_game.Contrail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >"$work/install.log" || { cat "$work/install.log"; exit 1; }

[ -x "$prefix/bin/contrail" ] || { echo "no program in bin/"; exit 1; }
for f in share/contrail/Settings.json share/contrail/Scenes/BuildList.json share/applications/$id.desktop \
         share/metainfo/$id.metainfo.xml share/icons/hicolor/scalable/apps/$id.svg; do
  [ -s "$prefix/$f" ] || { echo "missing after install: $f"; exit 1; }
done
# Each PNG is as large as the folder it sits in says (the width and height of the PNG header).
for size in 16 24 32 48 64 128 256 512; do
  png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
  [ -s "$png" ] || { echo "missing icon: $png"; exit 1; }
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || { echo "$png is ${w}x${h}, not ${size}x${size}"; exit 1; }
done

desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >"$work/appstream.log" ||
  { cat "$work/appstream.log"; exit 1; }
grep -q "version=\"$(sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' "$prefix/share/contrail/Settings.json")\"" \
  "$prefix/share/metainfo/$id.metainfo.xml" || { echo "the metadata's release is not the game's version"; exit 1; }

mkdir "$work/elsewhere"
cd "$work/elsewhere"
out=$("$prefix/bin/contrail" --headless --frames 30 --data-dir "$work/data" 2>"$work/err") ||
  { echo "the installed game failed:"; cat "$work/err"; exit 1; }
grep -q '"frames":30,' <<<"$out" || { echo "the installed game did not run its frames: $out"; exit 1; }
grep -q "Assets: $prefix/share/contrail\$" "$work/data/Contrail.log" ||
  { echo "the installed game did not use its own assets:"; grep "Assets:" "$work/data/Contrail.log"; exit 1; }
