// Which executables a product gets, which launcher each is a copy of, its
// pair, and what the settings files say.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { planLayout, settingsSections } from '../lib/layout.js';

const cases = [
  ['gui', ['gui'], ['x86'], [['Tool.exe', 'launcher.exe', null, 'Tool.ini']], [['Tool.ini', null]]],
  ['console', ['console'], ['x86'], [['Tool.exe', 'launcherc.exe', null, 'Tool.ini']], [['Tool.ini', null]]],
  ['gui, x64 alone', ['gui'], ['x64'], [['Tool.exe', 'launcher64.exe', null, 'Tool.ini']], [['Tool.ini', null]]],
  ['gui, both processors', ['gui'], ['x86', 'x64'],
    [['Tool.exe', 'launcher.exe', 'Tool64.exe', 'Tool.ini'], ['Tool64.exe', 'launcher64.exe', null, 'Tool64.ini']],
    [['Tool.ini', 'Tool64.exe'], ['Tool64.ini', null]]],
  ['console, both processors', ['console'], ['x86', 'x64'],
    [['Tool.exe', 'launcherc.exe', 'Tool64.exe', 'Tool.ini'], ['Tool64.exe', 'launcher64c.exe', null, 'Tool64.ini']],
    [['Tool.ini', 'Tool64.exe'], ['Tool64.ini', null]]],
  ['both kinds, x86', ['gui', 'console'], ['x86'],
    [['Tool.exe', 'launcher.exe', null, 'Tool.ini'], ['Tool.com', 'launcherc.exe', null, 'Tool.ini']], [['Tool.ini', null]]],
  // One settings file for both kinds: the pair is named without extension.
  ['both kinds, both processors', ['gui', 'console'], ['x86', 'x64'],
    [['Tool.exe', 'launcher.exe', 'Tool64.exe', 'Tool.ini'], ['Tool.com', 'launcherc.exe', 'Tool64.com', 'Tool.ini'],
      ['Tool64.exe', 'launcher64.exe', null, 'Tool64.ini'], ['Tool64.com', 'launcher64c.exe', null, 'Tool64.ini']],
    [['Tool.ini', 'Tool64'], ['Tool64.ini', null]]],
];

for (const [name, kinds, processors, executables, settings] of cases) {
  test(`layout: ${name}`, () => {
    const layout = planLayout({ name: 'Tool', kinds, processors });
    assert.deepEqual(layout.executables.map((e) => [e.file, e.source, e.pair, e.settings]), executables);
    assert.deepEqual(layout.settings.map((s) => [s.file, s.pairProduct]), settings);
  });
}

const entry = (raw) => ({ raw });
const product = (extra = {}) => ({
  productName: 'Example Tool',
  productInformationName: '',
  classPathGiven: false,
  jars: ['/x/lib/app.jar', '/y/util.jar'],
  embedJar: null,
  splash: '/x/pictures/splash.png',
  launcherSections: [
    { name: 'java runtime environment', plain: 'Java Runtime Environment', plus: false, entries: [entry('Main Class=com.example.App'), entry("Virtual Machine Parameters='-Xmx50P'")] },
    { name: 'Application+', plain: 'Application', plus: true, entries: [entry('Cmd=--more')] },
  ],
  ...extra,
});

test('settings: the description\'s lines as written, the layout\'s keys added to their plain sections', () => {
  assert.deepEqual(settingsSections(product(), { pairProduct: 'Tool64' }), [
    { name: 'java runtime environment', lines: ['Main Class=com.example.App', "Virtual Machine Parameters='-Xmx50P'"] },
    { name: 'Application+', lines: ['Cmd=--more'] },
    { name: 'Product Information', lines: ['Product Name=Example Tool'] },
    { name: 'Class Path', lines: ['Class Path=\\lib\\app.jar;\\lib\\util.jar'] },
    { name: 'Application', lines: ['Pair Product=Tool64', 'Pair Return Code=Yes'] },
    { name: 'Display', lines: ['Splash Screen=%TAVO_EXE_DIR%\\splash.png'] },
  ]);
});

test('settings: a class path and product name of the description stay, an embedded jar is switched on, the pair has none', () => {
  const sections = settingsSections(product({ classPathGiven: true, productInformationName: 'Own', embedJar: '/x/app.jar', splash: null }), { pairProduct: null });
  assert.deepEqual(sections.map((s) => s.name), ['java runtime environment', 'Application+', 'Application']);
  assert.deepEqual(sections[2].lines, ['Embedded Jar=Yes']);
});
