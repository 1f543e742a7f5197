// The check of a product folder: what the launcher will read and find there
// on Windows, seen from any machine. One finding a line, each an "ok", a
// "warning" (something that works differently than a vendor may expect, or
// that only the target machine can tell) or an "error" (a start that fails).
import fs from 'node:fs';
import path from 'node:path';
import { readResources, readVersion } from './brand.js';
import { mainMethodFault } from './classfile.js';
import { decodeSettingsBytes, parseIni, Settings } from './ini.js';
import { APPLICATION, CLASS_PATH, DISPLAY, RUNTIME } from './keys.js';
import { EXECUTABLE_FOLDER_VARIABLE } from './layout.js';
import { findFiles, findIgnoringCase, hasWildcard, resolveInFolder } from './paths.js';
import { readPeHeaders } from './pe.js';
import { describePicture } from './pictures.js';
import { findLocalRuntime, inspectRuntime } from './runtime.js';
import { readZipDirectory } from './zip.js';

const RT_STRING = 6;

class Findings {
  constructor() {
    this.lines = [];
    this.seen = new Set();
  }
  add(level, text) {
    const line = `${level}: ${text}`;
    if (this.seen.has(line)) return;
    this.seen.add(line);
    this.lines.push({ level, text, line });
  }
  ok(text) { this.add('ok', text); }
  warning(text) { this.add('warning', text); }
  error(text) { this.add('error', text); }
  get errors() { return this.lines.filter((finding) => finding.level === 'error').length; }
}

const stemOf = (file) => file.replace(/\.[^.\\/]*$/, '');
const isYes = (value) => value.toLowerCase() === 'yes';
const isAnchored = (entry) => /^[A-Za-z]:/.test(entry) || /^[\\/]{2}/.test(entry);

// A value as the launcher's layered reader gives it: the plain section's,
// else the "+" section's appended to the (empty) built-in value after a blank.
function layered(settings, section, key) {
  if (settings.entry(section, key)) return settings.get(section, key);
  const extra = settings.entry(`${section}+`, key);
  return extra ? ` ${extra.value}` : '';
}

// %TAVO_EXE_DIR% (any letter case) stands for the folder; other references
// stay, to be reported.
function withExecutableFolder(value) {
  return value.replace(new RegExp(`%${EXECUTABLE_FOLDER_VARIABLE}%`, 'gi'), '\u0000');
}
const otherReference = (value) => (value.match(/%[^%\s]+%/) || [null])[0];

// The settings file of an executable, read once for all its checks.
function readSettings(folder, iniName, findings) {
  const found = findIgnoringCase(folder, iniName);
  if (!found) return null;
  const bytes = fs.readFileSync(path.join(folder, found));
  const decoded = decodeSettingsBytes(bytes);
  if (decoded.warning) {
    findings.warning(`${found}: read as ${decoded.encoding}; it ${decoded.warning}`);
  } else {
    findings.ok(`${found}: read as ${decoded.encoding}`);
  }
  return { name: found, settings: new Settings(parseIni(decoded.text)) };
}

// The class path elements the launcher hands the VM, each { label, jar | folder }.
function resolveClassPath(folder, exe, ini, findings) {
  const { settings, name } = ini;
  const elements = [];
  let unchecked = false;
  const where = `${name}: [${CLASS_PATH}] Class Path`;
  const value = layered(settings, CLASS_PATH, 'Class Path');
  for (const written of value.split(';')) {
    if (written === '') continue;
    const entry = withExecutableFolder(written);
    const reference = otherReference(entry);
    if (reference) {
      findings.warning(`${where}: "${written}" refers to ${reference}, known only on the target machine; not checked`);
      unchecked = true;
      continue;
    }
    let relative;
    if (entry.startsWith('\u0000')) {
      relative = entry.slice(1);
    } else if (isAnchored(entry)) {
      findings.warning(`${where}: "${written}" names a place on the target machine; not checked`);
      unchecked = true;
      continue;
    } else if (/^\.?[\\/]/.test(entry)) {
      relative = entry;
    } else {
      findings.error(`${where}: "${written}" is joined to the folder with nothing in between (it names <folder>${written} beside the product folder); start it with \\`);
      continue;
    }
    const matches = findFiles(folder, relative);
    if (matches.length === 0) {
      if (hasWildcard(relative)) {
        findings.warning(`${where}: "${written}" matches no file; the launcher drops it`);
      } else {
        findings.error(`${where}: "${written}" is missing (the launcher drops it)`);
      }
      continue;
    }
    for (const match of matches) {
      const label = `\\${path.relative(folder, match).split(path.sep).join('\\')}`;
      if (fs.statSync(match).isDirectory()) {
        elements.push({ label, folder: match });
      } else {
        elements.push({ label, jar: match });
      }
    }
  }
  if (isYes(settings.get(APPLICATION, 'Embedded Jar'))) {
    elements.unshift({ label: exe.file, jar: path.join(folder, exe.file) });
  }
  return { elements, unchecked };
}

