// The texts a product speaks. The launcher's resources are German ("de");
// any other language adds a translation of its string table and dialogs
// (lib/translation). This is the one place the build asks for that.
import { addTranslation, readTranslation } from './translation/index.js';

// The translation a "Language" value names: null for "de", the shipped
// English texts for "en", else the texts file at that absolute path. Throws
// with the reason (file and line) for a file that cannot be used.
export function readLanguage(value) {
  return readTranslation(value);
}

// Adds the translation, if any, to one executable's resources (resedit's
// NtExecutableResource) before they are written back.
export function applyLanguage(translation, resources) {
  if (translation) addTranslation(resources, translation);
}
