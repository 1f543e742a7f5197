// The texts a product speaks. The launcher's resources are German ("de");
// any other language replaces its string table and dialogs. This is the one
// place the build asks for that, on every executable's resources before
// they are written back.
import { PackError } from './errors.js';

// language: { code: 'de' | 'en' } or { file: absolute path of a texts file };
// resources: resedit's NtExecutableResource of one executable; where: the
// description's place of the key, for messages.
export function applyLanguage(language, resources, where) {
  if (language.code === 'de') return;
  const asked = language.code || language.file;
  throw new PackError(`${where}: the texts "${asked}" cannot be applied: this tavo-pack has the launcher's own German texts only (de)`);
}
