// Settings files as Windows reads their bytes and the launcher their keys,
// and as the tool writes them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { decodeSettingsBytes, encodeSettings, parseIni, Settings } from '../lib/ini.js';

const encodings = [
  ['ASCII', Buffer.from('[A]\r\nk=v\r\n'), '[A]\r\nk=v\r\n', /^ASCII/, false],
  ['UTF-16 LE with BOM', Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from('[A]\nk=ä', 'utf16le')]), '[A]\nk=ä', /^UTF-16 LE/, false],
  ['Windows-1252', Buffer.from([0x6b, 0x3d, 0xe4, 0x80]), 'k=ä€', /^ANSI/, false],
  ['UTF-8 beyond ASCII', Buffer.from('k=ä', 'utf8'), 'k=Ã¤', /^ANSI/, true],
  ['a UTF-8 BOM', Buffer.from('\ufeff[A]', 'utf8'), 'ï»¿[A]', /^ANSI/, true],
];

for (const [name, bytes, text, encoding, warns] of encodings) {
  test(`read as Windows reads it: ${name}`, () => {
    const decoded = decodeSettingsBytes(bytes);
    assert.equal(decoded.text, text);
    assert.match(decoded.encoding, encoding);
    assert.equal(Boolean(decoded.warning), warns);
  });
}

test('lookups ignore letter case; the first section and the first key win; values lose blanks and one pair of quotes', () => {
  const settings = new Settings(parseIni('[Main]\nKey = " two words " \nkey=second\n[main]\nOther=x\n[B]\nq=\'it\'s\'\n'));
  assert.equal(settings.get('MAIN', 'KEY'), ' two words ');
  assert.equal(settings.get('main', 'other'), '');
  assert.equal(settings.get('b', 'q'), "it's");
  assert.equal(settings.get('none', 'key'), '');
});

test('a UTF-8 BOM costs the first section its header, as on Windows', () => {
  const settings = new Settings(parseIni(decodeSettingsBytes(Buffer.from('\ufeff[A]\nk=v\n[B]\nk=w\n', 'utf8')).text));
  assert.equal(settings.get('A', 'k'), '');
  assert.equal(settings.get('B', 'k'), 'w');
});

test('written as ASCII, or as UTF-16 LE with BOM when a value needs more', () => {
  assert.deepEqual(encodeSettings([{ name: 'A', lines: ['k=v'] }]), Buffer.from('[A]\r\nk=v\r\n'));
  const wide = encodeSettings([{ name: 'A', lines: ['k=Größe'] }]);
  assert.deepEqual([...wide.subarray(0, 2)], [0xff, 0xfe]);
  assert.equal(decodeSettingsBytes(wide).text, '[A]\r\nk=Größe\r\n');
});
