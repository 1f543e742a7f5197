// Reads a texts file: UTF-8, one "id=text" line per text, a "language=" line
// naming the language, empty lines and lines starting with "#" left out. In a
// text, \n stands for a line feed and \\ for a backslash.

import { languageId } from './languages.js';

// A texts file that cannot be used, with the line at fault (0: the file).
export class TextsFileError extends Error {
    constructor(file, line, reason) {
        super(line > 0 ? `${file}, line ${line}: ${reason}` : `${file}: ${reason}`);
        this.name = 'TextsFileError';
        this.file = file;
        this.line = line;
        this.reason = reason;
    }
}

const strictUtf8 = new TextDecoder('utf-8', { fatal: true });

// Control characters have no place in a text; a line feed is written \n.
const controlCharacter = /[\u0000-\u001f\u007f-\u009f]/u;

// The placeholders of a text in order ("%s", "%d"); null when a percent sign
// stands anywhere else, which the launcher's formatting would show as it is
// in one text and swallow in another.
export function placeholders(text) {
    const found = [];
    for (let i = 0; i < text.length; ++i) {
        if (text[i] !== '%') continue;
        const kind = text[i + 1];
        if (kind !== 's' && kind !== 'd') return null;
        found.push(`%${kind}`);
        ++i;
    }
    return found;
}

function unescape(raw, fail) {
    let text = '';
    for (let i = 0; i < raw.length; ++i) {
        if (raw[i] !== '\\') {
            text += raw[i];
            continue;
        }
        const next = raw[i + 1];
        if (next === 'n') text += '\n';
        else if (next === '\\') text += '\\';
        else fail(next === undefined ? 'a backslash ends the line (write \\\\ for one)'
                                     : `unknown escape \\${next} (only \\n and \\\\ are known)`);
        ++i;
    }
    return text;
}

function describe(list) {
    return list.length ? list.join(' ') : 'none';
}

// Parses the bytes of a texts file. Without a reference this reads the
// launcher's own German texts; with one (the German texts), every id must be
// one of the reference's and keep its placeholders in number, order and kind.
// Returns { language, languageId, texts: Map(id -> text) }; throws
// TextsFileError naming the line at fault.
export function parseTextsFile(bytes, file, reference = null) {
    const texts = new Map();
    const lineOf = new Map();
    let language = null;
    let languageLine = 0;
    let start = 0;
    for (let number = 1; start <= bytes.length; ++number) {
        let end = bytes.indexOf(0x0a, start);
        if (end < 0) end = bytes.length;
        const fail = (reason) => { throw new TextsFileError(file, number, reason); };
        let lineBytes = bytes.subarray(start, end);
        start = end + 1;
        if (lineBytes.length && lineBytes[lineBytes.length - 1] === 0x0d) lineBytes = lineBytes.subarray(0, -1);
        if (number === 1 && lineBytes[0] === 0xef && lineBytes[1] === 0xbb && lineBytes[2] === 0xbf) {
            lineBytes = lineBytes.subarray(3);
        }
        let line;
        try {
            line = strictUtf8.decode(lineBytes);
        } catch {
            const utf16 = number === 1 && ((lineBytes[0] === 0xff && lineBytes[1] === 0xfe) ||
                                           (lineBytes[0] === 0xfe && lineBytes[1] === 0xff));
            fail(utf16 ? 'UTF-16, not UTF-8' : 'not UTF-8');
        }
        if (line === '' || line.startsWith('#')) continue;
        if (controlCharacter.test(line)) fail('a control character (write a line feed as \\n)');
        const equals = line.indexOf('=');
        if (equals < 0) fail('no "=" between id and text');
        const id = line.slice(0, equals);
        const raw = line.slice(equals + 1);
        if (id === 'language') {
            if (language !== null) fail(`a second language (the first on line ${languageLine})`);
            const langId = languageId(raw);
            if (langId === null) fail(`unknown language "${raw}" (a language code such as fr, or a language id such as 0x0c0c)`);
            if (reference && (langId & 0x3ff) === 0x07) fail('German is the launcher\'s own language');
            language = { tag: raw, id: langId };
            languageLine = number;
            continue;
        }
        if (reference && !reference.has(id)) fail(`unknown id "${id}"`);
        if (texts.has(id)) fail(`"${id}" a second time (the first on line ${lineOf.get(id)})`);
        const text = unescape(raw, fail);
        if (text === '') fail(`empty text for "${id}" (leave the line out to keep the German text)`);
        const own = placeholders(text);
        if (own === null) fail('a percent sign stands only in %s or %d');
        if (reference) {
            const german = placeholders(reference.get(id));
            if (own.join() !== german.join()) {
                fail(`"${id}" has the placeholders ${describe(own)}, the German text ${describe(german)}`);
            }
            if (id.startsWith('dialog.') && text.includes('\n')) fail('a dialog\'s text has no line feed (it wraps by itself)');
        }
        texts.set(id, text);
        lineOf.set(id, number);
    }
    if (language === null) throw new TextsFileError(file, 0, 'no "language=" line');
    return { language: language.tag, languageId: language.id, texts };
}
