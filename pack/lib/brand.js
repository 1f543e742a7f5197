// Branding with resedit: the version resource in the launcher's language
// (German, 1031, kept), the icon group 1, the manifest's execution level and
// the product's texts. Every other resource stays byte for byte.
import * as ResEdit from 'resedit';
import { applyLanguage } from './language.js';

const RT_MANIFEST = 24;

// The resources of an executable, or null when it is none resedit reads.
export function readResources(bytes) {
  try {
    const exe = ResEdit.NtExecutable.from(bytes, { ignoreCert: true });
    return { exe, resources: ResEdit.NtExecutableResource.from(exe) };
  } catch {
    return null;
  }
}

// The version resource's fixed numbers and strings of its first language.
export function readVersion(entries) {
  const [info] = ResEdit.Resource.VersionInfo.fromEntries(entries);
  if (!info) return null;
  const [language] = info.getAllLanguagesForStringValues();
  return { lang: info.lang, fixed: info.fixedInfo, strings: language ? info.getStringValues(language) : {} };
}

function setVersion(entries, product, file) {
  const [info] = ResEdit.Resource.VersionInfo.fromEntries(entries);
  if (!info) throw new Error('has no version resource');
  const lang = Number(info.lang);
  const [major, minor, micro, revision] = product.version;
  info.setFileVersion(major, minor, micro, revision, lang);
  info.setProductVersion(major, minor, micro, revision, lang);
  const languages = info.getAllLanguagesForStringValues();
  for (const language of languages.length ? languages : [{ lang, codepage: 1200 }]) {
    info.setStringValues(language, {
      ProductName: product.productName,
      CompanyName: product.company,
      FileDescription: product.fileDescription,
      LegalCopyright: product.copyright,
      FileVersion: product.versionText,
      ProductVersion: product.versionText,
      OriginalFilename: file,
      InternalName: product.name,
    });
  }
  info.outputToResourceEntries(entries);
}

function setIcon(entries, icoBytes) {
  const group = entries.find((entry) => entry.type === 14 && entry.id === 1);
  const lang = group ? group.lang : 1031;
  const icons = ResEdit.Data.IconFile.from(icoBytes).icons.map((icon) => icon.data);
  ResEdit.Resource.IconGroupEntry.replaceIconsForResource(entries, 1, lang, icons);
}

function setExecutionLevel(entries, level) {
  const manifest = entries.find((entry) => entry.type === RT_MANIFEST);
  if (!manifest) throw new Error('has no manifest');
  const text = Buffer.from(manifest.bin).toString('utf8');
  const pattern = /(<requestedExecutionLevel\b[^>]*\blevel=)(["'])[^"']*\2/;
  if (!pattern.test(text)) throw new Error('has no requestedExecutionLevel in its manifest');
  const changed = text.replace(pattern, `$1$2${level}$2`);
  const bytes = Buffer.from(changed, 'utf8');
  manifest.bin = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
}

// The branded copy of a launcher. Throws (with the reason) for a signed or
// unreadable executable.
export function brandExecutable(bytes, product, file, icoBytes) {
  const exe = ResEdit.NtExecutable.from(bytes);
  const resources = ResEdit.NtExecutableResource.from(exe);
  setVersion(resources.entries, product, file);
  if (icoBytes) setIcon(resources.entries, icoBytes);
  if (product.executionLevel !== 'asInvoker') setExecutionLevel(resources.entries, product.executionLevel);
  applyLanguage(product.translation, resources);
  resources.outputResource(exe);
  return Buffer.from(exe.generate());
}
