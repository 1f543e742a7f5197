// `check` on broken product folders: a packed product, broken one way at a
// time, and what check says about it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { build } from '../lib/build.js';
import { checkProduct } from '../lib/check.js';
import { buildProduct, runtimeFolder, write } from '../test-support/fixtures.js';

const edit = (file, from, to) => fs.writeFileSync(file, fs.readFileSync(file, 'latin1').replace(from, to), 'latin1');

// Each case: how the folder is broken, the level and a text of the finding.
const broken = [
  ['a main class that is not there', (f) => edit(path.join(f, 'Tool.ini'), 'com.example.App', 'com.example.Missing'),
    'error', 'Tool.ini: [Java Runtime Environment] Main Class com.example.Missing: com/example/Missing.class is in none of \\lib\\app.jar'],
  ['a main that is not static', (f) => edit(path.join(f, 'Tool.ini'), 'com.example.App', 'com.example.Instance'),
    'error', 'Main Class com.example.Instance: com/example/Instance.class in \\lib\\app.jar has a main(String[]) that is not static'],
  ['a missing jar', (f) => fs.rmSync(path.join(f, 'lib', 'app.jar')),
    'error', 'Tool.ini: [Class Path] Class Path: "\\lib\\app.jar" is missing'],
  ['a class path entry without its backslash', (f) => edit(path.join(f, 'Tool.ini'), 'Class Path=\\lib', 'Class Path=lib'),
    'error', 'is joined to the folder with nothing in between'],
  ['a 64-bit runtime beside an x86-only product', (f) => {
    for (const file of ['Tool64.exe', 'Tool64.ini']) fs.rmSync(path.join(f, file));
    edit(path.join(f, 'Tool.ini'), /Pair Product=.*\r\nPair Return Code=Yes\r\n/, '');
    runtimeFolder(path.join(f, 'jre'), 'x64');
  }, 'error', 'Tool.exe: the bundled runtime is 64-bit (jre\\bin\\server\\jvm.dll), and this x86 launcher has no x64 pair to hand it to'],
  ['a bundled runtime without VM library', (f) => write(path.join(f, 'jre', 'bin', 'java.dll'), ''),
    'error', 'jre\\: bundled runtime holds no VM library'],
  ['a missing pair', (f) => fs.rmSync(path.join(f, 'Tool64.exe')),
    'error', 'Tool.ini: [Application] Pair Product: "Tool64.exe" is missing beside Tool.exe'],
  ['a pair without its settings file', (f) => fs.rmSync(path.join(f, 'Tool64.ini')),
    'error', 'Pair Product: Tool64.exe has no settings file Tool64.ini'],
  ['a pair that is an x86 program', (f) => fs.copyFileSync(path.join(f, 'Tool.exe'), path.join(f, 'Tool64.exe')),
    'error', 'Tool64.exe is an x86 image; only an x86-64 image is handed a start'],
  ['a splash that is no picture', (f) => write(path.join(f, 'splash.png'), 'no picture'),
    'error', 'Tool.ini: [Display] Splash Screen: "%TAVO_EXE_DIR%\\splash.png" is no picture'],
  ['a splash taken against the current directory', (f) => edit(path.join(f, 'Tool.ini'), '%TAVO_EXE_DIR%\\splash.png', 'splash.png'),
    'warning', 'is taken against the current directory, so a start from a shortcut with another folder shows no splash'],
  ['an embedded jar that is not appended', (f) => edit(path.join(f, 'Tool.ini'), '[Application]', '[Application]\r\nEmbedded Jar=Yes'),
    'error', 'Tool.exe: Embedded Jar=Yes, but no jar is appended to it'],
  ['UTF-8 text in a settings file', (f) => edit(path.join(f, 'Tool.ini'), '[Product Information]', '[Product Information]\r\nProduct Code=Gr\u00c3\u00b6\u00c3\u009fe'),
    'warning', 'Tool.ini: read as ANSI; it holds UTF-8 text beyond ASCII'],
  ['a UTF-8 byte order mark that hides the first section', (f) => {
    const file = path.join(f, 'Tool.ini');
    const text = fs.readFileSync(file, 'latin1');
    fs.writeFileSync(file, `\u00ef\u00bb\u00bf[Java Runtime Environment]\r\nMain Class=com.example.App\r\n${text.replace(/\[Java Runtime Environment\]\r\nMain Class=com.example.App\r\n/, '')}`, 'latin1');
  }, 'error', 'Tool.ini: [Java Runtime Environment] Main Class: missing'],
];

test('a packed product passes its check', (t) => {
  const { folder } = buildProduct(t, build);
  const findings = checkProduct(folder);
  assert.equal(findings.errors, 0, findings.lines.map((f) => f.line).join('\n'));
  assert.ok(findings.lines.some((f) => f.line === 'ok: Tool.ini: [Java Runtime Environment] Main Class com.example.App: in \\lib\\app.jar, with public static void main(String[])'));
  assert.ok(findings.lines.some((f) => f.line === 'ok: Tool.exe: hands 64-bit runtimes to its pair Tool64.exe (with Tool64.ini)'));
  assert.ok(findings.lines.some((f) => f.line === 'warning: Tool.exe: not signed'));
});

for (const [name, breakIt, level, expected] of broken) {
  test(`check: ${name}`, (t) => {
    const { folder } = buildProduct(t, build);
    breakIt(folder);
    const findings = checkProduct(folder);
    const lines = findings.lines.map((f) => f.line).join('\n');
    assert.ok(findings.lines.some((f) => f.level === level && f.text.includes(expected)), `no ${level} with ${expected}:\n${lines}`);
    if (level === 'warning') assert.equal(findings.errors, 0, lines);
  });
}

test('check: a folder laid out by hand without settings files', (t) => {
  const { folder } = buildProduct(t, build);
  fs.rmSync(path.join(folder, 'Tool.ini'));
  const findings = checkProduct(folder);
  assert.ok(findings.lines.some((f) => f.level === 'error' && f.text.startsWith('Tool.exe: no settings file Tool.ini beside it')));
});
