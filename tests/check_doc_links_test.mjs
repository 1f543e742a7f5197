// The link check on small documents: the anchors it makes of headings, and
// every kind of broken link it reports, beside links that are fine.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { anchors, brokenLinks } from './check_doc_links.mjs';

assert.deepEqual([...anchors([
  '# Tavo launcher',
  '### Start trace: the first thing to ask for when a start fails',
  '### [Product Information]',
  '### Branding: icon and version strings',
  '## `Name` of the für Größe',
  '### Tests',
  '### Tests',
  '```',
  '# a comment in a code block',
  '```',
].join('\n'))], [
  'tavo-launcher',
  'start-trace-the-first-thing-to-ask-for-when-a-start-fails',
  'product-information',
  'branding-icon-and-version-strings',
  'name-of-the-für-größe',
  'tests',
  'tests-1',
]);

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'doc-links-'));
try {
  fs.mkdirSync(path.join(folder, 'docs'));
  const front = path.join(folder, 'README.md');
  const guide = path.join(folder, 'docs', 'guide.md');
  fs.writeFileSync(front, [
    '# Front',
    '## Build and test',
    'Fine: [guide](docs/guide.md), [its part](docs/guide.md#signing), [here](#build-and-test),',
    '[web](https://example.com/x#y), [a file](LICENSE), and `[code](nowhere.md)`.',
    'Broken: [gone](docs/gone.md), [no part](docs/guide.md#build-and-test), [no anchor here](#signing),',
    '[not a document](LICENSE#top).',
    '```',
    '[in a code block](nowhere.md)',
    '```',
  ].join('\n'));
  fs.writeFileSync(guide, '# Guide\n\n### Signing\n\nBack to [the front](../README.md#build-and-test), [out](../../gone.md#x).\n');
  fs.writeFileSync(path.join(folder, 'LICENSE'), 'MIT\n');
  assert.deepEqual(brokenLinks([front, guide]), [
    `${front}: docs/gone.md: no such file`,
    `${front}: docs/guide.md#build-and-test: no such heading`,
    `${front}: #signing: no such heading`,
    `${front}: LICENSE#top: no such heading`,
    `${guide}: ../../gone.md#x: no such file`,
  ]);
} finally {
  fs.rmSync(folder, { recursive: true, force: true });
}
console.log('link check checked');
