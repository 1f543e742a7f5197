#!/usr/bin/env bash
# Makes the copies of the launcher that a vendor ships, with the tools and in
# the order the vendor's guide gives: branded with resedit-cli, signed with
# osslsigncode, and branded, with a jar appended, then signed.
#   make_copies.sh <launcher.exe> <launcher64.exe> <output folder> <tools folder>
# Fails when a tool fails, when a signature does not verify, or when a real
# Java VM cannot run the jar inside the signed copy.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
launcher="$1" launcher64="$2" out="$3" tools="$4"

# The resource editor, at the versions package-lock.json pins, installed
# once per tools folder.
mkdir -p "$tools"
if ! cmp -s "$here/package-lock.json" "$tools/package-lock.json" || [ ! -x "$tools/node_modules/.bin/resedit" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$tools/"
  (cd "$tools" && npm ci --no-audit --no-fund --loglevel=error)
fi
resedit="$tools/node_modules/.bin/resedit"

rm -rf "$out"
mkdir -p "$out"

# 1. Branding: icon and version strings, in the resources' language (German).
brand() {  # input output
  "$resedit" --in "$1" --out "$2" --lang 1031 --icon "1,$here/brand.ico" \
    --product-name "Beispiel Werkzeug" --company-name "Beispiel GmbH" \
    --file-description "Werkzeug für Beispiele" --file-version 2.3.4.5 --product-version 2.3.0.0 \
    --original-filename Tool.exe --internal-name Tool
}
brand "$launcher" "$out/Tool.exe"
brand "$launcher64" "$out/Tool64.exe"

# A throw-away code signing certificate, trusted only by the checks below.
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tavo Test Signer" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$out/key.pem" -out "$out/cert.pem" 2>/dev/null
verify() { osslsigncode verify -CAfile "$out/cert.pem" -in "$1" >"$1.verify" 2>&1; }
sign() {  # input output
  osslsigncode sign -certs "$out/cert.pem" -key "$out/key.pem" -n "Beispiel Werkzeug" -h sha256 \
    -in "$1" -out "$2" >/dev/null
  verify "$2" || { cat "$2.verify"; echo "the signature of $2 does not verify" >&2; exit 1; }
}

# 2. Signing the branded copy.
sign "$out/Tool.exe" "$out/Tool-signed.exe"

# 3. "Embedded Jar": the jar goes after branding and before signing.
javac -d "$out/classes" "$here/EmbeddedMain.java"
jar cf "$out/app.jar" -C "$out/classes" .
cat "$out/Tool.exe" "$out/app.jar" >"$out/Tool-jar.exe"
sign "$out/Tool-jar.exe" "$out/Tool-jar-signed.exe"
# The signature block follows the jar; Java's zip reader still finds the jar.
ran="$(java -cp "$out/Tool-jar-signed.exe" EmbeddedMain)"
[ "$ran" = "embedded main ran" ] || { echo "java did not run the embedded jar: $ran" >&2; exit 1; }

# The other orders break something: a jar appended after signing voids the
# signature, and the resource editor refuses a signed input.
cat "$out/Tool-signed.exe" "$out/app.jar" >"$out/Tool-signed-jar.exe"
if verify "$out/Tool-signed-jar.exe"; then
  echo "a jar appended after signing should void the signature" >&2
  exit 1
fi
if "$resedit" --in "$out/Tool-signed.exe" --out "$out/Tool-signed-branded.exe" --product-name X >/dev/null 2>&1; then
  echo "the resource editor should refuse a signed executable" >&2
  exit 1
fi
echo "vendor copies in $out"
