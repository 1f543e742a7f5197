// Puts translated texts into a dialog template and makes room where a text
// needs more than its control has, by the rules the launcher itself follows
// when it fits a text at run time: controls past the grown edge move by as
// much, the controls that span the grown one (a group box) and the dialog
// grow with it; controls right-aligned with a grown one stay so. Controls, ids, styles and order stay as they are.

import { textWidth, wrappedLines } from './text_width.js';

const BUTTON = 0x0080;
const STATIC = 0x0082;
const BS_TYPEMASK = 0x000f;
const BS_PUSHBUTTON = 0x0000;
const BS_DEFPUSHBUTTON = 0x0001;
const BS_GROUPBOX = 0x0007;
const SS_TYPEMASK = 0x001f;
const SS_LEFT = 0x0000;
const SS_CENTER = 0x0001;
const SS_RIGHT = 0x0002;
const SS_LEFTNOWORDWRAP = 0x000c;

// One line of the 8-point dialog font, in dialog units (13 pixels at 96 DPI).
const lineHeight = 8;
// Room a push button's frame and focus rectangle take beside its text, and
// a group box's frame and gaps beside its title.
const buttonPadding = 8;
const groupPadding = 12;
// Controls of a row at most this far apart (dialog units) move together.
const rowGap = 8;

// Moves what lies at or past the item's right edge by the growth, and what
// ends at that edge (buttons right-aligned with a group box), with the
// controls that stand close left of a moved one in its row; widens what spans
// the item from left to right.
function widen(dialog, item, growth) {
    const edge = item.x + item.cx;
    const moved = new Set();
    const rest = [];
    for (const other of dialog.items) {
        if (other === item) continue;
        if (other.x >= edge) moved.add(other);
        else if (other.x <= item.x && other.x + other.cx >= edge) other.cx += growth;
        else if (other.x + other.cx === edge) moved.add(other);
        else rest.push(other);
    }
    const sameRow = (a, b) => a.y < b.y + b.cy && b.y < a.y + a.cy;
    const closeLeftOf = (a, b) => a.x + a.cx <= b.x && b.x - (a.x + a.cx) <= rowGap;
    for (let joined = true; joined;) {
        joined = false;
        for (const other of rest) {
            if (moved.has(other) || ![...moved].some((m) => sameRow(other, m) && closeLeftOf(other, m))) continue;
            moved.add(other);
            joined = true;
        }
    }
    for (const other of moved) other.x += growth;
    item.cx += growth;
    dialog.cx += growth;
}

// The same downwards.
function heighten(dialog, item, growth) {
    const edge = item.y + item.cy;
    for (const other of dialog.items) {
        if (other === item) continue;
        if (other.y >= edge) other.y += growth;
        else if (other.y <= item.y && other.y + other.cy >= edge) other.cy += growth;
    }
    item.cy += growth;
    dialog.cy += growth;
}

// How much wider and taller (dialog units) the item must be for its text.
export function neededGrowth(item) {
    const text = item.title;
    if (typeof text !== 'string' || text === '') return { width: 0, height: 0 };
    const wider = (needed) => ({ width: Math.max(0, needed - item.cx), height: 0 });
    if (item.windowClass === BUTTON) {
        const kind = item.style & BS_TYPEMASK;
        if (kind === BS_PUSHBUTTON || kind === BS_DEFPUSHBUTTON) return wider(textWidth(text) + buttonPadding);
        if (kind === BS_GROUPBOX) return wider(textWidth(text) + groupPadding);
    }
    if (item.windowClass === STATIC) {
        const kind = item.style & SS_TYPEMASK;
        if (kind === SS_LEFTNOWORDWRAP) return wider(textWidth(text));
        if (kind === SS_LEFT || kind === SS_CENTER || kind === SS_RIGHT) {
            // A control one line high keeps its text on one line.
            if (item.cy < 2 * lineHeight) return wider(textWidth(text));
            const needed = wrappedLines(text, item.cx) * lineHeight;
            return { width: 0, height: Math.max(0, needed - item.cy) };
        }
    }
    return { width: 0, height: 0 };
}

// The item a dialog text names: "caption" the dialog itself, a number the
// control with that id, any other name the control without id whose German
// text it is.
function namedItem(dialog, name, germanText) {
    if (/^[0-9]+$/.test(name)) return dialog.items.find((item) => item.id === Number(name));
    return dialog.items.find((item) => item.id === -1 && item.title === germanText);
}

// Replaces the German texts of the parsed template (dialog number) with the
// translated ones (texts: id -> text, ids "dialog.<number>.<name>"), growing
// the template where a text needs it. germanTexts holds the German text of
// every id; a template whose texts differ from them is refused, as it is not
// the launcher's.
export function translateDialog(dialog, number, texts, germanTexts) {
    const prefix = `dialog.${number}.`;
    const targets = [];
    for (const [id, germanText] of germanTexts) {
        if (!id.startsWith(prefix)) continue;
        const name = id.slice(prefix.length);
        const target = name === 'caption' ? dialog : namedItem(dialog, name, germanText);
        if (!target || target.title !== germanText) {
            throw new Error(`dialog ${number} of the executable does not hold the German text of ${id}`);
        }
        targets.push({ target, text: texts.get(id) });
    }
    // Every control is found by its German text before any text changes.
    for (const { target, text } of targets) {
        if (text === undefined) continue;
        target.title = text;
        if (target === dialog) continue;
        const growth = neededGrowth(target);
        if (growth.width > 0) widen(dialog, target, growth.width);
        if (growth.height > 0) heighten(dialog, target, growth.height);
    }
    return dialog;
}
