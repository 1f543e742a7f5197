#!/usr/bin/env bash
# tavo-pack as a vendor uses it: installed with `npm ci` from its lockfile
# (its own tests are the ctest pack_tool_node_tests), then the sample
# product of examples/ packed (both kinds, both processors, icon, splash, a bundled
# 64-bit runtime and a throw-away certificate) and what Linux can see of it
# checked: the signatures, the archive's listing, `check`. The packed folder
# is what the Wine test of the product starts; the sample packed again with
# translations is what the Wine test of the translations starts.
#   pack_tool_test.sh <x86 bin folder> <x64 bin folder> <scratch folder>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
x86="$1" x64="$2" scratch="$3"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The tool as the archive ships it (without node_modules), installed once
# per lockfile.
tool="$scratch/tool"
mkdir -p "$tool"
if ! cmp -s "$root/pack/package-lock.json" "$tool/package-lock.json" || [ ! -d "$tool/node_modules/resedit" ]; then
  rm -rf "$tool/node_modules"
  cp "$root/pack/package.json" "$root/pack/package-lock.json" "$tool/"
  (cd "$tool" && npm ci --no-audit --no-fund --loglevel=error)
fi
rm -rf "$tool/bin" "$tool/lib"
cp -r "$root/pack/bin" "$root/pack/lib" "$tool/"

# The release's launchers in one folder, as beside the tool in the archive.
launchers="$scratch/launchers"
mkdir -p "$launchers"
cp "$x86/launcher.exe" "$x86/launcherc.exe" "$x64/launcher64.exe" "$x64/launcher64c.exe" "$launchers/"

work="$scratch/sample"
rm -rf "$work"
cp -r "$root/examples/greeter" "$work"
cd "$work"
javac -d build/classes src/com/example/greeter/Greeter.java
jar cf build/greeter.jar -C build/classes .
# A 64-bit runtime the test VM stands in for, found by its bin\java.dll.
mkdir -p runtime/bin/server
: >runtime/bin/java.dll
cp "$x64/testvm.dll" runtime/bin/server/jvm.dll
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Tavo Greeter Test" \
  -addext "extendedKeyUsage=codeSigning" -keyout test-key.pem -out test-cert.pem 2>/dev/null
export GREETER_PFX_PASSWORD="pack test"
openssl pkcs12 -export -inkey test-key.pem -in test-cert.pem -out test.pfx -passout env:GREETER_PFX_PASSWORD
sed '/^\[Package\]/a Runtime=runtime\nCertificate=test.pfx\nCertificate Password Variable=GREETER_PFX_PASSWORD\nExecution Level=highestAvailable' \
  greeter.ini >greeter-test.ini
# The output starts empty, so that what a run interrupted earlier left
# there does not count against this one.
out="$scratch/out"
rm -rf "$out"
node "$tool/bin/tavo-pack.js" build greeter-test.ini --out "$out" --launchers "$launchers" >build.out 2>&1 ||
  { cat build.out; fail "the sample did not build"; }
grep -qx "built $out/Greeter-1.2.0.zip" build.out || { cat build.out; fail "no archive reported"; }
# A second run replaces its own output.
node "$tool/bin/tavo-pack.js" build greeter-test.ini --out "$out" --launchers "$launchers" >rebuild.out 2>&1 ||
  { cat rebuild.out; fail "the sample did not build a second time"; }
[ "$(ls -A "$out")" = "$(printf 'Greeter\nGreeter-1.2.0.zip')" ] || fail "the output holds $(ls -A "$out")"

for exe in Greeter.exe Greeter.com Greeter64.exe Greeter64.com; do
  osslsigncode verify -CAfile test-cert.pem -in "$out/Greeter/$exe" >"$exe.verify" 2>&1 ||
    { cat "$exe.verify"; fail "the signature of $exe does not verify"; }
  grep -q "Signature verification: ok" "$exe.verify" || { cat "$exe.verify"; fail "$exe is not verified"; }
done

expected="Greeter/
Greeter/Greeter.com
Greeter/Greeter.exe
Greeter/Greeter.ini
Greeter/Greeter64.com
Greeter/Greeter64.exe
Greeter/Greeter64.ini
Greeter/jre/
Greeter/jre/bin/
Greeter/jre/bin/java.dll
Greeter/jre/bin/server/
Greeter/jre/bin/server/jvm.dll
Greeter/lib/
Greeter/lib/greeter.jar
Greeter/splash.png"
listed="$(jar tf "$out/Greeter-1.2.0.zip" | LC_ALL=C sort)"
[ "$listed" = "$expected" ] || fail "the archive lists: $listed"
# The archive holds the folder's files as they are.
mkdir unpacked
(cd unpacked && jar xf "$out/Greeter-1.2.0.zip")
diff -r unpacked/Greeter "$out/Greeter" || fail "the archive differs from the folder"

node "$tool/bin/tavo-pack.js" check "$out/Greeter" >check.out || { cat check.out; fail "check found errors"; }
grep -q "^ok: Greeter.exe: the bundled x64 runtime (jre\\\\bin\\\\server\\\\jvm.dll) goes to its pair Greeter64.exe$" check.out ||
  { cat check.out; fail "check does not see the runtime go to the pair"; }
grep -q "^ok: Greeter.exe: signed" check.out || { cat check.out; fail "check does not see the signature"; }

# The sample speaking English, and the long French of the tool's tests (a
# vendor's texts file): the x86 executables of both kinds, which the Wine test
# of the translations starts as users of each language.
for language in en "$root/pack/test/fixtures/long_fr.txt"; do
  name="$(basename "$language" .txt)"
  sed -e "/^\[Package\]/a Language=$language" -e 's/^Processors=.*/Processors=x86/' greeter.ini >"greeter-$name.ini"
  node "$tool/bin/tavo-pack.js" build "greeter-$name.ini" --out "$scratch/translated/$name" --launchers "$launchers" \
    >"build-$name.out" 2>&1 || { cat "build-$name.out"; fail "the sample did not build with Language=$language"; }
done
echo "sample product packed in $out/Greeter"
