// The description file: the launcher's sections, copied into the settings
// files, and [Package], read into the product's plan. Every fault found is
// reported, each naming the file, section and key.
import fs from 'node:fs';
import path from 'node:path';
import { PackError, place } from './errors.js';
import { decodeDescriptionBytes, parseIni } from './ini.js';
import { CLASS_PATH, DISPLAY, LAUNCHER_KEYS, PACKAGE, PACKAGE_KEYS, PRODUCT, RUNTIME, TOOL_KEYS } from './keys.js';
import { descriptionPath, matchFiles } from './paths.js';
import { icoFrames, readPng, describePicture } from './pictures.js';
import { readLanguage } from './language.js';
import { inspectRuntime } from './runtime.js';

const EXECUTION_LEVELS = ['asInvoker', 'highestAvailable', 'requireAdministrator'];
const RESERVED_NAMES = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])$/i;

// Words of a list value, separated by blanks or commas, in small letters.
function words(value) {
  return value.split(/[\s,]+/).filter((word) => word !== '').map((word) => word.toLowerCase());
}

function wordSet(value, allowed, fault) {
  const list = words(value);
  const unknown = list.filter((word) => !allowed.includes(word));
  if (list.length === 0 || unknown.length > 0) {
    fault(`"${value}" is not ${allowed.map((w) => `"${w}"`).join(', ')} or both`);
    return null;
  }
  if (new Set(list).size !== list.length) {
    fault(`"${value}" names one twice`);
    return null;
  }
  return allowed.filter((word) => list.includes(word));
}

