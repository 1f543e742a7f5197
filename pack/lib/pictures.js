// Pictures: the icon made from a PNG, and whether a splash picture decodes.
import pngjs from 'pngjs';

const { PNG } = pngjs;

// { width, height, data: RGBA bytes } of a PNG; throws on anything else.
export function readPng(bytes) {
  const png = PNG.sync.read(Buffer.from(bytes));
  return { width: png.width, height: png.height, data: png.data };
}

export function writePng(picture) {
  const png = new PNG({ width: picture.width, height: picture.height });
  picture.data.copy ? picture.data.copy(png.data) : png.data.set(picture.data);
  return PNG.sync.write(png, { colorType: 6 });
}

// sRGB component (0..255) to linear light and back.
const toLinear = new Float64Array(256).map((_, v) => {
  const c = v / 255;
  return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
});
function toSrgb(linear) {
  const c = linear <= 0.0031308 ? linear * 12.92 : 1.055 * linear ** (1 / 2.4) - 0.055;
  return Math.max(0, Math.min(255, Math.round(c * 255)));
}

// The picture scaled down to size x size by area averaging: each target
// pixel is the mean of the source area it covers (partly covered source
// pixels by their share), in linear light with premultiplied alpha, so that
// edges neither darken nor pick up the colour of transparent pixels.
export function scaleDown(picture, size) {
  const { width, height, data } = picture;
  const out = Buffer.alloc(size * size * 4);
  const sx = width / size;
  const sy = height / size;
  for (let ty = 0; ty < size; ty++) {
    const y0 = ty * sy;
    const y1 = y0 + sy;
    for (let tx = 0; tx < size; tx++) {
      const x0 = tx * sx;
      const x1 = x0 + sx;
      let r = 0, g = 0, b = 0, a = 0, area = 0;
      for (let y = Math.floor(y0); y < Math.ceil(y1); y++) {
        const wy = Math.min(y + 1, y1) - Math.max(y, y0);
        for (let x = Math.floor(x0); x < Math.ceil(x1); x++) {
          const w = wy * (Math.min(x + 1, x1) - Math.max(x, x0));
          const i = (y * width + x) * 4;
          const alpha = (data[i + 3] / 255) * w;
          r += toLinear[data[i]] * alpha;
          g += toLinear[data[i + 1]] * alpha;
          b += toLinear[data[i + 2]] * alpha;
          a += alpha;
          area += w;
        }
      }
      const o = (ty * size + tx) * 4;
      if (a > 0) {
        out[o] = toSrgb(r / a);
        out[o + 1] = toSrgb(g / a);
        out[o + 2] = toSrgb(b / a);
      }
      out[o + 3] = Math.round((a / area) * 255);
    }
  }
  return { width: size, height: size, data: out };
}

// An icon frame in the classic form: BITMAPINFOHEADER, 32-bit BGRA rows
// bottom up, and the AND mask (set where the pixel is fully transparent).
function bitmapFrame(picture) {
  const { width, height, data } = picture;
  const maskRow = Math.ceil(width / 32) * 4;
  const header = Buffer.alloc(40);
  header.writeUInt32LE(40, 0);
  header.writeInt32LE(width, 4);
  header.writeInt32LE(height * 2, 8);
  header.writeUInt16LE(1, 12);
  header.writeUInt16LE(32, 14);
  header.writeUInt32LE(width * height * 4 + maskRow * height, 20);
  const pixels = Buffer.alloc(width * height * 4);
  const mask = Buffer.alloc(maskRow * height);
  for (let y = 0; y < height; y++) {
    const row = height - 1 - y;
    for (let x = 0; x < width; x++) {
      const i = (y * width + x) * 4;
      const o = (row * width + x) * 4;
      pixels[o] = data[i + 2];
      pixels[o + 1] = data[i + 1];
      pixels[o + 2] = data[i];
      pixels[o + 3] = data[i + 3];
      if (data[i + 3] === 0) mask[row * maskRow + (x >> 3)] |= 0x80 >> (x & 7);
    }
  }
  return Buffer.concat([header, pixels, mask]);
}

