// The texts files know every text of the launcher's resource scripts: each
// string of every string table (the launcher's and its console twin's) is in
// de.txt with its German text, and so in en.txt, which translates every id
// of de.txt; no id is in de.txt that no script holds. A message added to the
// launcher without its texts fails here.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { germanReference, readTranslation } from '../lib/translation/index.js';
import { packFolder } from '../test-support/fixtures.js';

const resourceFolder = path.join(packFolder, '..', 'src', 'resources');

// A string literal of a resource script: "" is a quote, \n a line feed and
// \\ a backslash; the literals the scripts use need no other escape.
function literal(quoted, where) {
    return quoted.slice(1, -1).replace(/""|\\(.)/g, (escape, next) => {
        if (escape === '""') return '"';
        if (next === 'n') return '\n';
        if (next === '\\') return '\\';
        throw new Error(`${where}: an escape the test does not know: ${escape}`);
    });
}

// The string tables of every resource script, id -> text; a macro stands for
// the string literal of its #define in a script or header of the folder, and
// a message's name for its number (resource_ids.h: #define kMsg... TAVO_MESSAGE(n)).
function scriptStrings() {
    const files = fs.readdirSync(resourceFolder).filter((name) => /\.(rc|h)$/.test(name)).sort();
    const sources = files.map((name) => [name, fs.readFileSync(path.join(resourceFolder, name), 'utf8')]);
    const macros = new Map();
    const numbers = new Map();
    for (const [, source] of sources) {
        for (const [, name, quoted] of source.matchAll(/^#define\s+(\w+)\s+("(?:[^"]|"")*")\s*$/gm)) macros.set(name, quoted);
        for (const [, name, number] of source.matchAll(/^#define\s+(\w+)\s+TAVO_MESSAGE\((\d+)\)\s*$/gm)) numbers.set(name, number);
    }
    const strings = new Map();
    for (const [name, source] of sources) {
        for (const [, block] of source.matchAll(/^STRINGTABLE\s*\r?\nBEGIN\r?\n([\s\S]*?)^END/gm)) {
            for (const line of block.split(/\r?\n/).map((l) => l.trim()).filter((l) => l && !l.startsWith('//'))) {
                const entry = /^(\w+)\s*,?\s*("(?:[^"]|"")*"|\w+)$/.exec(line);
                assert.ok(entry, `${name}: a string table line the test does not read: ${line}`);
                const [, written, value] = entry;
                const id = /^\d+$/.test(written) ? written : numbers.get(written);
                assert.ok(id, `${name}: ${written} is no message of resource_ids.h`);
                const quoted = value.startsWith('"') ? value : macros.get(value);
                assert.ok(quoted, `${name}: ${id} names ${value}, which no #define of ${resourceFolder} gives`);
                assert.ok(!strings.has(id), `${name}: ${id} a second time`);
                strings.set(id, literal(quoted, `${name}: ${id}`));
            }
        }
    }
    return strings;
}

test('every string of the resource scripts is in de.txt with its text, and in en.txt', () => {
    const strings = scriptStrings();
    assert.ok(strings.size > 0, `no string table read in ${resourceFolder}`);
    const german = germanReference();
    const messageIds = [...german.keys()].filter((id) => /^\d+$/.test(id));
    assert.deepEqual(messageIds.sort(), [...strings.keys()].sort(), 'the message ids of de.txt and of the scripts');
    for (const [id, text] of strings) assert.equal(german.get(id), text, `de.txt: ${id}`);
    const english = readTranslation('en').texts;
    for (const id of strings.keys()) assert.ok(english.has(id), `en.txt: ${id}`);
});
