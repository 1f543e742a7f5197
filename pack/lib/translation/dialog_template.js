// Reads and writes an extended dialog template (DLGTEMPLATEEX and its
// DLGITEMTEMPLATEEX items), the form the launcher's dialogs are stored in.
// Writing what was read gives the same bytes.

const DS_SETFONT = 0x40;

// A name or ordinal field: 0x0000 for none, 0xFFFF and a number, or a string.
function readNameOrOrdinal(view, offset) {
    const first = view.getUint16(offset, true);
    if (first === 0x0000) return { value: null, end: offset + 2 };
    if (first === 0xffff) return { value: view.getUint16(offset + 2, true), end: offset + 4 };
    return readString(view, offset);
}

function readString(view, offset) {
    let text = '';
    for (;;) {
        if (offset + 2 > view.byteLength) throw new Error('dialog template: a text runs past its end');
        const unit = view.getUint16(offset, true);
        offset += 2;
        if (unit === 0) return { value: text, end: offset };
        text += String.fromCharCode(unit);
    }
}

const alignToDword = (offset) => (offset + 3) & ~3;

// The template as an object: the dialog's fields and its items, each item
// with its class and text as numbers (ordinals) or strings.
export function parseDialogTemplate(buffer) {
    const view = new DataView(buffer instanceof ArrayBuffer ? buffer : buffer.buffer, buffer.byteOffset ?? 0,
                              buffer.byteLength);
    if (view.byteLength < 26 || view.getUint16(0, true) !== 1 || view.getUint16(2, true) !== 0xffff) {
        throw new Error('dialog template: not an extended template');
    }
    const dialog = {
        helpId: view.getUint32(4, true),
        exStyle: view.getUint32(8, true),
        style: view.getUint32(12, true),
        x: view.getInt16(18, true),
        y: view.getInt16(20, true),
        cx: view.getInt16(22, true),
        cy: view.getInt16(24, true),
        items: [],
    };
    const count = view.getUint16(16, true);
    let field = readNameOrOrdinal(view, 26);
    dialog.menu = field.value;
    field = readNameOrOrdinal(view, field.end);
    dialog.windowClass = field.value;
    field = readString(view, field.end);
    dialog.title = field.value;
    let offset = field.end;
    if ((dialog.style & DS_SETFONT) !== 0) {
        dialog.font = {
            pointSize: view.getUint16(offset, true),
            weight: view.getUint16(offset + 2, true),
            italic: view.getUint8(offset + 4),
            charset: view.getUint8(offset + 5),
        };
        field = readString(view, offset + 6);
        dialog.font.typeface = field.value;
        offset = field.end;
    }
    for (let i = 0; i < count; ++i) {
        offset = alignToDword(offset);
        if (offset + 24 > view.byteLength) throw new Error('dialog template: an item runs past its end');
        const item = {
            helpId: view.getUint32(offset, true),
            exStyle: view.getUint32(offset + 4, true),
            style: view.getUint32(offset + 8, true),
            x: view.getInt16(offset + 12, true),
            y: view.getInt16(offset + 14, true),
            cx: view.getInt16(offset + 16, true),
            cy: view.getInt16(offset + 18, true),
            id: view.getInt32(offset + 20, true),
        };
        field = readNameOrOrdinal(view, offset + 24);
        item.windowClass = field.value;
        field = readNameOrOrdinal(view, field.end);
        item.title = field.value;
        const extraBytes = view.getUint16(field.end, true);
        const extraStart = field.end + 2;
        item.extra = new Uint8Array(view.buffer.slice(view.byteOffset + extraStart,
                                                      view.byteOffset + extraStart + extraBytes));
        offset = extraStart + extraBytes;
        dialog.items.push(item);
    }
    return dialog;
}

class TemplateWriter {
    constructor() {
        this.bytes = [];
    }
    u8(value) { this.bytes.push(value & 0xff); }
    u16(value) { this.u8(value); this.u8(value >>> 8); }
    u32(value) { this.u16(value); this.u16(value >>> 16); }
    string(text) {
        for (let i = 0; i < text.length; ++i) this.u16(text.charCodeAt(i));
        this.u16(0);
    }
    nameOrOrdinal(value) {
        if (value === null) this.u16(0);
        else if (typeof value === 'number') { this.u16(0xffff); this.u16(value); }
        else this.string(value);
    }
    align() { while (this.bytes.length % 4) this.u8(0); }
}

// The bytes of a template as parseDialogTemplate reads it.
export function writeDialogTemplate(dialog) {
    const out = new TemplateWriter();
    out.u16(1);
    out.u16(0xffff);
    out.u32(dialog.helpId);
    out.u32(dialog.exStyle);
    out.u32(dialog.style);
    out.u16(dialog.items.length);
    for (const value of [dialog.x, dialog.y, dialog.cx, dialog.cy]) out.u16(value);
    out.nameOrOrdinal(dialog.menu);
    out.nameOrOrdinal(dialog.windowClass);
    out.string(dialog.title);
    if ((dialog.style & DS_SETFONT) !== 0) {
        out.u16(dialog.font.pointSize);
        out.u16(dialog.font.weight);
        out.u8(dialog.font.italic);
        out.u8(dialog.font.charset);
        out.string(dialog.font.typeface);
    }
    for (const item of dialog.items) {
        out.align();
        out.u32(item.helpId);
        out.u32(item.exStyle);
        out.u32(item.style);
        for (const value of [item.x, item.y, item.cx, item.cy]) out.u16(value);
        out.u32(item.id);
        out.nameOrOrdinal(item.windowClass);
        out.nameOrOrdinal(item.title);
        out.u16(item.extra.length);
        for (const byte of item.extra) out.u8(byte);
    }
    return new Uint8Array(out.bytes).buffer;
}
