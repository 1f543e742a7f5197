#!/usr/bin/env bash
# scripts/release-archive on two branded copies (file version 2.3.4.5) and
# the console twins: the archive's name carries the version from the version
# resource, it holds exactly the seven files, the tool tavo-pack and the
# sample product in one folder, an independent zip reader accepts it, and
# the files are the ones given, with the vendor's documents, whose links
# hold inside the archive. The vendor's guide's commands that build the
# sample with the tool then run as written inside the unpacked archive, and
# so does the front door's command that packs it.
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
expected="$( { printf '%s\n' LICENSE README.md docs/reference.md docs/vendor-guide.md launcher.exe launcher.ini launcher64.exe launcher64c.exe launcherc.exe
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
cmp "$root/release/README.md" "$folder/README.md" || fail "README.md differs"
cmp "$root/docs/vendor-guide.md" "$folder/docs/vendor-guide.md" || fail "the vendor's guide differs"
cmp "$root/docs/reference.md" "$folder/docs/reference.md" || fail "the reference differs"
# Every link of the front page and the documents holds in the archive alone.
node "$root/tests/check_doc_links.mjs" "$folder/README.md" "$folder/docs/vendor-guide.md" "$folder/docs/reference.md" ||
  fail "a link of the archive's documents names what the archive does not hold"

# The shell blocks of one "## " or "### " section of a document, each ended
# by a line with a NUL.
blocks() {
  awk -v title="$1" '
    /^##+ / { inside = ($0 == title) }
    inside && /^```sh$/ { code = 1; next }
    inside && code && /^```$/ { code = 0; printf "%c", 0; next }
    inside && code { print }
  ' "$2"
}
# The tool as the vendor's guide shows it, run as written in the unpacked
# archive: installed from its lockfile, the sample's jar built, packed and
# checked.
mapfile -d '' commands < <(blocks "### Building a product with tavo-pack" "$root/docs/vendor-guide.md")
[ ${#commands[@]} -ge 1 ] || fail "the tool's section shows no commands"
(cd "$folder" && bash -euo pipefail -c "${commands[0]}") >"$scratch/pack.out" 2>&1 || { cat "$scratch/pack.out"; fail "the vendor's guide's tavo-pack commands failed"; }
grep -qx "no errors" "$scratch/pack.out" || { cat "$scratch/pack.out"; fail "the packed sample does not pass its check"; }
for file in Greeter.exe Greeter.com Greeter64.exe Greeter64.com Greeter.ini Greeter64.ini lib/greeter.jar splash.png; do
  [ -f "$folder/dist/Greeter/$file" ] || fail "the packed sample lacks $file"
done
[ -f "$folder/dist/Greeter-1.2.0.zip" ] || fail "the packed sample has no archive"
# The front door's one command, in pack/ of the archive where it says so,
# once the tool is installed and the jar built: it packs the sample again.
mapfile -d '' front < <(blocks "## Packing a product" "$root/README.md")
[ ${#front[@]} -eq 1 ] || fail "the front door's packing section should show one shell block, it shows ${#front[@]}"
(cd "$folder/pack" && bash -euo pipefail -c "${front[0]}") >"$scratch/front.out" 2>&1 || { cat "$scratch/front.out"; fail "the front door's command failed"; }
grep -q "^built .*/dist/Greeter-1.2.0.zip$" "$scratch/front.out" || { cat "$scratch/front.out"; fail "the front door's command built no archive"; }
echo "release archive checked: $archive"
