// How wide a text of the dialogs' font ("MS Shell Dlg", 8 point) is, in
// dialog units, estimated without a screen: from the advance widths of its
// characters, measured once with GDI at 96 DPI from the font Wine uses for
// "MS Shell Dlg" (DejaVu Sans), whose horizontal dialog unit is 7 / 4
// pixels. Windows' Tahoma and Microsoft Sans Serif are narrower in proportion
// to their own dialog unit, so the estimate errs on the wide side; the
// dialog tests measure the result with GDI at 96 and 144 DPI.

const baseUnitPixels = 7;

// Advance widths in pixels, from the first code point of each run on.
const widthRuns = [
    [0x20, [
        4, 4, 5, 9, 7, 10, 9, 3, 4, 4, 6, 9, 4, 4, 4, 4, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 4, 4, 9, 9, 9, 6,
        11, 8, 8, 8, 8, 7, 6, 9, 8, 3, 3, 7, 6, 9, 8, 9, 7, 9, 8, 7, 7, 8, 8, 11, 8, 7, 8, 4, 4, 4, 9, 6,
        6, 7, 7, 6, 7, 7, 4, 7, 7, 3, 3, 6, 3, 11, 7, 7, 7, 7, 5, 6, 4, 7, 7, 9, 7, 7, 6, 7, 4, 7, 9]],
    [0xa0, [
        4, 4, 7, 7, 7, 7, 4, 6, 6, 11, 5, 7, 9, 4, 11, 6, 6, 9, 4, 4, 6, 7, 7, 4, 6, 4, 5, 7, 11, 11, 11, 6,
        8, 8, 8, 8, 8, 8, 11, 8, 7, 7, 7, 7, 3, 3, 3, 3, 9, 8, 9, 9, 9, 9, 9, 9, 9, 8, 8, 8, 8, 7, 7, 7,
        7, 7, 7, 7, 7, 7, 11, 6, 7, 7, 7, 7, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7, 7, 9, 7, 7, 7, 7, 7, 7, 7, 7,
        8, 7, 8, 7, 8, 7, 8, 6, 8, 6, 8, 6, 8, 6, 8, 7, 9, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 9, 7, 9, 7,
        9, 7, 9, 7, 8, 7, 10, 8, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 6, 6, 3, 3, 7, 6, 6, 6, 3, 6, 3, 6, 4, 6,
        4, 6, 3, 8, 7, 8, 7, 8, 7, 9, 8, 7, 9, 7, 9, 7, 9, 7, 12, 11, 8, 5, 8, 5, 8, 5, 7, 6, 7, 6, 7, 6,
        7, 6, 7, 4, 7, 4, 7, 4, 8, 7, 8, 7, 8, 7, 8, 7, 8, 7, 8, 7, 11, 9, 7, 7, 7, 8, 6, 8, 6, 8, 6, 4]],
    // Greek and Cyrillic.
    [0x370, [
        7, 6, 9, 7, 3, 3, 8, 7, 7, 7, 6, 6, 6, 6, 4, 3, 7, 7, 7, 7, 6, 6, 8, 4, 8, 10, 4, 7, 9, 7, 9, 9,
        4, 8, 8, 6, 8, 7, 8, 8, 9, 3, 7, 8, 9, 8, 7, 9, 8, 7, 7, 7, 7, 7, 9, 8, 9, 8, 3, 7, 7, 6, 7, 4,
        6, 7, 7, 7, 7, 6, 6, 7, 7, 4, 6, 7, 7, 6, 6, 7, 7, 7, 6, 7, 7, 6, 7, 6, 7, 9, 4, 6, 7, 6, 9, 7,
        7, 7, 8, 9, 8, 7, 9, 7, 9, 7, 7, 6, 6, 5, 7, 7, 10, 7, 10, 9, 8, 7, 9, 7, 8, 7, 8, 7, 8, 7, 7, 6,
        7, 7, 6, 3, 9, 7, 7, 7, 7, 8, 9, 7, 7, 8, 8, 8,
        7, 7, 9, 7, 8, 7, 3, 3, 3, 12, 12, 9, 8, 8, 7, 8, 8, 8, 8, 7, 9, 7, 12, 7, 8, 8, 8, 8, 9, 8, 9, 8,
        7, 8, 7, 7, 9, 8, 9, 8, 12, 12, 9, 10, 8, 8, 12, 8, 7, 7, 6, 6, 8, 7, 10, 6, 7, 7, 7, 7, 8, 7, 7, 7,
        7, 6, 6, 7, 9, 7, 7, 7, 10, 10, 8, 9, 6, 6, 9, 7, 7, 7, 7, 6, 6, 6, 3, 3, 3, 10, 10, 7, 7, 7, 7, 7,
        10, 9, 8, 7, 10, 8, 10, 9, 13, 11, 9, 7, 11, 9, 7, 6, 9, 10, 9, 7, 9, 7, 9, 7, 11, 10, 10, 8, 13, 11, 10, 9,
        8, 6, 6, 0, 0, 0, 0, 0, 5, 5, 9, 7, 8, 6, 7, 7, 7, 6, 7, 7, 7, 6, 12, 10, 7, 6, 8, 7, 8, 7, 8, 7,
        9, 9, 8, 7, 11, 10, 12, 10, 10, 8, 8, 6, 7, 6, 7, 7, 7, 7, 8, 7, 10, 9, 8, 7, 8, 7, 8, 7, 10, 8, 10, 8,
        3, 12, 10, 7, 7, 9, 7, 8, 7, 9, 7, 8, 7, 10, 9, 3, 8, 7, 8, 7, 11, 11, 7, 7, 9, 7, 9, 7, 12, 10, 7, 6,
        7, 6, 8, 7, 8, 7, 9, 7, 9, 7, 9, 7, 8, 6, 7, 7, 7, 7, 7, 7, 8, 7, 7, 6, 10, 9, 7, 7, 8, 7, 8, 7,
        8, 6, 11, 10, 11, 10, 7, 6, 12, 11, 12, 11, 9, 7, 9, 8, 7, 6, 8, 7, 13, 11, 10, 10, 11, 11, 9, 7, 11, 9, 8, 7,
        12, 10, 12, 10, 9, 8, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7]],
];

