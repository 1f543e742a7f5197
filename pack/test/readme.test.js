// The vendor's guide's reference of [Package] is the tool's own table of keys.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { PACKAGE_KEYS } from '../lib/keys.js';
import { packFolder } from '../test-support/fixtures.js';

test('every [Package] key is in the vendor\'s guide with its meaning and default, and no other', () => {
  const readme = fs.readFileSync(path.join(packFolder, '..', 'docs', 'vendor-guide.md'), 'utf8');
  const section = readme.slice(readme.indexOf('### Building a product with tavo-pack'));
  const table = section.slice(section.indexOf('| Key | Meaning | Default |'));
  const rows = table.split('\n').slice(2).filter((line) => line.startsWith('| `'));
  assert.deepEqual(rows.slice(0, PACKAGE_KEYS.length), PACKAGE_KEYS.map(([key, meaning, fallback]) => `| \`${key}\` | ${meaning} | ${fallback} |`));
  const after = table.split('\n')[2 + PACKAGE_KEYS.length];
  assert.ok(!after.startsWith('|'), `a row the tool does not know: ${after}`);
});
