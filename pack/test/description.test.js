// Descriptions: what a good one becomes, and every kind of bad one with the
// message that names its file, section and key.
import assert from 'node:assert/strict';
import path from 'node:path';
import { test } from 'node:test';
import { readDescription } from '../lib/description.js';
import { PackError } from '../lib/errors.js';
import { description, png, runtimeFolder, scratch, write } from '../test-support/fixtures.js';

// A product folder with the files the descriptions below name.
function folder(t) {
  const base = scratch(t);
  write(path.join(base, 'lib', 'app.jar'), 'jar');
  write(path.join(base, 'lib', 'util.jar'), 'jar');
  write(path.join(base, 'icon.png'), png(256));
  write(path.join(base, 'wide.png'), png(300, 256));
  write(path.join(base, 'small.png'), png(128));
  write(path.join(base, 'splash.png'), png(40, 20));
  write(path.join(base, 'broken.png'), 'not a picture');
  runtimeFolder(path.join(base, 'jre64'), 'x64');
  runtimeFolder(path.join(base, 'jre32'), 'x86', 'client');
  write(path.join(base, 'nojvm', 'bin', 'java.dll'), '');
  return base;
}

const good = ['Name=Tool', 'Version=2.3', 'Jars=lib/*.jar'];

test('a good description: defaults, jars in order, runtime and splash', (t) => {
  const base = folder(t);
  const file = write(path.join(base, 'tool.ini'), description([...good, 'Runtime=jre64', 'Splash=splash.png', 'Icon=icon.png']));
  const product = readDescription(file);
  assert.equal(product.name, 'Tool');
  assert.equal(product.productName, 'Tool');
  assert.deepEqual(product.version, [2, 3, 0, 0]);
  assert.equal(product.versionText, '2.3');
  assert.deepEqual(product.kinds, ['gui']);
  assert.deepEqual(product.processors, ['x86', 'x64']);
  assert.deepEqual(product.jars.map((jar) => path.basename(jar)), ['app.jar', 'util.jar']);
  assert.equal(product.runtime.machine, 'x64');
  assert.equal(product.runtime.libraryRelative, 'bin\\server\\jvm.dll');
  assert.equal(product.executionLevel, 'asInvoker');
  assert.equal(product.translation, null);
  assert.equal(product.icon.png.width, 256);
});

test('the embedded jar is not copied into lib as well', (t) => {
  const base = folder(t);
  const file = write(path.join(base, 'tool.ini'), description([...good, 'Embed Jar=lib/app.jar']));
  assert.deepEqual(readDescription(file).jars.map((jar) => path.basename(jar)), ['util.jar']);
});

test('Language: en and de in any letter case, a texts file by a path with either kind of slash', (t) => {
  const base = folder(t);
  write(path.join(base, 'texts', 'fr.txt'), 'language=fr\n210=La classe principale manque.\n');
  const languageOf = (value) => readDescription(write(path.join(base, 'tool.ini'), description([...good, `Language=${value}`]))).translation;
  assert.equal(languageOf('DE'), null);
  assert.equal(languageOf('En').languageId, 0x09);
  for (const value of ['texts/fr.txt', 'texts\\fr.txt']) {
    assert.equal(languageOf(value).texts.get('210'), 'La classe principale manque.', value);
  }
});

