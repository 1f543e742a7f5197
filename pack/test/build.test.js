// The build as a whole: what it writes, that a second run replaces it, and
// the faults only the build meets (launchers, signer, certificate), which
// leave the output as it was.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { readResources } from '../lib/brand.js';
import { build } from '../lib/build.js';
import { checkProduct } from '../lib/check.js';
import { readZipDirectory } from '../lib/zip.js';
import { buildProduct, description, launcherFolders, packFolder, scratch, write } from '../test-support/fixtures.js';

const cli = path.join(packFolder, 'bin', 'tavo-pack.js');
const run = (args, env = process.env) => spawnSync(process.execPath, [cli, ...args], { encoding: 'utf8', env });

test('the product folder and its archive hold the same files', (t) => {
  const { folder, archive } = buildProduct(t, build);
  assert.equal(path.basename(archive), 'Tool-2.3.4.zip');
  const names = [...readZipDirectory(fs.readFileSync(archive)).keys()].sort();
  assert.deepEqual(names, ['Tool/', 'Tool/Tool.exe', 'Tool/Tool.ini', 'Tool/Tool64.exe', 'Tool/Tool64.ini', 'Tool/lib/', 'Tool/lib/app.jar', 'Tool/splash.png']);
  const zip = readZipDirectory(fs.readFileSync(archive));
  assert.deepEqual(zip.get('Tool/Tool.exe')(), fs.readFileSync(path.join(folder, 'Tool.exe')));
  assert.deepEqual(fs.readdirSync(path.dirname(folder)).sort(), ['Tool', 'Tool-2.3.4.zip']);
});

test('an embedded jar heads the class path, and check finds main inside the executable', (t) => {
  const { folder } = buildProduct(t, build, ['Embed Jar=lib/app.jar']);
  const exe = fs.readFileSync(path.join(folder, 'Tool.exe'));
  assert.ok(readZipDirectory(exe).has('com/example/App.class'));
  assert.equal(fs.existsSync(path.join(folder, 'lib')), false);
  const findings = checkProduct(folder);
  assert.ok(findings.lines.some((f) => f.line === 'ok: Tool.ini: [Java Runtime Environment] Main Class com.example.App: in Tool.exe, with public static void main(String[])'),
    findings.lines.map((f) => f.line).join('\n'));
});

test('the English texts are added beside the German ones in every executable', (t) => {
  const { folder } = buildProduct(t, build, ['Language=en']);
  for (const exe of ['Tool.exe', 'Tool64.exe']) {
    const { resources } = readResources(fs.readFileSync(path.join(folder, exe)));
    const languages = new Set(resources.entries.filter((e) => e.type === 6).map((e) => e.lang));
    assert.ok(languages.has(0x0407) && languages.has(0x0009), `${exe}: string tables in ${[...languages]}`);
  }
});

test('a second run replaces its own output, and refuses a folder that is not its own', (t) => {
  const { base, file, folder } = buildProduct(t, build);
  fs.writeFileSync(path.join(folder, 'left-over.txt'), 'from before');
  build(file, { out: path.join(base, 'out'), launcherFolders: launcherFolders() });
  assert.equal(fs.existsSync(path.join(folder, 'left-over.txt')), false);
  assert.deepEqual(fs.readdirSync(path.join(base, 'out')).sort(), ['Tool', 'Tool-2.3.4.zip']);

  const other = path.join(base, 'other');
  write(path.join(other, 'Tool', 'notes.txt'), 'mine');
  assert.throws(() => build(file, { out: other, launcherFolders: launcherFolders() }), /is no product folder of Tool/);
  assert.deepEqual(fs.readdirSync(other), ['Tool']);
});

