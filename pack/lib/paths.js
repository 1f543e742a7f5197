// File names and patterns: the description's jar patterns on this machine's
// file system, and names as Windows looks them up in a product folder.
import fs from 'node:fs';
import path from 'node:path';

// A path of the description: either kind of slash, relative to its folder.
export function descriptionPath(base, written) {
  return path.resolve(base, written.replace(/\\/g, '/'));
}

export function hasWildcard(text) {
  return /[*?]/.test(text);
}

// "*" any run of characters, "?" one character; the whole name must match.
export function wildcardRegExp(pattern, ignoreCase) {
  const source = pattern.replace(/[.+^${}()|[\]\\]/g, '\\$&').replace(/\*/g, '.*').replace(/\?/g, '.');
  return new RegExp(`^${source}$`, ignoreCase ? 'i' : '');
}

const hostIgnoresCase = process.platform === 'win32' || process.platform === 'darwin';

// The files a pattern of the description matches, sorted by name within
// each folder; wildcards may stand in any part of the path.
export function matchFiles(base, pattern) {
  const parts = pattern.replace(/\\/g, '/').split('/').filter((part) => part !== '');
  let folders = [pattern.replace(/\\/g, '/').startsWith('/') ? '/' : base];
  if (/^[A-Za-z]:/.test(parts[0] || '')) folders = [`${parts.shift()}/`];
  for (let i = 0; i < parts.length; i++) {
    const last = i === parts.length - 1;
    const next = [];
    for (const folder of folders) {
      let names;
      if (hasWildcard(parts[i])) {
        let listed = [];
        try {
          listed = fs.readdirSync(folder).sort();
        } catch {
          listed = [];
        }
        const match = wildcardRegExp(parts[i], hostIgnoresCase);
        names = listed.filter((name) => match.test(name));
      } else {
        names = [parts[i]];
      }
      for (const name of names) {
        const candidate = path.join(folder, name);
        let stat;
        try {
          stat = fs.statSync(candidate);
        } catch {
          continue;
        }
        if (last ? stat.isFile() : stat.isDirectory()) next.push(candidate);
      }
    }
    folders = next;
  }
  return folders;
}

// A name in a folder as Windows finds it, whatever its letter case: the
// entry's real name, or null.
export function findIgnoringCase(folder, name) {
  let names;
  try {
    names = fs.readdirSync(folder);
  } catch {
    return null;
  }
  if (names.includes(name)) return name;
  const lower = name.toLowerCase();
  return names.find((entry) => entry.toLowerCase() === lower) || null;
}

// A path below a product folder, written with backslashes, resolved as
// Windows would, whatever letter case the disk uses: the host path, or null.
export function resolveInFolder(folder, windowsPath) {
  let current = folder;
  for (const part of windowsPath.split(/[\\/]/).filter((p) => p !== '' && p !== '.')) {
    if (part === '..') {
      current = path.dirname(current);
      continue;
    }
    const found = findIgnoringCase(current, part);
    if (!found) return null;
    current = path.join(current, found);
  }
  return current;
}

// What FindFirstFileW lists for a pattern below a product folder (wildcards
// in the last part only), in the folder's order: host paths.
export function findFiles(folder, windowsPattern) {
  const parts = windowsPattern.split(/[\\/]/);
  const last = parts.pop();
  const parent = resolveInFolder(folder, parts.join('\\'));
  if (!parent) return [];
  if (!hasWildcard(last)) {
    const found = findIgnoringCase(parent, last);
    return found ? [path.join(parent, found)] : [];
  }
  const match = wildcardRegExp(last, true);
  let names = [];
  try {
    names = fs.readdirSync(parent).sort();
  } catch {
    names = [];
  }
  return names.filter((name) => match.test(name)).map((name) => path.join(parent, name));
}