export const ICON_SIZES = [256, 48, 32, 16];

// The .ico file of a square PNG of at least 256 pixels: 256 as PNG, the
// smaller sizes as bitmaps, all scaled from the picture itself.
export function iconFromPng(picture) {
  const frames = ICON_SIZES.map((size) => {
    const scaled = picture.width === size ? picture : scaleDown(picture, size);
    return { size, bytes: size === 256 ? writePng(scaled) : bitmapFrame(scaled) };
  });
  const directory = Buffer.alloc(6 + 16 * frames.length);
  directory.writeUInt16LE(1, 2);
  directory.writeUInt16LE(frames.length, 4);
  let offset = directory.length;
  frames.forEach(({ size, bytes }, index) => {
    const at = 6 + 16 * index;
    directory[at] = size === 256 ? 0 : size;
    directory[at + 1] = size === 256 ? 0 : size;
    directory.writeUInt16LE(1, at + 4);
    directory.writeUInt16LE(32, at + 6);
    directory.writeUInt32LE(bytes.length, at + 8);
    directory.writeUInt32LE(offset, at + 12);
    offset += bytes.length;
  });
  return Buffer.concat([directory, ...frames.map((frame) => frame.bytes)]);
}

// The frames an .ico file lists ({ width, height }); throws when it is none.
export function icoFrames(bytes) {
  if (bytes.length < 6 || bytes.readUInt16LE(0) !== 0 || bytes.readUInt16LE(2) !== 1 || bytes.readUInt16LE(4) === 0) {
    throw new Error('is no icon file');
  }
  const frames = [];
  for (let i = 0; i < bytes.readUInt16LE(4); i++) {
    const at = 6 + 16 * i;
    if (at + 16 > bytes.length) throw new Error('is cut short');
    const size = bytes.readUInt32LE(at + 8);
    const offset = bytes.readUInt32LE(at + 12);
    if (offset + size > bytes.length) throw new Error('is cut short');
    frames.push({ width: bytes[at] || 256, height: bytes[at + 1] || 256 });
  }
  return frames;
}

// What a picture is and its size, for the splash: a PNG is decoded whole;
// BMP, GIF and JPEG (which GDI+ shows as well) are read as far as their
// headers. Throws with the reason when it cannot be shown.
export function describePicture(bytes) {
  const b = Buffer.from(bytes);
  if (b.length >= 8 && b.readUInt32BE(0) === 0x89504e47) {
    const png = readPng(b);
    return { format: 'PNG', width: png.width, height: png.height, decoded: true };
  }
  if (b.length >= 26 && b.toString('latin1', 0, 2) === 'BM') {
    if (b.readUInt32LE(2) > b.length || b.readUInt32LE(10) >= b.length) throw new Error('is a BMP file cut short');
    return { format: 'BMP', width: b.readInt32LE(18), height: Math.abs(b.readInt32LE(22)) };
  }
  if (b.length >= 10 && /^GIF8[79]a$/.test(b.toString('latin1', 0, 6))) {
    return { format: 'GIF', width: b.readUInt16LE(6), height: b.readUInt16LE(8) };
  }
  if (b.length >= 4 && b[0] === 0xff && b[1] === 0xd8) {
    for (let at = 2; at + 9 < b.length;) {
      if (b[at] !== 0xff) break;
      const marker = b[at + 1];
      const length = b.readUInt16BE(at + 2);
      if (marker >= 0xc0 && marker <= 0xcf && marker !== 0xc4 && marker !== 0xc8 && marker !== 0xcc) {
        return { format: 'JPEG', width: b.readUInt16BE(at + 7), height: b.readUInt16BE(at + 5) };
      }
      at += 2 + length;
    }
    throw new Error('is a JPEG file without a frame header');
  }
  throw new Error('is no picture the launcher shows (PNG, BMP, GIF or JPEG)');
}
