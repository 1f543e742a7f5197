// Zip archives: the product's archive, written with fflate, and jars read as
// Java reads them: from their end, so that a jar appended to an executable
// (and followed by its signature) reads as well.
import fs from 'node:fs';
import path from 'node:path';
import { inflateSync, zipSync } from 'fflate';

// The central directory of a zip (or of a file that ends with one, a
// signature after it allowed): Map of entry name to its reader, or null
// when there is none.
export function readZipDirectory(bytes) {
  const b = Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  let end = -1;
  for (let at = b.length - 22; at >= 0 && at >= b.length - 22 - 0xffff; at--) {
    if (b.readUInt32LE(at) === 0x06054b50 && at + 22 + b.readUInt16LE(at + 20) <= b.length) {
      const size = b.readUInt32LE(at + 12);
      if (size <= at) {
        end = at;
        break;
      }
    }
  }
  if (end < 0) return null;
  const count = b.readUInt16LE(end + 10);
  const size = b.readUInt32LE(end + 12);
  const start = end - size;
  // Where the archive starts in the file: whatever stands in front of it
  // shifts every offset alike.
  const shift = start - b.readUInt32LE(end + 16);
  const entries = new Map();
  for (let at = start, i = 0; i < count; i++) {
    if (at + 46 > end || b.readUInt32LE(at) !== 0x02014b50) return null;
    const method = b.readUInt16LE(at + 10);
    const compressed = b.readUInt32LE(at + 20);
    const nameLength = b.readUInt16LE(at + 28);
    const extraLength = b.readUInt16LE(at + 30);
    const commentLength = b.readUInt16LE(at + 32);
    const local = b.readUInt32LE(at + 42) + shift;
    const name = b.toString('utf8', at + 46, at + 46 + nameLength);
    entries.set(name, () => {
      if (local < 0 || local + 30 > b.length || b.readUInt32LE(local) !== 0x04034b50) throw new Error(`${name}: no local header`);
      const data = local + 30 + b.readUInt16LE(local + 26) + b.readUInt16LE(local + 28);
      const raw = b.subarray(data, data + compressed);
      if (method === 0) return raw;
      if (method === 8) return Buffer.from(inflateSync(raw));
      throw new Error(`${name}: compression method ${method}`);
    });
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

// Every file below a folder, as zip entries under root/ (folders end in /).
function collect(folder, root, into) {
  into[`${root}/`] = [new Uint8Array(0), {}];
  for (const name of fs.readdirSync(folder).sort()) {
    const full = path.join(folder, name);
    if (fs.statSync(full).isDirectory()) {
      collect(full, `${root}/${name}`, into);
    } else {
      into[`${root}/${name}`] = [fs.readFileSync(full), {}];
    }
  }
  return into;
}

// The zip of a folder, its entries under the folder's name. Files are
// dated by SOURCE_DATE_EPOCH when set, so that a rebuild is byte-identical.
export function zipFolder(folder, root) {
  const epoch = Number(process.env.SOURCE_DATE_EPOCH);
  const mtime = Number.isFinite(epoch) && process.env.SOURCE_DATE_EPOCH ? new Date(epoch * 1000) : new Date();
  return Buffer.from(zipSync(collect(folder, root, {}), { level: 9, mtime }));
}
