#!/usr/bin/env node
// tavo-pack: a branded, signed Windows product from a jar and one description.
//   tavo-pack build <description> [--out DIR] [--launchers DIR]...
//   tavo-pack check <product folder>
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { build } from '../lib/build.js';
import { checkProduct } from '../lib/check.js';
import { PackError } from '../lib/errors.js';

const usage = `usage: tavo-pack build <description> [--out DIR] [--launchers DIR]...
       tavo-pack check <product folder>`;

// The release's launchers stand beside the tool's folder.
const releaseFolder = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..', '..');

function parseArguments(args) {
  const options = { positional: [], launcherFolders: [] };
  for (let i = 0; i < args.length; i++) {
    const arg = args[i];
    if (arg === '--out' || arg === '--launchers') {
      if (i + 1 >= args.length) throw new UsageError(`${arg} needs a folder`);
      const value = args[++i];
      if (arg === '--out') options.out = value;
      else options.launcherFolders.push(path.resolve(value));
    } else if (arg.startsWith('--')) {
      throw new UsageError(`unknown option ${arg}`);
    } else {
      options.positional.push(arg);
    }
  }
  return options;
}

class UsageError extends Error {}

function run(args) {
  const [command, ...rest] = args;
  if (command === '--help' || command === '-h') {
    console.log(usage);
    return 0;
  }
  const options = parseArguments(rest);
  if (command === 'build' && options.positional.length === 1) {
    const result = build(options.positional[0], {
      out: options.out,
      launcherFolders: options.launcherFolders.length ? options.launcherFolders : [releaseFolder],
      log: (line) => console.log(line),
    });
    for (const finding of result.findings.lines) console.log(finding.line);
    console.log(`built ${result.folder}`);
    console.log(`built ${result.archive}`);
    return 0;
  }
  if (command === 'check' && options.positional.length === 1 && !options.out && !options.launcherFolders.length) {
    const findings = checkProduct(path.resolve(options.positional[0]));
    for (const finding of findings.lines) console.log(finding.line);
    console.log(findings.errors ? `${findings.errors} error${findings.errors === 1 ? '' : 's'}` : 'no errors');
    return findings.errors ? 1 : 0;
  }
  throw new UsageError(command ? `cannot read the command line "${args.join(' ')}"` : 'no command given');
}

try {
  process.exitCode = run(process.argv.slice(2));
} catch (error) {
  if (error instanceof UsageError) {
    console.error(`tavo-pack: ${error.message}\n${usage}`);
    process.exitCode = 2;
  } else if (error instanceof PackError) {
    for (const line of error.messages) console.error(`error: ${line}`);
    process.exitCode = 1;
  } else {
    throw error;
  }
}
