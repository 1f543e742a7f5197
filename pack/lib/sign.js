// Authenticode signatures, made last: osslsigncode where it is on the PATH,
// else signtool on Windows.
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { PackError } from './errors.js';

// The full path of a program on the PATH, or null.
export function findProgram(name) {
  const extensions = process.platform === 'win32' ? (process.env.PATHEXT || '.EXE').split(';') : [''];
  for (const folder of (process.env.PATH || '').split(path.delimiter).filter(Boolean)) {
    for (const extension of extensions) {
      const candidate = path.join(folder, name + extension);
      try {
        if (fs.statSync(candidate).isFile()) return candidate;
      } catch {
        // not there
      }
    }
  }
  return null;
}

export function findSigner() {
  const osslsigncode = findProgram('osslsigncode');
  if (osslsigncode) return { kind: 'osslsigncode', program: osslsigncode };
  const signtool = process.platform === 'win32' ? findProgram('signtool') : null;
  return signtool ? { kind: 'signtool', program: signtool } : null;
}

const isPkcs12 = (file) => /\.(pfx|p12)$/i.test(file);

// Signs a file in place. The password goes to the signer in a file of the
// staging folder (osslsigncode) or its argument (signtool), never in the
// description. A failure names the certificate key with the signer's words.
export function signFile(file, product, signer, scratch) {
  const password = product.passwordVariable ? process.env[product.passwordVariable] : '';
  const signed = `${file}.signed`;
  let args;
  if (signer.kind === 'osslsigncode') {
    args = ['sign'];
    if (isPkcs12(product.certificate)) {
      args.push('-pkcs12', product.certificate);
    } else {
      args.push('-certs', product.certificate, '-key', product.certificate);
    }
    if (password) {
      const passwordFile = path.join(scratch, '.password');
      fs.writeFileSync(passwordFile, password, { mode: 0o600 });
      args.push('-readpass', passwordFile);
    }
    args.push('-n', product.productName, '-h', 'sha256');
    if (product.timeStampUrl) args.push('-ts', product.timeStampUrl);
    args.push('-in', file, '-out', signed);
  } else {
    if (!isPkcs12(product.certificate)) {
      throw new PackError(`${product.certificatePlace}: signtool signs with a .pfx file only`);
    }
    args = ['sign', '/fd', 'sha256', '/f', product.certificate, '/d', product.productName];
    if (password) args.push('/p', password);
    if (product.timeStampUrl) args.push('/tr', product.timeStampUrl, '/td', 'sha256');
    args.push(file);
  }
  const run = spawnSync(signer.program, args, { encoding: 'utf8' });
  fs.rmSync(path.join(scratch, '.password'), { force: true });
  if (run.status !== 0) {
    fs.rmSync(signed, { force: true });
    const said = `${run.stderr || ''}\n${run.stdout || ''}`.split('\n').map((line) => line.trim()).filter(Boolean);
    const reason = said.find((line) => /fail|error|unable|invalid|wrong|not/i.test(line)) || said[0] || run.error?.message || `exit code ${run.status}`;
    throw new PackError(`${product.certificatePlace}: ${path.basename(file)} could not be signed with "${product.certificate}" (${signer.kind}: ${reason})`);
  }
  if (signer.kind === 'osslsigncode') fs.renameSync(signed, file);
}
