#!/usr/bin/env bash
# Runs the signing commands of the README's "Signing" section as written, so
# that an example that does not work fails here: the dry run with a
# throw-away certificate, and the time-stamped form with the vendor's .pfx,
# for which a .pfx is made from the test certificate and a local RFC 3161
# responder (openssl ts) stands in for the time-stamp server. Also the
# icon recipe of the branding section, on a small PNG.
#   readme_signing_test.sh <launcher.exe> <scratch folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
launcher="$1" scratch="$2"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The shell blocks of one "### <title>" section of the README, each ended by
# a line with a NUL.
blocks() {
  awk -v title="### $1" '
    /^### / { inside = ($0 == title) }
    inside && /^```sh$/ { code = 1; next }
    inside && code && /^```$/ { code = 0; printf "%c", 0; next }
    inside && code { print }
  ' "$root/README.md"
}
mapfile -d '' signing < <(blocks Signing)
[ ${#signing[@]} -eq 2 ] || fail "the Signing section should hold two shell blocks, it holds ${#signing[@]}"
vendor_form="${signing[0]}" dry_run="${signing[1]}"

rm -rf "$scratch"
mkdir -p "$scratch"
cd "$scratch"
cp "$launcher" Tool.exe

# The dry run, as written; its certificate serves the other form as well.
bash -euo pipefail -c "$dry_run" >dry-run.out 2>&1 || { cat dry-run.out; fail "the dry run failed"; }
grep -q "Signature verification: ok" dry-run.out || { cat dry-run.out; fail "the dry run did not verify"; }
# Without -CAfile the self-signed test certificate does not verify, which is
# why the dry run names it.
if osslsigncode verify -in Tool-signed.exe >no-cafile.out 2>&1; then
  fail "a self-signed signature verified without -CAfile"
fi

# The time-stamped form. Its server address is replaced by the local
# responder, and verify is given the two test certificates, which no
# system trusts; everything else runs as written.
grep -q -- "-ts http://timestamp.example.com " <<<"$vendor_form" || fail "the signing example has no -ts server"
grep -qE -- "(^| )-t " <<<"$vendor_form" && fail "the signing example uses the legacy -t time stamp"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tavo Test TSA" \
  -addext "extendedKeyUsage=critical,timeStamping" -keyout tsa-key.pem -out tsa-cert.pem 2>/dev/null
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
rm -f Tool-signed.exe
export PASSWORD="test password"
openssl pkcs12 -export -inkey test-key.pem -in test-cert.pem -out vendor.pfx -passout env:PASSWORD
local_form="${vendor_form//http:\/\/timestamp.example.com/http://127.0.0.1:$port}"
local_form="${local_form//osslsigncode verify /osslsigncode verify -CAfile test-cert.pem -TSA-CAfile tsa-cert.pem }"
bash -euo pipefail -c "$local_form" >vendor-form.out 2>&1 || { cat vendor-form.out; fail "the time-stamped form failed"; }
grep -q "Signature verification: ok" vendor-form.out || { cat vendor-form.out; fail "the time-stamped signature did not verify"; }
grep -q "Timestamp Server Signature verification: ok" vendor-form.out || { cat vendor-form.out; fail "the signature carries no valid time stamp"; }
[ -s tsa-serial ] && [ "$(cat tsa-serial)" != "01" ] || fail "the responder was never asked"

# The icon recipe: a .ico with every size it names, read back.
mapfile -d '' icon < <(blocks "Branding: icon and version strings")
recipe=""
for block in "${icon[@]}"; do [[ "$block" == *".ico"* && "$block" == convert* ]] && recipe="$block"; done
[ -n "$recipe" ] || fail "no icon recipe in the branding section"
convert -size 300x300 xc:'#2060C0' tool.png
bash -euo pipefail -c "$recipe" || fail "the icon recipe failed"
sizes="$(identify -format '%wx%h\n' tool.ico | sort -n | tr '\n' ' ')"
[ "$sizes" = "16x16 32x32 48x48 256x256 " ] || fail "tool.ico holds $sizes"
echo "README signing and icon commands ran"