// Each bad description, and a text its message holds after "<file>: ".
const bad = [
  ['no [Package]', '[Java Runtime Environment]\nMain Class=a.B\n', '[Package]: missing'],
  ['a missing Name', description(['Version=1', 'Jars=lib/app.jar']), '[Package] Name: missing; it is required'],
  ['a Name no file can have', description(['Name=a/b', 'Version=1', 'Jars=lib/app.jar']), '[Package] Name: "a/b" cannot be a Windows file name'],
  ['an unknown key of [Package]', description([...good, 'Colour=red']), '[Package] Colour: unknown key'],
  ['an unknown key of a launcher section', description(good, '[Java Runtime Environment]\nMain Class=a.B\nMain Klass=a.B\n'), '[Java Runtime Environment] Main Klass: unknown key'],
  ['an unknown section', description(good, '[Java Runtime Environment]\nMain Class=a.B\n[Runtime]\nx=1\n'), '[Runtime]: unknown section'],
  ['a key the layout writes', description(good, '[Java Runtime Environment]\nMain Class=a.B\n[Application]\nPair Product=x.exe\n'), '[Application] Pair Product: written by tavo-pack from [Package] Processors'],
  ['no Main Class', description(good, '[Application]\nFailure Check=Yes\n'), '[Java Runtime Environment] Main Class: missing'],
  ['a version with a word', description(['Name=Tool', 'Version=1.2.beta', 'Jars=lib/app.jar']), '[Package] Version: "1.2.beta" is not 1 to 4 numbers'],
  ['a version of five numbers', description(['Name=Tool', 'Version=1.2.3.4.5', 'Jars=lib/app.jar']), '[Package] Version: "1.2.3.4.5" is not 1 to 4 numbers'],
  ['a version number over 65535', description(['Name=Tool', 'Version=1.65536', 'Jars=lib/app.jar']), '[Package] Version: "1.65536" is not 1 to 4 numbers'],
  ['an icon that is not square', description([...good, 'Icon=wide.png']), '[Package] Icon: "wide.png" is 300x256 pixels, not square'],
  ['an icon too small', description([...good, 'Icon=small.png']), '[Package] Icon: "small.png" is 128x128 pixels; it needs at least 256x256'],
  ['an icon that is no picture', description([...good, 'Icon=broken.png']), '[Package] Icon: "broken.png" cannot be read'],
  ['a missing icon', description([...good, 'Icon=none.png']), '[Package] Icon: "none.png" is no file'],
  ['a jar pattern that matches nothing', description(['Name=Tool', 'Version=1', 'Jars=lib/app.jar;build/*.jar']), '[Package] Jars: "build/*.jar" matches no file'],
  ['no jars at all', description(['Name=Tool', 'Version=1']), '[Package] Jars: missing'],
  ['a 64-bit runtime for an x86-only product', description([...good, 'Processors=x86', 'Runtime=jre64']), '[Package] Runtime: "jre64" is a 64-bit (x64) runtime (bin\\server\\jvm.dll); Processors=x86 cannot host it'],
  ['a 32-bit runtime for an x64-only product', description([...good, 'Processors=x64', 'Runtime=jre32']), '[Package] Runtime: "jre32" is a 32-bit (x86) runtime (bin\\client\\jvm.dll); Processors=x64 cannot host it'],
  ['a runtime without VM library', description([...good, 'Runtime=nojvm']), '[Package] Runtime: "nojvm" holds no VM library'],
  ['a runtime folder without java.dll', description([...good, 'Runtime=lib']), '[Package] Runtime: "lib" holds no bin\\java.dll'],
  ['an unknown kind', description([...good, 'Kinds=gui service']), '[Package] Kinds: "gui service" is not "gui", "console" or both'],
  ['a processor twice', description([...good, 'Processors=x64, x64']), '[Package] Processors: "x64, x64" names one twice'],
  ['a splash that is no picture', description([...good, 'Splash=broken.png']), '[Package] Splash: "broken.png" is no picture'],
  ['a splash given twice', description([...good, 'Splash=splash.png'], '[Java Runtime Environment]\nMain Class=a.B\n[Display]\nSplash Screen=x.png\n'), '[Package] Splash: given together with [Display] Splash Screen'],
  ['an unknown execution level', description([...good, 'Execution Level=admin']), '[Package] Execution Level: "admin" is not asInvoker, highestAvailable, requireAdministrator'],
  ['a language that is no texts file', description([...good, 'Language=fr']), '[Package] Language: '],
  ['a texts file without its language', description([...good, 'Language=splash.png']), 'splash.png'],
  ['a password variable that is not set', description([...good, 'Certificate=icon.png', 'Certificate Password Variable=TAVO_PACK_TEST_UNSET']), '[Package] Certificate Password Variable: the environment variable TAVO_PACK_TEST_UNSET is not set'],
  ['a password in place of a variable name', description([...good, 'Certificate=icon.png', 'Certificate Password Variable=my secret!']), 'is no environment variable name'],
  ['a time stamp server that is no address', description([...good, 'Certificate=icon.png', 'Time Stamp URL=timestamp.example.com']), '[Package] Time Stamp URL: "timestamp.example.com" is no http:// or https:// address'],
  ['a line that is no key', description([...good, 'just words']), ':5: "just words" is no section, key or comment'],
];

for (const [name, text, expected] of bad) {
  test(`refused: ${name}`, (t) => {
    const base = folder(t);
    const file = write(path.join(base, 'tool.ini'), text);
    assert.throws(() => readDescription(file), (error) => {
      assert.ok(error instanceof PackError);
      assert.ok(error.messages.some((message) => message.startsWith(file) && message.includes(expected)),
        `no message with ${expected}:\n${error.messages.join('\n')}`);
      return true;
    });
  });
}

test('every fault of a description is reported at once', (t) => {
  const base = folder(t);
  const file = write(path.join(base, 'tool.ini'), description(['Name=Tool', 'Version=x', 'Jars=none.jar', 'Icon=wide.png']));
  assert.throws(() => readDescription(file), (error) => error.messages.length === 3);
});
