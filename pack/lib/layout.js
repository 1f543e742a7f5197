// What a product folder holds: which launcher each executable is a copy of,
// its kind, processor and settings file, and the settings files' text.
import path from 'node:path';
import { APPLICATION, CLASS_PATH, DISPLAY, PRODUCT } from './keys.js';

// The launcher files of the release that each executable is made from.
export const LAUNCHERS = {
  gui: { x86: 'launcher.exe', x64: 'launcher64.exe' },
  console: { x86: 'launcherc.exe', x64: 'launcher64c.exe' },
};

export const EXECUTABLE_FOLDER_VARIABLE = 'TAVO_EXE_DIR';

// The executables of a product. Both kinds: Name.exe (GUI) and Name.com
// (console twin) share Name.ini; the console kind alone is Name.exe. Both
// processors: the x64 ones are Name64.* with Name64.ini, and each x86
// executable names the x64 one of its kind as its pair (by the name without
// extension when both kinds share one settings file, which the launcher
// completes with its own extension).
export function planLayout({ name, kinds, processors }) {
  const paired = processors.includes('x86') && processors.includes('x64');
  const executables = [];
  const settings = [];
  for (const processor of processors) {
    const stem = paired && processor === 'x64' ? `${name}64` : name;
    const pairStem = paired && processor === 'x86' ? `${name}64` : null;
    const pairProduct = pairStem && (kinds.length === 2 ? pairStem : `${pairStem}.exe`);
    settings.push({ file: `${stem}.ini`, pairProduct });
    for (const kind of kinds) {
      const extension = kind === 'console' && kinds.length === 2 ? '.com' : '.exe';
      executables.push({
        file: stem + extension,
        source: LAUNCHERS[kind][processor],
        kind,
        processor,
        settings: `${stem}.ini`,
        pair: pairStem && pairStem + extension,
      });
    }
  }
  return { executables, settings };
}

// The sections of one settings file: the description's launcher sections as
// written, in their order, and the keys the layout sets added to their plain
// sections (made where the description has none).
export function settingsSections(product, { pairProduct }) {
  const sections = product.launcherSections.map((section) => ({
    name: section.name,
    plain: section.plus ? null : section.plain,
    lines: section.entries.map((entry) => entry.raw),
  }));
  const add = (sectionName, line) => {
    let section = sections.find((s) => s.plain === sectionName);
    if (!section) {
      section = { name: sectionName, plain: sectionName, lines: [] };
      sections.push(section);
    }
    section.lines.push(line);
  };
  if (!product.productInformationName) add(PRODUCT, `Product Name=${product.productName}`);
  if (!product.classPathGiven && product.jars.length) {
    add(CLASS_PATH, `Class Path=${product.jars.map((jar) => `\\lib\\${path.basename(jar)}`).join(';')}`);
  }
  if (product.embedJar) add(APPLICATION, 'Embedded Jar=Yes');
  if (pairProduct) {
    add(APPLICATION, `Pair Product=${pairProduct}`);
    add(APPLICATION, 'Pair Return Code=Yes');
  }
  if (product.splash) add(DISPLAY, `Splash Screen=%${EXECUTABLE_FOLDER_VARIABLE}%\\${path.basename(product.splash)}`);
  return sections.map(({ name, lines }) => ({ name, lines }));
}
