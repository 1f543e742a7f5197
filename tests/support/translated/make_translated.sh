#!/usr/bin/env bash
# Runs the product-build tool's tests against the built launchers, then makes
# the translated copies the end-to-end tests start: English added to the GUI
# launcher and its console twin, and a French file whose texts need more room
# than the dialogs have.
#   make_translated.sh <launcher.exe> <launcherc.exe> <output folder>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
pack="$(cd "$here/../../../pack" && pwd)"
launcher="$1" console="$2" out="$3"

# The tool's packages, at the versions its lockfile pins, installed again
# whenever the lockfile changed.
if ! cmp -s "$pack/package-lock.json" "$pack/node_modules/.installed-lock.json"; then
  (cd "$pack" && npm ci --no-audit --no-fund --loglevel=error)
  cp "$pack/package-lock.json" "$pack/node_modules/.installed-lock.json"
fi
(cd "$pack" && TAVO_LAUNCHER="$launcher" TAVO_LAUNCHER_CONSOLE="$console" node --test test/)

rm -rf "$out"
mkdir -p "$out"
node "$here/translate.mjs" "$launcher" "$out/launcher_en.exe" en
node "$here/translate.mjs" "$console" "$out/launcherc_en.exe" en
node "$here/translate.mjs" "$launcher" "$out/launcher_fr.exe" "$pack/test/fixtures/long_fr.txt"