// Faults the build meets after the description was read: the output stays
// as the last good run left it, and nothing else is left beside it.
const buildFaults = [
  ['a PEM file that holds no certificate', (base) => ['Certificate=bad.pem', write(path.join(base, 'bad.pem'), '-----BEGIN CERTIFICATE-----\nAAAA\n-----END CERTIFICATE-----\n')],
    /\[Package\] Certificate: ".*bad\.pem" holds no certificate that loads/],
  ['a .pfx that does not load', (base) => ['Certificate=bad.pfx', write(path.join(base, 'bad.pfx'), 'not pkcs12')],
    /\[Package\] Certificate: Tool\.exe could not be signed with ".*bad\.pfx" \(osslsigncode: /],
];

for (const [name, setUp, expected] of buildFaults) {
  test(`refused while building: ${name}`, (t) => {
    const { base, file, folder } = buildProduct(t, build);
    const before = fs.readFileSync(path.join(folder, 'Tool.exe'));
    const [line] = setUp(base);
    fs.writeFileSync(file, fs.readFileSync(file, 'utf8').replace('[Package]\n', `[Package]\n${line}\n`));
    assert.throws(() => build(file, { out: path.join(base, 'out'), launcherFolders: launcherFolders() }), (error) => {
      assert.match(error.message, expected);
      return true;
    });
    assert.deepEqual(fs.readdirSync(path.join(base, 'out')).sort(), ['Tool', 'Tool-2.3.4.zip']);
    assert.deepEqual(fs.readFileSync(path.join(folder, 'Tool.exe')), before);
  });
}

test('the command line: a bad description, a missing signer and missing launchers exit with 1 and say why', (t) => {
  const base = scratch(t);
  write(path.join(base, 'lib', 'app.jar'), 'jar');
  const bad = write(path.join(base, 'bad.ini'), description(['Name=Tool', 'Version=1.x', 'Jars=lib/app.jar']));
  const refused = run(['build', bad, '--launchers', ...launcherFolders().slice(0, 1)]);
  assert.equal(refused.status, 1);
  assert.match(refused.stderr, new RegExp(`^error: ${bad.replace(/[.\\]/g, '\\$&')}: \\[Package\\] Version: "1.x" is not 1 to 4 numbers`));
  assert.equal(fs.existsSync(path.join(base, 'dist')), false);

  const signed = write(path.join(base, 'signed.ini'), description(['Name=Tool', 'Version=1', 'Jars=lib/app.jar', 'Certificate=lib/app.jar']));
  const noSigner = run(['build', signed, ...launcherFolders().flatMap((f) => ['--launchers', f])], { ...process.env, PATH: path.join(base, 'empty') });
  assert.equal(noSigner.status, 1);
  assert.match(noSigner.stderr, /\[Package\] Certificate: no signer found: install osslsigncode/);

  const good = write(path.join(base, 'good.ini'), description(['Name=Tool', 'Version=1', 'Jars=lib/app.jar']));
  const noLaunchers = run(['build', good, '--launchers', base]);
  assert.equal(noLaunchers.status, 1);
  assert.match(noLaunchers.stderr, /launcher\.exe, launcher64\.exe: not found in .*; give the folder of the release's launchers with --launchers/);

  const usage = run(['pack', good]);
  assert.equal(usage.status, 2);
  assert.match(usage.stderr, /usage: tavo-pack build <description>/);
});

test('the command line: check prints one line per finding and exits with 1 on an error', (t) => {
  const { folder } = buildProduct(t, build);
  const passed = run(['check', folder]);
  assert.equal(passed.status, 0, passed.stdout);
  assert.match(passed.stdout, /^ok: Tool\.exe: x86 gui launcher, version 2\.3\.4 of "Tool"$/m);
  assert.match(passed.stdout, /\nno errors\n$/);
  fs.rmSync(path.join(folder, 'lib', 'app.jar'));
  const failed = run(['check', folder]);
  assert.equal(failed.status, 1);
  assert.match(failed.stdout, /^error: Tool\.ini: \[Class Path\] Class Path: "\\lib\\app\.jar" is missing/m);
  assert.match(failed.stdout, /\n4 errors\n$/);
});
