// A translation added to the built launcher's resources: the German ones
// kept byte for byte, the translated string table and dialogs beside them,
// and dialog templates grown where a text needs room. The launchers are
// named by TAVO_LAUNCHER (GUI) and TAVO_LAUNCHER_CONSOLE (console twin).

import assert from 'node:assert/strict';
import fs from 'node:fs';
import { test } from 'node:test';
import * as ResEdit from 'resedit';

import { neededGrowth } from '../lib/translation/dialog_fit.js';
import { parseDialogTemplate, writeDialogTemplate } from '../lib/translation/dialog_template.js';
import { addTranslation, germanReference, readTranslation } from '../lib/translation/index.js';
import { parseTextsFile } from '../lib/translation/texts_file.js';

const launchers = [['GUI', process.env.TAVO_LAUNCHER], ['console twin', process.env.TAVO_LAUNCHER_CONSOLE]];
const skip = launchers.some(([, file]) => !file) && 'needs TAVO_LAUNCHER and TAVO_LAUNCHER_CONSOLE (built launchers)';

const RT_DIALOG = 5;
const RT_STRING = 6;

function resourcesOf(file) {
    return ResEdit.NtExecutableResource.from(ResEdit.NtExecutable.from(fs.readFileSync(file)));
}

const entriesOf = (res, lang) => res.entries.filter((e) => e.lang === lang && (e.type === RT_STRING || e.type === RT_DIALOG));
const dialogOf = (res, id, lang) => parseDialogTemplate(res.entries.find((e) => e.type === RT_DIALOG && e.id === id && e.lang === lang).bin);
const stringsOf = (res, lang) => new Map(ResEdit.Resource.StringTable.fromEntries(lang, res.entries).getAllStrings()
    .map(({ id, text }) => [String(id), text]));
const translation = (content) => parseTextsFile(Buffer.from(content), 'texts.txt', germanReference());

test('the launchers hold the German texts the tool knows, and their dialogs read back byte for byte', { skip }, () => {
    for (const [name, file] of launchers) {
        const res = resourcesOf(file);
        for (const [id, text] of stringsOf(res, 0x0407)) assert.equal(text, germanReference().get(id), `${name}: ${id}`);
        for (const entry of entriesOf(res, 0x0407).filter((e) => e.type === RT_DIALOG)) {
            const dialog = parseDialogTemplate(entry.bin);
            assert.deepEqual(Buffer.from(writeDialogTemplate(dialog)), Buffer.from(entry.bin));
            // Every text of the dialog has its id in de.txt, so that a
            // translation reaches it; the download link's text is the address
            // it opens, the same in every language.
            const texts = [dialog.title, ...dialog.items
                .filter((item) => typeof item.title === 'string' && item.title !== '' && !(entry.id === 201 && item.id === 205))
                .map((item) => item.title)];
            const known = [...germanReference()].filter(([id]) => id.startsWith(`dialog.${entry.id}.`)).map(([, text]) => text);
            assert.deepEqual(texts.sort(), known.sort(), `${name}: the texts of dialog ${entry.id} and of de.txt`);
        }
    }
    // The console twin alone has the texts that stand in for the dialog.
    assert.deepEqual([...stringsOf(resourcesOf(launchers[1][1]), 0x0407).keys()].filter((id) => id > '233'), ['234', '235', '240']);
    assert.equal(stringsOf(resourcesOf(launchers[0][1]), 0x0407).has('234'), false);
});

test('English is added beside the German resources, which stay as they were', { skip }, () => {
    const english = readTranslation('en');
    for (const [name, file] of launchers) {
        const res = resourcesOf(file);
        const german = entriesOf(res, 0x0407).map((e) => ({ ...e, bin: Buffer.from(e.bin) }));
        addTranslation(res, english);
        assert.deepEqual(entriesOf(res, 0x0407).map((e) => ({ ...e, bin: Buffer.from(e.bin) })), german, name);
        // The copy for German of every region.
        assert.deepEqual(entriesOf(res, 0x0007).map((e) => ({ ...e, lang: 0x0407, bin: Buffer.from(e.bin) })), german, name);

        const strings = stringsOf(res, 0x0009);
        assert.deepEqual([...strings.keys()], [...stringsOf(res, 0x0407).keys()], name);
        for (const [id, text] of strings) assert.equal(text, english.texts.get(id), `${name}: ${id}`);
        for (const id of [201, 231]) {
            const before = dialogOf(res, id, 0x0407);
            const after = dialogOf(res, id, 0x0009);
            assert.equal(after.title, english.texts.get(`dialog.${id}.caption`));
            // The same controls, kinds and styles; only texts (and room) differ.
            const shape = (d) => d.items.map(({ id: control, windowClass, style, exStyle }) => [control, windowClass, style, exStyle]);
            assert.deepEqual(shape(after), shape(before));
            assert.deepEqual({ ...after, items: [], title: '' }, { ...before, items: [], title: '' });
        }
        assert.equal(dialogOf(res, 201, 0x0009).items.find((item) => item.id === 202).title, 'Browse...');
    }
});

