#!/usr/bin/env bash
# scripts/release-archive on two branded copies (file version 2.3.4.5) and
# the console twins: the archive's name carries the version from the version
# resource, it holds exactly the seven files in one folder, an independent
# zip reader accepts it, and the files are the ones given.
#   release_archive_test.sh <launcher copy> <launcher64 copy> <launcherc> <launcher64c> <scratch folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
launcher="$1" launcher64="$2" console="$3" console64="$4" scratch="$5"
fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$scratch"
mkdir -p "$scratch"
archive="$("$root/scripts/release-archive" "$launcher" "$launcher64" "$console" "$console64" "$scratch/out")"
[ "$archive" = "$scratch/out/tavo-launcher-2.3.4.5.zip" ] || fail "archive is $archive"
[ "$(ls "$scratch/out")" = "tavo-launcher-2.3.4.5.zip" ] || fail "more than the archive: $(ls "$scratch/out")"

expected="tavo-launcher-2.3.4.5/
tavo-launcher-2.3.4.5/LICENSE
tavo-launcher-2.3.4.5/README.md
tavo-launcher-2.3.4.5/launcher.exe
tavo-launcher-2.3.4.5/launcher.ini
tavo-launcher-2.3.4.5/launcher64.exe
tavo-launcher-2.3.4.5/launcher64c.exe
tavo-launcher-2.3.4.5/launcherc.exe"
listed="$(jar tf "$archive" | LC_ALL=C sort)"
[ "$listed" = "$expected" ] || fail "archive lists: $listed"

(cd "$scratch" && cmake -E tar xf "$archive")
folder="$scratch/tavo-launcher-2.3.4.5"
cmp "$launcher" "$folder/launcher.exe" || fail "launcher.exe differs"
cmp "$launcher64" "$folder/launcher64.exe" || fail "launcher64.exe differs"
cmp "$console" "$folder/launcherc.exe" || fail "launcherc.exe differs"
cmp "$console64" "$folder/launcher64c.exe" || fail "launcher64c.exe differs"
cmp "$root/release/launcher.ini" "$folder/launcher.ini" || fail "launcher.ini differs"
cmp "$root/LICENSE" "$folder/LICENSE" || fail "LICENSE differs"
# The vendors' README: its own head, then the reference sections, no build notes.
readme="$folder/README.md"
for heading in "# Tavo launcher" "## Shipping a product" "## Settings file reference" "## Behaviour" "### Exit codes"; do
  grep -qx "$heading" "$readme" || fail "README lacks $heading"
done
if grep -qx "## Build and test" "$readme"; then fail "README holds the build notes"; fi
echo "release archive checked: $archive"
