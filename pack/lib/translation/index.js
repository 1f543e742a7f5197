// Adds a translation of the launcher's texts to its resources: a string
// table and the two dialogs in the translation's language, beside the German
// ones, which stay as they are. Windows' resource lookup then shows each user
// the texts of their language; a text the translation leaves out is German.

import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import * as ResEdit from 'resedit';

import { parseDialogTemplate, writeDialogTemplate } from './dialog_template.js';
import { translateDialog } from './dialog_fit.js';
import { parseTextsFile, TextsFileError } from './texts_file.js';

export { TextsFileError };

const RT_DIALOG = 5;
const RT_STRING = 6;
// The launcher's resources are German (Germany); a copy of them under German
// without region keeps every German-speaking user on German once another
// language is there (a lookup for German of another region finds that one).
const GERMAN = 0x0407;
const GERMAN_ANY_REGION = 0x0007;

const textsFolder = fileURLToPath(new URL('./texts/', import.meta.url));

function readTexts(file, reference) {
    let bytes;
    try {
        bytes = fs.readFileSync(file);
    } catch (error) {
        throw new TextsFileError(file, 0, `cannot be read (${error.code ?? error.message})`);
    }
    return parseTextsFile(bytes, file, reference);
}

let germanTexts = null;

// The launcher's own texts by id: the reference of every translation.
export function germanReference() {
    germanTexts ??= readTexts(path.join(textsFolder, 'de.txt'), null).texts;
    return germanTexts;
}

// The translation a "Language" value names: null for "de" (the launcher's
// own texts), the shipped English texts for "en", otherwise the texts file at
// that path (relative to baseFolder). Throws TextsFileError for a file that
// cannot be used.
export function readTranslation(language, baseFolder = process.cwd()) {
    if (language === 'de') return null;
    const file = language === 'en' ? path.join(textsFolder, 'en.txt') : path.resolve(baseFolder, language);
    return readTexts(file, germanReference());
}

// Puts the entry in place of one of the same type, id and language.
function putEntry(res, entry) {
    res.entries = res.entries.filter((e) => !(e.type === entry.type && e.id === entry.id && e.lang === entry.lang));
    res.entries.push(entry);
}

// Adds the translation (from readTranslation) to the executable's resources
// (resedit's NtExecutableResource).
export function addTranslation(res, translation) {
    const germanEntries = res.entries.filter(
        (e) => e.lang === GERMAN && (e.type === RT_STRING || (e.type === RT_DIALOG && typeof e.id === 'number')));
    const strings = ResEdit.Resource.StringTable.fromEntries(GERMAN, res.entries);
    const translated = new ResEdit.Resource.StringTable();
    translated.lang = translation.languageId;
    for (const { id, text } of strings.getAllStrings()) {
        translated.setById(id, translation.texts.get(String(id)) ?? text);
    }
    translated.replaceStringEntriesForExecutable(res);
    for (const entry of germanEntries) {
        if (entry.type !== RT_DIALOG) continue;
        const dialog = translateDialog(parseDialogTemplate(entry.bin), entry.id, translation.texts, germanReference());
        putEntry(res, { ...entry, lang: translation.languageId, bin: writeDialogTemplate(dialog) });
    }
    for (const entry of germanEntries) putEntry(res, { ...entry, lang: GERMAN_ANY_REGION, bin: entry.bin.slice(0) });
}