// Reads and checks a description; returns the product's plan or throws a
// PackError with every fault found.
export function readDescription(file) {
  const shown = file;
  let bytes;
  try {
    bytes = fs.readFileSync(file);
  } catch (error) {
    throw new PackError(`${shown}: cannot be read (${error.code || error.message})`);
  }
  const base = path.dirname(path.resolve(file));
  const faults = [];
  const { sections, stray } = parseIni(decodeDescriptionBytes(bytes));
  for (const line of stray) faults.push(`${shown}:${line.line}: "${line.text}" is no section, key or comment`);

  // The launcher's sections (and their "+" forms) and [Package], each once.
  const launcherSections = [];
  let packageSection = null;
  const seen = new Set();
  for (const section of sections) {
    const lower = section.name.toLowerCase();
    if (seen.has(lower)) {
      faults.push(`${place(shown, section.name)}: the section is given twice (line ${section.line}); the launcher reads only the first`);
      continue;
    }
    seen.add(lower);
    if (lower === PACKAGE.toLowerCase()) {
      packageSection = section;
      continue;
    }
    const plain = [...LAUNCHER_KEYS.keys()].find((name) => name.toLowerCase() === lower.replace(/\+$/, ''));
    if (!plain) {
      faults.push(`${place(shown, section.name)}: unknown section (line ${section.line}); known are [${PACKAGE}] and the launcher's ${[...LAUNCHER_KEYS.keys()].map((n) => `[${n}]`).join(', ')}`);
      continue;
    }
    const known = LAUNCHER_KEYS.get(plain);
    const keysSeen = new Set();
    for (const entry of section.entries) {
      const key = known.find((name) => name.toLowerCase() === entry.key.toLowerCase());
      if (!key) {
        faults.push(`${place(shown, section.name, entry.key)}: unknown key (line ${entry.line})`);
      } else if (keysSeen.has(key)) {
        faults.push(`${place(shown, section.name, entry.key)}: the key is given twice (line ${entry.line}); the launcher reads only the first`);
      } else if (TOOL_KEYS.has(key.toLowerCase())) {
        faults.push(`${place(shown, section.name, entry.key)}: written by tavo-pack from [${PACKAGE}] ${TOOL_KEYS.get(key.toLowerCase())}; remove it (line ${entry.line})`);
      }
      if (key) keysSeen.add(key);
    }
    launcherSections.push({ name: section.name, plain, plus: lower.endsWith('+'), entries: section.entries });
  }

  // [Package]: every key known, none twice.
  const values = new Map();
  if (!packageSection) {
    faults.push(`${place(shown, PACKAGE)}: missing; it names the product (Name, Version, Jars ...)`);
  } else {
    for (const entry of packageSection.entries) {
      const key = PACKAGE_KEYS.map(([name]) => name).find((name) => name.toLowerCase() === entry.key.toLowerCase());
      if (!key) {
        faults.push(`${place(shown, PACKAGE, entry.key)}: unknown key (line ${entry.line})`);
      } else if (values.has(key)) {
        faults.push(`${place(shown, PACKAGE, entry.key)}: the key is given twice (line ${entry.line})`);
      } else {
        values.set(key, entry.value);
      }
    }
  }
  const value = (key) => values.get(key) || '';
  const at = (key) => place(shown, PACKAGE, key);
  const fault = (key) => (text) => faults.push(`${at(key)}: ${text}`);
  const required = (key) => {
    if (value(key) === '' && packageSection) fault(key)('missing; it is required');
    return value(key);
  };
  const launcherValue = (section, key) => {
    const found = launcherSections.find((s) => !s.plus && s.plain === section);
    const entry = found && found.entries.find((e) => e.key.toLowerCase() === key.toLowerCase());
    return entry ? entry.value : '';
  };
  // A file the description names, relative to its folder.
  const existingFile = (key) => {
    if (value(key) === '') return null;
    const full = descriptionPath(base, value(key));
    if (!fs.existsSync(full) || !fs.statSync(full).isFile()) {
      fault(key)(`"${value(key)}" is no file (looked for ${full})`);
      return null;
    }
    return full;
  };

  const product = { description: path.resolve(file), base, launcherSections };

  product.name = required('Name');
  if (product.name !== '' && (/[\\/:*?"<>|\x00-\x1f]/.test(product.name) || /[. ]$/.test(product.name) || RESERVED_NAMES.test(product.name))) {
    fault('Name')(`"${product.name}" cannot be a Windows file name`);
  }
  product.productName = value('Product Name') || product.name;
  product.company = value('Company');
  product.fileDescription = value('Description') || product.productName;
  product.copyright = value('Copyright');

  const version = required('Version');
  product.versionText = version;
  if (version !== '') {
    const parts = version.split('.');
    if (parts.length > 4 || !parts.every((part) => /^\d{1,5}$/.test(part) && Number(part) <= 65535)) {
      fault('Version')(`"${version}" is not 1 to 4 numbers of 0 to 65535 separated by dots (such as 2.3 or 2.3.4.5)`);
    } else {
      product.version = [0, 1, 2, 3].map((i) => Number(parts[i] || 0));
    }
  }

  product.kinds = value('Kinds') === '' ? ['gui'] : wordSet(value('Kinds'), ['gui', 'console'], fault('Kinds'));
  product.processors = value('Processors') === '' ? ['x86', 'x64'] : wordSet(value('Processors'), ['x86', 'x64'], fault('Processors'));

  const icon = existingFile('Icon');
  if (icon) {
    const bytes = fs.readFileSync(icon);
    try {
      if (/\.ico$/i.test(icon)) {
        icoFrames(bytes);
        product.icon = { file: icon, ico: bytes };
      } else if (/\.png$/i.test(icon)) {
        const picture = readPng(bytes);
        if (picture.width !== picture.height) {
          fault('Icon')(`"${value('Icon')}" is ${picture.width}x${picture.height} pixels, not square`);
        } else if (picture.width < 256) {
          fault('Icon')(`"${value('Icon')}" is ${picture.width}x${picture.height} pixels; it needs at least 256x256`);
        } else {
          product.icon = { file: icon, png: picture };
        }
      } else {
        fault('Icon')(`"${value('Icon')}" is neither a .png nor an .ico file`);
      }
    } catch (error) {
      fault('Icon')(`"${value('Icon')}" cannot be read: ${error.message}`);
    }
  }

  product.embedJar = existingFile('Embed Jar');
  product.jars = [];
  if (value('Jars') === '' && !product.embedJar && value('Embed Jar') === '' && packageSection) {
    fault('Jars')('missing; name the application\'s jars (or give Embed Jar)');
  }
  const names = new Map();
  for (const pattern of value('Jars').split(';').map((p) => p.trim()).filter((p) => p !== '')) {
    const matched = matchFiles(base, pattern);
    if (matched.length === 0) fault('Jars')(`"${pattern}" matches no file (below ${base})`);
    const found = matched.filter((jar) => jar !== product.embedJar);
    for (const jar of found) {
      const name = path.basename(jar);
      const lower = name.toLowerCase();
      if (names.has(lower) && names.get(lower) !== jar) {
        fault('Jars')(`two jars would be lib\\${name}: ${names.get(lower)} and ${jar}`);
      } else if (!names.has(lower)) {
        names.set(lower, jar);
        product.jars.push(jar);
      }
    }
  }

  if (value('Runtime') !== '') {
    const folder = descriptionPath(base, value('Runtime'));
    const runtime = inspectRuntime(folder, launcherValue(RUNTIME, 'JVM Type'));
    if (runtime.fault) {
      fault('Runtime')(`"${value('Runtime')}" ${runtime.fault}`);
    } else {
      product.runtime = runtime;
      const hosts = product.processors || [];
      const fits = runtime.machine === 'x64' ? hosts.includes('x64') : runtime.machine === 'x86' && hosts.includes('x86');
      if (!fits && product.processors) {
        fault('Runtime')(`"${value('Runtime')}" is ${{ x64: 'a 64-bit (x64)', x86: 'a 32-bit (x86)' }[runtime.machine] || `an ${runtime.machine}`} runtime (${runtime.libraryRelative}); Processors=${product.processors.join(' ')} cannot host it: ${runtime.machine === 'x64' ? 'add x64' : 'add x86'} to Processors, or bundle a runtime of the product's processor`);
      }
    }
  }

  product.splash = existingFile('Splash');
  if (product.splash) {
    try {
      describePicture(fs.readFileSync(product.splash));
    } catch (error) {
      fault('Splash')(`"${value('Splash')}" ${error.message}`);
    }
    if (launcherValue(DISPLAY, 'Splash Screen') !== '') {
      fault('Splash')(`given together with [${DISPLAY}] Splash Screen; keep one of them`);
    }
  }

  const level = value('Execution Level') || 'asInvoker';
  product.executionLevel = EXECUTION_LEVELS.find((name) => name.toLowerCase() === level.toLowerCase());
  if (!product.executionLevel) fault('Execution Level')(`"${level}" is not ${EXECUTION_LEVELS.join(', ')}`);

  const language = value('Language') || 'de';
  const builtIn = ['de', 'en'].includes(language.toLowerCase());
  try {
    product.translation = readLanguage(builtIn ? language.toLowerCase() : descriptionPath(base, language));
  } catch (error) {
    fault('Language')(error.message);
  }

  product.certificate = existingFile('Certificate');
  product.passwordVariable = value('Certificate Password Variable');
  if (product.passwordVariable !== '') {
    if (!product.certificate && value('Certificate') === '') fault('Certificate Password Variable')('given without Certificate');
    if (!/^[A-Za-z_][A-Za-z0-9_]*$/.test(product.passwordVariable)) {
      fault('Certificate Password Variable')(`"${product.passwordVariable}" is no environment variable name (the password itself does not belong in the file)`);
    } else if (process.env[product.passwordVariable] === undefined) {
      fault('Certificate Password Variable')(`the environment variable ${product.passwordVariable} is not set`);
    }
  }
  product.timeStampUrl = value('Time Stamp URL');
  if (product.timeStampUrl !== '') {
    if (!/^https?:\/\/[^\s"]+$/i.test(product.timeStampUrl)) fault('Time Stamp URL')(`"${product.timeStampUrl}" is no http:// or https:// address`);
    if (value('Certificate') === '') fault('Time Stamp URL')('given without Certificate');
  }
  product.certificatePlace = at('Certificate');

  if (launcherValue(RUNTIME, 'Main Class') === '' && packageSection) {
    faults.push(`${place(shown, RUNTIME, 'Main Class')}: missing; the launcher needs it`);
  }
  product.classPathGiven = launcherValue(CLASS_PATH, 'Class Path') !== '';
  product.productInformationName = launcherValue(PRODUCT, 'Product Name');

  if (faults.length) throw new PackError(faults);
  return product;
}
