// Texts files: what is read from them, and every kind of file that is
// refused, with the line named.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';

import { germanReference, readTranslation } from '../lib/translation/index.js';
import { parseTextsFile, TextsFileError } from '../lib/translation/texts_file.js';

const parse = (content) => parseTextsFile(Buffer.isBuffer(content) ? content : Buffer.from(content, 'utf8'),
                                          'texts.txt', germanReference());

test('a texts file gives its language and texts, escapes undone', () => {
    const file = Buffer.concat([Buffer.from([0xef, 0xbb, 0xbf]), Buffer.from(
        '# a comment\r\nlanguage=fr\r\n\r\n221=entre %s et %s\r\n203=Erreur JNI : %s\\nRaison : %s.\\n\r\n' +
        '214=C:\\\\Java \u00e0 choisir\ndialog.201.1=&OK\n')]);
    const { language, languageId, texts } = parse(file);
    assert.equal(language, 'fr');
    assert.equal(languageId, 0x0c);
    assert.deepEqual([...texts], [
        ['221', 'entre %s et %s'],
        ['203', 'Erreur JNI : %s\nRaison : %s.\n'],
        ['214', 'C:\\Java \u00e0 choisir'],
        ['dialog.201.1', '&OK'],
    ]);
});

test('a language id of one region is taken as written', () => {
    assert.equal(parse('language=0x0c0c\n').languageId, 0x0c0c);
});

const refused = [
    ['an unknown id', 'language=fr\n999=texte\n', 2, /unknown id "999"/],
    ['a dialog text of no control', 'language=fr\ndialog.201.203=texte\n', 2, /unknown id "dialog.201.203"/],
    ['a placeholder too few', 'language=fr\n\n221=entre %s\n', 3, /placeholders %s, the German text %s %s/],
    ['a placeholder too many', 'language=fr\n217=version %s\n', 2, /placeholders %s, the German text none/],
    ['placeholders out of order', 'language=fr\n202=%d : %s\n', 2, /placeholders %d %s, the German text %s %d/],
    ['a placeholder of another kind', 'language=fr\n218=maximum %d\n', 2, /placeholders %d, the German text %s/],
    ['a percent sign alone', 'language=fr\n209=100 % faux\n', 2, /percent sign stands only in %s or %d/],
    ['a placeholder in a dialog text', 'language=fr\ndialog.201.2=%s\n', 2, /placeholders %s, the German text none/],
    ['a line feed in a dialog text', 'language=fr\ndialog.231.211=deux\\nlignes\n', 2, /dialog's text has no line feed/],
    ['not UTF-8', Buffer.from('language=fr\n208=chemin\n209=caf\xe9\n', 'latin1'), 3, /not UTF-8/],
    ['a UTF-16 file', Buffer.from('\ufefflanguage=fr\n', 'utf16le'), 1, /UTF-16, not UTF-8/],
    ['a tab', 'language=fr\n208=un\ttab\n', 2, /control character/],
    ['an unknown escape', 'language=fr\n208=C:\\Java\n', 2, /unknown escape \\J/],
    ['a backslash at the end', 'language=fr\n208=fin\\\n', 2, /backslash ends the line/],
    ['an empty text', 'language=fr\n208=\n', 2, /empty text for "208"/],
    ['a line without "="', 'language=fr\n208 chemin\n', 2, /no "="/],
    ['an id given twice', 'language=fr\n208=un\n\n208=deux\n', 4, /"208" a second time \(the first on line 2\)/],
    ['a second language', 'language=fr\nlanguage=it\n', 2, /second language \(the first on line 1\)/],
    ['an unknown language', '#\nlanguage=french\n', 2, /unknown language "french"/],
    ['the neutral language', 'language=0x0400\n', 1, /unknown language/],
    ['German', 'language=de\n', 1, /German is the launcher's own language/],
    ['German of a region', 'language=0x0c07\n', 1, /German is the launcher's own language/],
    ['no language', '208=chemin\n', 0, /no "language=" line/],
];

test('a file that cannot be used is refused with the line at fault', async (t) => {
    for (const [name, content, line, reason] of refused) {
        await t.test(name, () => {
            assert.throws(() => parse(content), (error) => {
                assert.ok(error instanceof TextsFileError, String(error));
                assert.equal(error.line, line);
                assert.match(error.message, reason);
                assert.ok(error.message.startsWith(line ? `texts.txt, line ${line}: ` : 'texts.txt: '), error.message);
                return true;
            });
        });
    }
});

test('a texts file that cannot be read is named', () => {
    assert.throws(() => readTranslation('missing.txt', '/nonexistent'),
                  (error) => error instanceof TextsFileError && /missing\.txt: cannot be read \(ENOENT\)/.test(error.message));
});

test('the shipped English translates every text and keeps its placeholders', () => {
    const english = readTranslation('en');
    assert.equal(english.languageId, 0x09);
    assert.deepEqual([...english.texts.keys()].sort(), [...germanReference().keys()].sort());
    // The download address and "Stop" are the same in both languages.
    const alike = [...english.texts].filter(([id, text]) => text === germanReference().get(id)).map(([id]) => id);
    assert.deepEqual(alike, ['234', 'dialog.231.2']);
});

test('"de" adds nothing', () => {
    assert.equal(readTranslation('de'), null);
});

test('the vendor\'s guide\'s example of a texts file is one the tool takes', () => {
    const readme = fs.readFileSync(new URL('../../docs/vendor-guide.md', import.meta.url), 'utf8');
    const section = readme.slice(readme.indexOf('\n### Languages\n'));
    const example = section.slice(section.indexOf('```\n') + 4, section.indexOf('\n```', section.indexOf('```\n') + 4) + 1);
    const { language, texts } = parse(example);
    assert.equal(language, 'fr');
    assert.deepEqual([...texts.keys()], ['210', '203', 'dialog.201.2']);
});
