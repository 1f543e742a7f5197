// The icon made from a PNG, and the splash pictures the launcher can show.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { describePicture, icoFrames, iconFromPng, readPng, scaleDown } from '../lib/pictures.js';
import { png } from '../test-support/fixtures.js';

test('scaling keeps a colour next to transparency, without a dark fringe', () => {
  // Opaque red left of x = 140, transparent black right of it.
  const size = 300;
  const data = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y++) for (let x = 0; x < 140; x++) data.set([0xff, 0, 0, 0xff], (y * size + x) * 4);
  const small = scaleDown({ width: size, height: size, data }, 16);
  const pixel = (x) => [...small.data.subarray((8 * 16 + x) * 4, (8 * 16 + x) * 4 + 4)];
  assert.deepEqual(pixel(0), [0xff, 0, 0, 0xff]);
  assert.deepEqual(pixel(15), [0, 0, 0, 0]);
  // The pixel across the edge (131.25 to 150) is partly covered, and keeps
  // the full red.
  const edge = pixel(7);
  assert.deepEqual(edge.slice(0, 3), [0xff, 0, 0]);
  assert.ok(edge[3] > 0 && edge[3] < 0xff, `alpha ${edge[3]}`);
});

test('scaling averages colours in linear light', () => {
  // A 2x2 of black and white pixels becomes the grey of half the light.
  const data = Buffer.from([0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255]);
  const grey = scaleDown({ width: 2, height: 2, data }, 1);
  assert.deepEqual([...grey.data], [188, 188, 188, 255]);
});

test('the icon of a PNG has 256 as PNG and 48, 32, 16 as bitmaps', () => {
  const ico = iconFromPng(readPng(png(512)));
  assert.deepEqual(icoFrames(ico).map((f) => f.width), [256, 48, 32, 16]);
  const offset = ico.readUInt32LE(6 + 12);
  assert.equal(ico.readUInt32BE(offset), 0x89504e47);
  assert.equal(readPng(ico.subarray(offset, offset + ico.readUInt32LE(6 + 8))).width, 256);
  const small = ico.readUInt32LE(6 + 16 + 12);
  assert.equal(ico.readUInt32LE(small), 40);
  assert.equal(ico.readInt32LE(small + 8), 96);
});

const bmp = Buffer.alloc(58);
bmp.write('BM', 0, 'latin1');
bmp.writeUInt32LE(58, 2);
bmp.writeUInt32LE(54, 10);
bmp.writeInt32LE(3, 18);
bmp.writeInt32LE(-2, 22);
const gif = Buffer.concat([Buffer.from('GIF89a', 'latin1'), Buffer.from([5, 0, 7, 0])]);
const jpeg = Buffer.from([0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 11, 8, 0, 20, 0, 30, 3, 0, 0, 0]);

for (const [name, bytes, expected] of [
  ['PNG', png(6, 4), { format: 'PNG', width: 6, height: 4, decoded: true }],
  ['BMP', bmp, { format: 'BMP', width: 3, height: 2 }],
  ['GIF', gif, { format: 'GIF', width: 5, height: 7 }],
  ['JPEG', jpeg, { format: 'JPEG', width: 30, height: 20 }],
]) {
  test(`splash picture: ${name}`, () => assert.deepEqual(describePicture(bytes), expected));
}

for (const [name, bytes, reason] of [
  ['text', Buffer.from('hello'), /is no picture/],
  ['a PNG cut short', png(6, 4).subarray(0, 40), /./],
  ['a JPEG without frame', Buffer.from([0xff, 0xd8, 0xff, 0xd9, 0, 2, 0, 0, 0, 0, 0]), /without a frame header/],
]) {
  test(`no splash picture: ${name}`, () => assert.throws(() => describePicture(bytes), reason));
}