test('a text the file leaves out is the German one', { skip }, () => {
    const res = resourcesOf(launchers[1][1]);
    addTranslation(res, translation('language=fr\n235=Indiquez le dossier dans %s.\ndialog.201.2=Annuler\n'));
    const strings = stringsOf(res, 0x000c);
    assert.equal(strings.get('235'), 'Indiquez le dossier dans %s.');
    for (const [id, text] of stringsOf(res, 0x0407)) if (id !== '235') assert.equal(strings.get(id), text, id);
    const dialog = dialogOf(res, 201, 0x000c);
    assert.deepEqual(dialog.items.map((item) => item.title), dialogOf(res, 201, 0x0407).items.map((item) => item.id === 2 ? 'Annuler' : item.title));
    assert.deepEqual(dialogOf(res, 231, 0x000c), dialogOf(res, 231, 0x0407));
});

const overlaps = (a, b) => a.x < b.x + b.cx && b.x < a.x + a.cx && a.y < b.y + b.cy && b.y < a.y + a.cy;
const rows = (a, b) => a.y < b.y + b.cy && b.y < a.y + a.cy;
const columns = (a, b) => a.x < b.x + b.cx && b.x < a.x + a.cx;
const rightOf = (a, b) => a.x >= b.x + b.cx;
const below = (a, b) => a.y >= b.y + b.cy;
const encloses = (a, b) => a.x <= b.x && a.y <= b.y && a.x + a.cx >= b.x + b.cx && a.y + a.cy >= b.y + b.cy;

// Texts longer than their controls, of each kind that grows: push buttons,
// a label of one line, a group box's title and wrapped texts.
const longTexts = fs.readFileSync(new URL('./fixtures/long_fr.txt', import.meta.url));

test('a dialog grows where a text needs room, and its controls keep their places to each other', { skip }, () => {
    const res = resourcesOf(launchers[0][1]);
    addTranslation(res, translation(longTexts));
    for (const id of [201, 231]) {
        const before = dialogOf(res, id, 0x0407);
        const after = dialogOf(res, id, 0x000c);
        assert.ok(after.cx > before.cx || after.cy > before.cy, `dialog ${id} grew`);
        for (const [i, item] of after.items.entries()) {
            if (item.title !== before.items[i].title) {
                assert.deepEqual(neededGrowth(item), { width: 0, height: 0 }, `dialog ${id}, control ${item.id}: its text fits`);
            }
            assert.ok(item.x + item.cx <= after.cx && item.y + item.cy <= after.cy, `control ${item.id} inside`);
            for (const [j, other] of after.items.entries()) {
                if (j <= i) continue;
                const was = [before.items[i], before.items[j]];
                assert.equal(overlaps(item, other), overlaps(...was), `controls ${item.id} and ${other.id}: overlap`);
                assert.equal(encloses(item, other), encloses(...was), `control ${item.id} around ${other.id}`);
                // In a row, what stood right of another still does; in a
                // column, what stood below.
                if (rows(...was)) assert.equal(rightOf(other, item), rightOf(was[1], was[0]), `${other.id} right of ${item.id}`);
                if (columns(...was)) assert.equal(below(other, item), below(was[1], was[0]), `${other.id} below ${item.id}`);
            }
        }
    }
    // The right-aligned buttons stay aligned with the group box's right edge.
    const dialog = dialogOf(res, 201, 0x000c);
    const right = (id) => { const item = dialog.items.find((i) => i.id === id); return item.x + item.cx; };
    const group = dialog.items.find((item) => item.windowClass === 0x80 && (item.style & 0xf) === 7);
    assert.equal(right(2), group.x + group.cx);
});

test('texts that fit leave the template as it is', { skip }, () => {
    const res = resourcesOf(launchers[0][1]);
    addTranslation(res, translation('language=fr\ndialog.201.1=OK\ndialog.231.2=Arrêt\n'));
    const geometry = (d) => [d.cx, d.cy, ...d.items.map(({ x, y, cx, cy }) => [x, y, cx, cy])];
    for (const id of [201, 231]) assert.deepEqual(geometry(dialogOf(res, id, 0x000c)), geometry(dialogOf(res, id, 0x0407)));
});
