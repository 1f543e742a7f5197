#!/usr/bin/env bash
# Runs the signing commands of the vendor's guide's "Signing" section as written,
# each block twice, so that an example that does not work, or not a second
# time, fails here: the dry run with a throw-away certificate, the local
# time-stamped form against a local RFC 3161 responder (openssl ts), and the
# vendor's time-stamped form with that responder in place of the server.
# Also the icon recipe of the branding section: its frames and its size.
#   readme_signing_test.sh <launcher.exe> <scratch folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
launcher="$1" scratch="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The shell blocks of one "### <title>" section of the vendor's guide, each ended by
# a line with a NUL.
blocks() {
  awk -v title="### $1" '
    /^### / { inside = ($0 == title) }
    inside && /^```sh$/ { code = 1; next }
    inside && code && /^```$/ { code = 0; printf "%c", 0; next }
    inside && code { print }
  ' "$root/docs/vendor-guide.md"
}
mapfile -d '' signing < <(blocks Signing)
[ ${#signing[@]} -eq 3 ] || fail "the Signing section should hold three shell blocks, it holds ${#signing[@]}"
vendor_form="${signing[0]}" dry_run="${signing[1]}" local_form="${signing[2]}"

rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch"
cp "$launcher" Tool.exe

# Each block as written, twice: a second run must not fail on what the
# first left behind.
run_twice() {  # name block
  local run
  for run in 1 2; do
    bash -euo pipefail -c "$2" >"$1.out" 2>&1 || { cat "$1.out"; fail "$1 failed (run $run)"; }
    grep -q "Signature verification: ok" "$1.out" || { cat "$1.out"; fail "$1 did not verify (run $run)"; }
  done
}

# The dry run; its certificate serves the other forms as well.
run_twice "the dry run" "$dry_run"
# Without -CAfile the self-signed test certificate does not verify, which is
# why the dry run names it.
if osslsigncode verify -in Tool-signed.exe >no-cafile.out 2>&1; then
  fail "a self-signed signature verified without -CAfile"
fi

# A local RFC 3161 responder with the test authority's certificate, which
# the local block makes: the responder reads it at each request.
cat >tsa.cnf <<CONFIG
[ tsa ]
default_tsa = test_tsa
[ test_tsa ]
serial = $scratch/tsa-serial
signer_cert = $scratch/tsa-cert.pem
signer_key = $scratch/tsa-key.pem
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
ess_cert_id_alg = sha256
CONFIG
echo 01 >tsa-serial
coproc responder { exec python3 "$root/tests/support/signing/timestamp_responder.py" "$scratch/tsa.cnf" "$scratch"; }
trap 'kill "$responder_PID" 2>/dev/null || true' EXIT
read -r port <&"${responder[0]}"
export PASSWORD="test password" TSA_URL="http://127.0.0.1:$port"

# The local time-stamped form, as written.
grep -q -- '-TSA-CAfile tsa-cert.pem' <<<"$local_form" || fail "the local time-stamped form gives verify no -TSA-CAfile"
run_twice "the local time-stamped form" "$local_form"
grep -q "Timestamp Server Signature verification: ok" "the local time-stamped form.out" ||
  { cat "the local time-stamped form.out"; fail "the local form's signature carries no valid time stamp"; }
[ "$(cat tsa-serial)" != "01" ] || fail "the responder was never asked"
# Without -TSA-CAfile the test authority's time stamp does not verify,
# which is why the vendor's guide names it; verify says so and still succeeds.
osslsigncode verify -CAfile test-cert.pem -in Tool-signed.exe >no-tsa-cafile.out 2>&1 ||
  { cat no-tsa-cafile.out; fail "verify without -TSA-CAfile ended with a failure"; }
grep -q "Timestamp Server Signature verification: failed" no-tsa-cafile.out ||
  { cat no-tsa-cafile.out; fail "a time stamp of the test authority verified without -TSA-CAfile"; }

# The vendor's time-stamped form. Its server address is replaced by the
# local responder's, and verify is given the two test certificates, which
# no system trusts; everything else runs as written.
grep -q -- "-ts http://timestamp.example.com " <<<"$vendor_form" || fail "the signing example has no -ts server"
grep -qE -- "(^| )-t " <<<"$vendor_form" && fail "the signing example uses the legacy -t time stamp"
vendor_local="${vendor_form//http:\/\/timestamp.example.com/$TSA_URL}"
vendor_local="${vendor_local//osslsigncode verify /osslsigncode verify -CAfile test-cert.pem -TSA-CAfile tsa-cert.pem }"
run_twice "the time-stamped form" "$vendor_local"
grep -q "Timestamp Server Signature verification: ok" "the time-stamped form.out" ||
  { cat "the time-stamped form.out"; fail "the signature carries no valid time stamp"; }

# The icon recipe, on a 300-pixel picture with detail: a .ico with every
# size it names, the 256-pixel frame PNG-compressed and the whole small.
mapfile -d '' icon < <(blocks "Branding: icon and version strings")
recipe=""
for block in "${icon[@]}"; do [[ "$block" == *"tool.ico"* && "$block" == *icotool* ]] && recipe="$block"; done
[ -n "$recipe" ] || fail "no icon recipe in the branding section"
convert -size 300x300 gradient:'#2060C0-#F0E68C' -swirl 90 tool.png
bash -euo pipefail -c "$recipe" || fail "the icon recipe failed"
sizes="$(identify -format '%wx%h\n' tool.ico | sort -n | tr '\n' ' ')"
[ "$sizes" = "16x16 32x32 48x48 256x256 " ] || fail "tool.ico holds $sizes"
frames="$(python3 - tool.ico <<'PYTHON'
import struct, sys
data = open(sys.argv[1], "rb").read()
for i in range(struct.unpack_from("<H", data, 4)[0]):
    width, _, _, _, _, _, size, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
    kind = "png" if data[offset:offset + 8] == b"\x89PNG\r\n\x1a\n" else "bitmap"
    print(f"{width or 256}:{kind}")
PYTHON
)"
[ "$(sort -n <<<"$frames" | tr '\n' ' ')" = "16:bitmap 32:bitmap 48:bitmap 256:png " ] ||
  fail "tool.ico's frames are $(tr '\n' ' ' <<<"$frames")"
icon_bytes="$(stat -c %s tool.ico)"
# Stored as a bitmap, the 256-pixel frame alone takes 266 kB.
[ "$icon_bytes" -lt 65536 ] || fail "tool.ico takes $icon_bytes bytes"
echo "the guide's signing and icon commands ran (tool.ico: $icon_bytes bytes)"
