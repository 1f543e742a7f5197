// A Java runtime folder as the launcher sees it: recognised by bin\java.dll,
// its VM library found in the launcher's order, and that library's processor.
import fs from 'node:fs';
import path from 'node:path';
import { readPeHeaders } from './pe.js';
import { resolveInFolder } from './paths.js';

// The folders of bin that may hold jvm.dll, client first; "server" (exactly)
// takes only the server VM, "favor_server" looks for it first.
export function vmLibraryOrder(jvmType) {
  const order = ['client', 'classic', 'hotspot', 'server', 'jrockit'];
  if (jvmType === 'server') return ['server'];
  if (jvmType === 'favor_server') return ['server', ...order.filter((folder) => folder !== 'server')];
  return order;
}

// The launcher's local runtime of a product folder: the folder itself when
// it holds bin\java.dll, else its jre\ when that does; null for none.
export function findLocalRuntime(folder) {
  for (const home of [folder, resolveInFolder(folder, 'jre')]) {
    if (home && resolveInFolder(home, 'bin\\java.dll')) return home;
  }
  return null;
}

// { folder, library, libraryRelative, machine } of a runtime folder, or
// { fault } saying what the launcher would miss.
export function inspectRuntime(folder, jvmType = '') {
  if (!fs.existsSync(folder) || !fs.statSync(folder).isDirectory()) return { fault: `is no folder (looked for ${folder})` };
  if (!resolveInFolder(folder, 'bin\\java.dll')) return { fault: 'holds no bin\\java.dll, by which the launcher recognises a runtime' };
  for (const vm of vmLibraryOrder(jvmType)) {
    const library = resolveInFolder(folder, `bin\\${vm}\\jvm.dll`);
    if (!library) continue;
    const headers = readPeHeaders(fs.readFileSync(library));
    const libraryRelative = path.relative(folder, library).split(path.sep).join('\\');
    if (!headers) return { fault: `has a ${libraryRelative} that is no Windows DLL` };
    return { folder, library, libraryRelative, machine: headers.machine };
  }
  return { fault: `holds no VM library (bin\\${vmLibraryOrder(jvmType).join('\\jvm.dll, bin\\')}\\jvm.dll)` };
}