// A character outside the runs (CJK among them) is taken as wide as the
// font is high, wider than any of the measured ones.
const otherWidth = 13;

const widths = new Map();
for (const [first, run] of widthRuns) run.forEach((width, i) => widths.set(first + i, width));

// The width of one line of text in pixels at 96 DPI.
function linePixels(text) {
    let pixels = 0;
    for (const character of text) pixels += widths.get(character.codePointAt(0)) ?? otherWidth;
    return pixels;
}

// A tenth more than measured, for rendering that differs from the
// measurement (hinting, another DPI).
const toDialogUnits = (pixels) => Math.ceil((pixels * 4 * 1.1) / baseUnitPixels);

// The text as a control shows it: "&" marks the next character as the
// mnemonic and is not drawn; "&&" shows one "&".
export function shownText(text) {
    return text.replace(/&(.)/gsu, '$1');
}

// Width of the text on one line, in dialog units.
export function textWidth(text) {
    return toDialogUnits(linePixels(shownText(text)));
}

// Lines the text takes when wrapped at a width in dialog units, breaking
// at spaces; a word longer than a line takes as many lines as it fills.
export function wrappedLines(text, width) {
    const linesOf = (line) => Math.max(1, Math.ceil(toDialogUnits(linePixels(line)) / width));
    let lines = 0;
    for (const paragraph of shownText(text).split('\n')) {
        let line = null;
        for (const word of paragraph.split(' ')) {
            if (line === null) {
                line = word;
                continue;
            }
            const candidate = `${line} ${word}`;
            if (toDialogUnits(linePixels(candidate)) <= width) {
                line = candidate;
                continue;
            }
            lines += linesOf(line);
            line = word;
        }
        lines += linesOf(line);
    }
    return lines;
}