function checkMainClass(folder, exe, ini, findings) {
  const { settings, name } = ini;
  const mainClass = layered(settings, RUNTIME, 'Main Class');
  const where = `${name}: [${RUNTIME}] Main Class`;
  if (mainClass === '') {
    findings.error(`${where}: missing; the launcher shows "Main class in der INI-Datei nicht spezifiziert."`);
    return;
  }
  const { elements, unchecked } = resolveClassPath(folder, exe, ini, findings);
  if (elements.length === 0 && !unchecked) {
    findings.error(`${name}: [${CLASS_PATH}] Class Path: resolves to nothing; the launcher stops with message 209`);
    return;
  }
  const classFile = `${mainClass.replace(/\./g, '/')}.class`;
  for (const element of elements) {
    let bytes = null;
    if (element.jar) {
      const directory = readZipDirectory(fs.readFileSync(element.jar));
      if (!directory) {
        findings.error(`${element.jar === path.join(folder, exe.file) ? `${exe.file}: Embedded Jar=Yes, but no jar is appended to it` : `${name}: class path entry ${element.label} is no jar`}`);
        continue;
      }
      if (directory.has(classFile)) bytes = directory.get(classFile)();
    } else {
      const file = resolveInFolder(element.folder, classFile.replace(/\//g, '\\'));
      if (file) bytes = fs.readFileSync(file);
    }
    if (!bytes) continue;
    let fault;
    try {
      fault = mainMethodFault(bytes);
    } catch (error) {
      fault = error.message;
    }
    if (fault) {
      findings.error(`${where} ${mainClass}: ${classFile} in ${element.label} ${fault}`);
    } else {
      findings.ok(`${where} ${mainClass}: in ${element.label}, with public static void main(String[])`);
    }
    return;
  }
  const listed = elements.map((element) => element.label).join(';') || 'nothing';
  const text = `${where} ${mainClass}: ${classFile} is in none of ${listed}`;
  if (unchecked) {
    findings.warning(`${text} (entries of the target machine not checked)`);
  } else {
    findings.error(text);
  }
}

// The pair as the launcher finds it: { name, file, headers } or null when
// none is set, with findings about it.
function checkPair(folder, exe, ini, findings) {
  const written = ini.settings.get(APPLICATION, 'Pair Product');
  if (written === '') return null;
  const where = `${ini.name}: [${APPLICATION}] Pair Product`;
  if (isAnchored(written) || /^[\\/]/.test(written)) {
    findings.warning(`${where}: "${written}" names a place on the target machine; not checked`);
    return null;
  }
  let file = resolveInFolder(folder, written);
  if (!file && !/\.[^\\/]*$/.test(written)) file = resolveInFolder(folder, written + path.extname(exe.file));
  if (!file) {
    findings.error(`${where}: "${written}" is missing beside ${exe.file}`);
    return null;
  }
  const name = path.relative(folder, file).split(path.sep).join('\\');
  const headers = readPeHeaders(fs.readFileSync(file));
  if (!headers || headers.machine !== 'x64') {
    findings.error(`${where}: ${name} is ${headers ? `an ${headers.machine} image` : 'no Windows program'}; only an x86-64 image is handed a start`);
    return null;
  }
  if (headers.subsystem !== exe.headers.subsystem) {
    findings.warning(`${where}: ${exe.file} (${exe.headers.subsystem}) starts ${name} (${headers.subsystem}), a launcher of the other kind`);
  }
  const pairIni = `${stemOf(name)}.ini`;
  if (!resolveInFolder(folder, pairIni)) {
    findings.error(`${where}: ${name} has no settings file ${pairIni}`);
  } else {
    findings.ok(`${exe.file}: hands 64-bit runtimes to its pair ${name} (with ${pairIni})`);
  }
  return { name, file, headers };
}

function checkRuntime(folder, exe, ini, pair, pairOf, findings) {
  const jrePath = ini.settings.get(RUNTIME, 'JRE Path');
  if (jrePath !== '') findings.warning(`${ini.name}: [${RUNTIME}] JRE Path: "${jrePath}" is a folder of the target machine; not checked`);
  const home = findLocalRuntime(folder);
  if (!home) {
    if (jrePath === '') findings.ok(`${exe.file}: no bundled runtime; the launcher looks for an installed one`);
    return;
  }
  const label = home === folder ? 'the product folder' : 'jre\\';
  const runtime = inspectRuntime(home, ini.settings.get(RUNTIME, 'JVM Type'));
  if (runtime.fault) {
    findings.error(`${label}: bundled runtime ${runtime.fault}`);
    return;
  }
  const library = `${home === folder ? '' : 'jre\\'}${runtime.libraryRelative}`;
  if (runtime.machine === exe.headers.machine) {
    findings.ok(`${exe.file}: hosts the bundled ${runtime.machine} runtime (${library})`);
  } else if (runtime.machine === 'x64' && exe.headers.machine === 'x86' && pair) {
    findings.ok(`${exe.file}: the bundled x64 runtime (${library}) goes to its pair ${pair.name}`);
  } else if (runtime.machine === 'x64' && exe.headers.machine === 'x86') {
    findings.error(`${exe.file}: the bundled runtime is 64-bit (${library}), and this x86 launcher has no x64 pair to hand it to; it shows "Konnte Java VM Bibliothek ... nicht laden" (error 193)`);
  } else if (pairOf) {
    findings.warning(`${exe.file}: is the pair of ${pairOf} for 64-bit runtimes; started by itself it cannot load the bundled ${runtime.machine} runtime (${library})`);
  } else {
    findings.error(`${exe.file}: the bundled runtime is ${runtime.machine} (${library}); this ${exe.headers.machine} launcher cannot load it`);
  }
}

function checkSplash(folder, ini, findings) {
  const written = ini.settings.get(DISPLAY, 'Splash Screen');
  if (written === '') return;
  const where = `${ini.name}: [${DISPLAY}] Splash Screen`;
  const value = withExecutableFolder(written);
  let relative;
  if (value.startsWith('\u0000')) {
    relative = value.slice(1);
  } else if (otherReference(value) || isAnchored(value) || /^[\\/]/.test(value)) {
    findings.warning(`${where}: "${written}" is used as written on the target machine; not checked`);
    return;
  } else {
    findings.warning(`${where}: "${written}" is taken against the current directory, so a start from a shortcut with another folder shows no splash; write %${EXECUTABLE_FOLDER_VARIABLE}%\\${written}`);
    relative = value;
  }
  const file = resolveInFolder(folder, relative);
  if (!file) {
    findings.error(`${where}: "${written}" is missing; no splash shows`);
    return;
  }
  try {
    const picture = describePicture(fs.readFileSync(file));
    findings.ok(`${where}: ${picture.format} picture of ${picture.width}x${picture.height} pixels${picture.decoded ? ', decodes' : ''}`);
  } catch (error) {
    findings.error(`${where}: "${written}" ${error.message}; no splash shows`);
  }
}

function checkImage(exe, bytes, findings) {
  const { headers } = exe;
  const loaded = readResources(bytes);
  const version = loaded && readVersion(loaded.resources.entries);
  if (!version) {
    findings.error(`${exe.file}: has no version resource`);
  } else {
    const s = version.strings;
    findings.ok(`${exe.file}: ${headers.machine} ${headers.subsystem} launcher, version ${s.FileVersion || '?'} of "${s.ProductName || ''}"${s.CompanyName ? ` by ${s.CompanyName}` : ''}`);
  }
  const table = headers.certificateTable;
  if (table.size === 0) {
    findings.warning(`${exe.file}: not signed`);
  } else if (table.offset + table.size > bytes.length || table.offset < 0x40) {
    findings.error(`${exe.file}: its signature lies outside the file (offset ${table.offset}, ${table.size} bytes); the file was changed after signing`);
  } else {
    findings.ok(`${exe.file}: signed (certificate table of ${table.size} bytes at its end)`);
  }
}

// The launchers of a folder: the .exe and .com files whose resources hold
// the launcher's string table.
function findLaunchers(folder, findings) {
  const launchers = [];
  for (const file of fs.readdirSync(folder).sort()) {
    if (!/\.(exe|com)$/i.test(file) || !fs.statSync(path.join(folder, file)).isFile()) continue;
    const bytes = fs.readFileSync(path.join(folder, file));
    const headers = readPeHeaders(bytes);
    const loaded = headers && readResources(bytes);
    if (!loaded || !loaded.resources.entries.some((entry) => entry.type === RT_STRING && entry.id === 14)) {
      findings.ok(`${file}: no Tavo launcher; not checked`);
      continue;
    }
    launchers.push({ file, headers, bytes });
  }
  return launchers;
}

// Checks a product folder; returns the findings (lines, errors).
export function checkProduct(folder) {
  const findings = new Findings();
  if (!fs.existsSync(folder) || !fs.statSync(folder).isDirectory()) {
    findings.error(`${folder}: is no folder`);
    return findings;
  }
  const launchers = findLaunchers(folder, findings);
  if (launchers.length === 0) findings.error(`${folder}: holds no launcher (.exe or .com)`);
  const checked = [];
  for (const exe of launchers) {
    checkImage(exe, exe.bytes, findings);
    const ini = readSettings(folder, `${stemOf(exe.file)}.ini`, findings);
    if (!ini) {
      findings.error(`${exe.file}: no settings file ${stemOf(exe.file)}.ini beside it; the launcher shows "Main class in der INI-Datei nicht spezifiziert."`);
      continue;
    }
    checkMainClass(folder, exe, ini, findings);
    checked.push({ exe, ini, pair: checkPair(folder, exe, ini, findings) });
  }
  for (const { exe, ini, pair } of checked) {
    const pairOf = checked.find((other) => other.pair && other.pair.name.toLowerCase() === exe.file.toLowerCase());
    checkRuntime(folder, exe, ini, pair, pairOf && pairOf.exe.file, findings);
    checkSplash(folder, ini, findings);
  }
  // One file's findings together, files in name order.
  const fileOf = (finding) => finding.text.slice(0, finding.text.indexOf(':')).toLowerCase();
  findings.lines.sort((a, b) => (fileOf(a) < fileOf(b) ? -1 : fileOf(a) > fileOf(b) ? 1 : 0));
  return findings;
}
