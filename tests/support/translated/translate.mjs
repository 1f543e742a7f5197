// Writes a copy of a launcher with a translation added:
//   node translate.mjs <launcher> <copy> <Language value>
import fs from 'node:fs';
import * as ResEdit from '../../../pack/node_modules/resedit/dist/index.js';
import { addTranslation, readTranslation } from '../../../pack/lib/translation/index.js';

const [input, output, language] = process.argv.slice(2);
const exe = ResEdit.NtExecutable.from(fs.readFileSync(input));
const res = ResEdit.NtExecutableResource.from(exe);
addTranslation(res, readTranslation(language));
res.outputResource(exe);
fs.writeFileSync(output, Buffer.from(exe.generate()));
