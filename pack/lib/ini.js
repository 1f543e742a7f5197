// Settings files in the launcher's INI format: how Windows reads their bytes,
// how the launcher reads their sections and keys, and how the tool writes them.

// The text of a settings file as the Windows INI functions read it: UTF-16 LE
// when it starts with the byte order mark FF FE, otherwise the ANSI code page
// (Windows-1252 on a German or English Windows). Also says what a vendor may
// not expect: a UTF-8 byte order mark or UTF-8 text, which Windows reads as
// ANSI characters.
export function decodeSettingsBytes(bytes) {
  if (bytes.length >= 2 && bytes[0] === 0xff && bytes[1] === 0xfe) {
    return { text: new TextDecoder('utf-16le').decode(bytes.subarray(2)), encoding: 'UTF-16 LE with byte order mark' };
  }
  const text = windows1252(bytes);
  if (bytes.length >= 3 && bytes[0] === 0xef && bytes[1] === 0xbb && bytes[2] === 0xbf) {
    return { text, encoding: 'ANSI', warning: 'starts with a UTF-8 byte order mark, which Windows reads as three ANSI characters in front of the first line' };
  }
  if (bytes.every((b) => b < 0x80)) return { text, encoding: 'ASCII (reads the same in every ANSI code page)' };
  if (isUtf8(bytes)) {
    return { text, encoding: 'ANSI', warning: 'holds UTF-8 text beyond ASCII, which Windows reads as ANSI (ä as Ã¤): save it as UTF-16 LE with byte order mark' };
  }
  return { text, encoding: 'ANSI (Windows-1252 assumed for its characters beyond ASCII)' };
}

// A description file: UTF-8 (with or without byte order mark) or UTF-16 LE
// with byte order mark.
export function decodeDescriptionBytes(bytes) {
  if (bytes.length >= 2 && bytes[0] === 0xff && bytes[1] === 0xfe) {
    return new TextDecoder('utf-16le').decode(bytes.subarray(2));
  }
  return new TextDecoder('utf-8', { ignoreBOM: false }).decode(bytes);
}

const cp1252High = '€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008dŽ\u008f\u0090‘’“”•–—˜™š›œ\u009džŸ';
function windows1252(bytes) {
  let text = '';
  for (const b of bytes) text += b >= 0x80 && b < 0xa0 ? cp1252High[b - 0x80] : String.fromCharCode(b);
  return text;
}

function isUtf8(bytes) {
  try {
    new TextDecoder('utf-8', { fatal: true }).decode(bytes);
    return true;
  } catch {
    return false;
  }
}

// A value as the launcher reads it: without surrounding blanks and one pair
// of enclosing double or single quotes.
export function settingValue(raw) {
  const value = raw.trim();
  if (value.length >= 2 && (value[0] === '"' || value[0] === "'") && value[value.length - 1] === value[0]) {
    return value.slice(1, -1);
  }
  return value;
}

// The sections of an INI text in their order, each with its entries in
// theirs, as written. Section and key names keep their spelling; lookups
// ignore letter case. Lines that are neither a section header, a key nor a
// comment are listed as `stray` with their line numbers.
export function parseIni(text) {
  const sections = [];
  const stray = [];
  let current = null;
  text.split(/\r\n|\n|\r/).forEach((line, index) => {
    const number = index + 1;
    const trimmed = line.trim();
    if (trimmed === '' || trimmed.startsWith(';')) return;
    if (trimmed.startsWith('[')) {
      const close = trimmed.indexOf(']');
      if (close > 0) {
        current = { name: trimmed.slice(1, close).trim(), line: number, entries: [] };
        sections.push(current);
        return;
      }
    }
    const equals = line.indexOf('=');
    if (current && equals > 0 && line.slice(0, equals).trim() !== '') {
      current.entries.push({ key: line.slice(0, equals).trim(), value: settingValue(line.slice(equals + 1)), raw: trimmed, line: number });
      return;
    }
    stray.push({ line: number, text: trimmed });
  });
  return { sections, stray };
}

// Lookups as the launcher makes them: of a section given twice only the
// first counts, of a key given twice in a section the first wins.
export class Settings {
  constructor(parsed) {
    this.sections = new Map();
    for (const section of parsed.sections) {
      const name = section.name.toLowerCase();
      if (!this.sections.has(name)) this.sections.set(name, section);
    }
  }

  section(name) {
    return this.sections.get(name.toLowerCase());
  }

  entry(section, key) {
    const found = this.section(section);
    return found && found.entries.find((entry) => entry.key.toLowerCase() === key.toLowerCase());
  }

  // The value, empty when the section or key is missing.
  get(section, key) {
    const found = this.entry(section, key);
    return found ? found.value : '';
  }
}

// A settings file's bytes: ASCII text as is, anything beyond ASCII as
// UTF-16 LE with byte order mark (which Windows reads as Unicode in any
// code page); lines end with CR LF.
export function encodeSettings(sections) {
  const text = sections.map(({ name, lines }) => [`[${name}]`, ...lines].join('\r\n')).join('\r\n') + '\r\n';
  if (/^[\x00-\x7f]*$/.test(text)) return Buffer.from(text, 'ascii');
  return Buffer.concat([Buffer.from([0xff, 0xfe]), Buffer.from(text, 'utf16le')]);
}
