#!/usr/bin/env bash
# scripts/release-archive on two branded copies (file version 2.3.4.5) and
# the console twins: the archive's name carries the version from the version
# resource, it holds exactly the seven files, the tool tavo-pack and the
# sample product in one folder, an independent zip reader accepts it, and
# the files are the ones given. The README's commands that build the sample
# with the tool then run as written inside the unpacked archive.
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

# The tool's code and lockfile and the sample, as the repository has them.
shipped="$(cd "$root" && git ls-files pack/bin pack/lib pack/package.json pack/package-lock.json examples)"
expected="$( { printf '%s\n' LICENSE README.md launcher.exe launcher.ini launcher64.exe launcher64c.exe launcherc.exe
  printf '%s\n' "$shipped"; } | sed 's|^|tavo-launcher-2.3.4.5/|' | LC_ALL=C sort)"
listed="$(jar tf "$archive" | grep -v '/$' | LC_ALL=C sort)"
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
grep -qx "### Building a product with tavo-pack" "$readme" || fail "README lacks the tool's section"

# The tool as the README shows it, run as written in the unpacked archive:
# installed from its lockfile, the sample's jar built, packed and checked.
mapfile -d '' commands < <(awk '
  /^### / { inside = ($0 == "### Building a product with tavo-pack") }
  inside && /^```sh$/ { code = 1; next }
  inside && code && /^```$/ { code = 0; printf "%c", 0; next }
  inside && code { print }
' "$root/README.md")
[ ${#commands[@]} -ge 1 ] || fail "the tool's section shows no commands"
(cd "$folder" && bash -euo pipefail -c "${commands[0]}") >"$scratch/pack.out" 2>&1 || { cat "$scratch/pack.out"; fail "the README's tavo-pack commands failed"; }
grep -qx "no errors" "$scratch/pack.out" || { cat "$scratch/pack.out"; fail "the packed sample does not pass its check"; }
for file in Greeter.exe Greeter.com Greeter64.exe Greeter64.com Greeter.ini Greeter64.ini lib/greeter.jar splash.png; do
  [ -f "$folder/dist/Greeter/$file" ] || fail "the packed sample lacks $file"
done
[ -f "$folder/dist/Greeter-1.2.0.zip" ] || fail "the packed sample has no archive"
echo "release archive checked: $archive"
