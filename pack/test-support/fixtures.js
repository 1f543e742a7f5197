// What the tool's tests build on: scratch folders, descriptions, pictures,
// PE headers of a given processor, and the release's launchers.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { fileURLToPath } from 'node:url';
import { writePng } from '../lib/pictures.js';

export const packFolder = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');

export function scratch(t) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'tavo-pack-test-'));
  t.after(() => fs.rmSync(folder, { recursive: true, force: true }));
  return folder;
}

export function write(file, content) {
  fs.mkdirSync(path.dirname(file), { recursive: true });
  fs.writeFileSync(file, content);
  return file;
}

// A square (or not) PNG of one colour.
export function png(width, height = width, rgba = [0x20, 0x60, 0xc0, 0xff]) {
  const data = Buffer.alloc(width * height * 4);
  for (let i = 0; i < data.length; i += 4) data.set(rgba, i);
  return writePng({ width, height, data });
}

// The smallest bytes that read as a PE image of a processor.
export function peImage(machine) {
  const bytes = Buffer.alloc(0x200);
  bytes.write('MZ', 0, 'latin1');
  bytes.writeUInt32LE(0x80, 0x3c);
  bytes.writeUInt32LE(0x00004550, 0x80);
  bytes.writeUInt16LE(machine === 'x64' ? 0x8664 : 0x14c, 0x84);
  bytes.writeUInt16LE(machine === 'x64' ? 0x20b : 0x10b, 0x98);
  return bytes;
}

// A runtime folder of a processor, as the launcher recognises one.
export function runtimeFolder(folder, machine, vm = 'server') {
  write(path.join(folder, 'bin', 'java.dll'), '');
  write(path.join(folder, 'bin', vm, 'jvm.dll'), peImage(machine));
  return folder;
}

// Compiles Java sources ({ 'com/example/App.java': text }) into a jar.
export function javaJar(folder, jarFile, sources) {
  const src = path.join(folder, 'java-src');
  const classes = path.join(folder, 'java-classes');
  for (const [name, text] of Object.entries(sources)) write(path.join(src, name), text);
  const files = Object.keys(sources).map((name) => path.join(src, name));
  const javac = spawnSync('javac', ['-d', classes, ...files], { encoding: 'utf8' });
  if (javac.status !== 0) throw new Error(`javac failed: ${javac.stderr}${javac.error || ''}`);
  fs.mkdirSync(path.dirname(jarFile), { recursive: true });
  const jar = spawnSync('jar', ['cf', jarFile, '-C', classes, '.'], { encoding: 'utf8' });
  if (jar.status !== 0) throw new Error(`jar failed: ${jar.stderr}${jar.error || ''}`);
  fs.rmSync(classes, { recursive: true, force: true });
  return jarFile;
}

export const mainSource = (pkg, name, signature = 'public static void main(String[] args)') =>
  `package ${pkg};\npublic class ${name} { ${signature} {} }\n`;

// The release's launchers: the folders in TAVO_PACK_LAUNCHERS, else dist/.
export function launcherFolders() {
  const listed = process.env.TAVO_PACK_LAUNCHERS;
  const folders = listed ? listed.split(path.delimiter) : [path.join(packFolder, '..', 'dist')];
  for (const file of ['launcher.exe', 'launcherc.exe', 'launcher64.exe', 'launcher64c.exe']) {
    if (!folders.some((folder) => fs.existsSync(path.join(folder, file)))) {
      throw new Error(`${file} is in none of ${folders.join(', ')}: build the launchers (scripts/build) or set TAVO_PACK_LAUNCHERS`);
    }
  }
  return folders;
}

// A description: [Package] lines, then the launcher's sections.
export function description(packageLines, launcherText = '[Java Runtime Environment]\nMain Class=com.example.App\n') {
  return `[Package]\n${packageLines.join('\n')}\n${launcherText}`;
}

// A product built from a description in a scratch folder: an application
// jar with com.example.App and com.example.Instance (whose main is not
// static), a splash, both processors; [Package] lines given replace those
// of the same key.
export function buildProduct(t, build, packageLines = [], launcherText) {
  const base = scratch(t);
  javaJar(base, path.join(base, 'lib', 'app.jar'), {
    'com/example/App.java': mainSource('com.example', 'App'),
    'com/example/Instance.java': mainSource('com.example', 'Instance', 'public void main(String[] args)'),
  });
  write(path.join(base, 'splash.png'), png(40, 20));
  const keyOf = (line) => line.slice(0, line.indexOf('='));
  const defaults = ['Name=Tool', 'Version=2.3.4', 'Jars=lib/*.jar', 'Splash=splash.png']
    .filter((line) => !packageLines.some((given) => keyOf(given) === keyOf(line)));
  const file = write(path.join(base, 'tool.ini'), description([...defaults, ...packageLines], launcherText));
  const result = build(file, { out: path.join(base, 'out'), launcherFolders: launcherFolders() });
  return { base, file, folder: result.folder, archive: result.archive, result };
}
