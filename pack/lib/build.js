// The build: a product folder and its archive from a description, made in a
// staging folder beside the output and moved into place only when every
// step, the check included, went through.
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { brandExecutable } from './brand.js';
import { checkProduct } from './check.js';
import { readDescription } from './description.js';
import { PackError } from './errors.js';
import { planLayout, settingsSections } from './layout.js';
import { encodeSettings } from './ini.js';
import { iconFromPng } from './pictures.js';
import { findSigner, signFile } from './sign.js';
import { zipFolder } from './zip.js';

// The launcher files the layout needs, from the first folder that has each.
function findLaunchers(layout, folders) {
  const found = new Map();
  const missing = [];
  for (const { source } of layout.executables) {
    if (found.has(source)) continue;
    const folder = folders.find((candidate) => fs.existsSync(path.join(candidate, source)));
    if (folder) {
      found.set(source, path.join(folder, source));
    } else {
      missing.push(source);
    }
  }
  if (missing.length) {
    throw new PackError(`${missing.join(', ')}: not found in ${folders.join(', ')}; give the folder of the release's launchers with --launchers`);
  }
  return found;
}

// A PEM certificate and its key, loaded as the signer will (a .pfx is left
// to the signer, whose words are then reported).
function loadPemCertificate(product) {
  if (!product.certificate || /\.(pfx|p12)$/i.test(product.certificate)) return;
  const text = fs.readFileSync(product.certificate, 'utf8');
  try {
    new crypto.X509Certificate(text);
  } catch (error) {
    throw new PackError(`${product.certificatePlace}: "${product.certificate}" holds no certificate that loads (${error.message})`);
  }
  try {
    crypto.createPrivateKey({ key: text, passphrase: product.passwordVariable ? process.env[product.passwordVariable] : undefined });
  } catch (error) {
    throw new PackError(`${product.certificatePlace}: "${product.certificate}" holds no private key that loads (${error.message})`);
  }
}

// A folder that tavo-pack may replace: none yet, or a product folder of
// this name (it holds Name.ini).
function assertReplaceable(folder, name) {
  if (!fs.existsSync(folder)) return;
  const holds = fs.statSync(folder).isDirectory() ? fs.readdirSync(folder).map((entry) => entry.toLowerCase()) : [];
  if (!holds.includes(`${name.toLowerCase()}.ini`)) {
    throw new PackError(`${folder}: exists and is no product folder of ${name} (it holds no ${name}.ini); tavo-pack replaces only its own output`);
  }
}

// Builds the product; returns { folder, archive, findings }.
export function build(descriptionFile, { out, launcherFolders, log = () => {} }) {
  const product = readDescription(descriptionFile);
  const layout = planLayout(product);
  const launchers = findLaunchers(layout, launcherFolders);
  const signer = product.certificate ? findSigner() : null;
  if (product.certificate && !signer) {
    throw new PackError(`${product.certificatePlace}: no signer found: install osslsigncode${process.platform === 'win32' ? ' or put signtool on the PATH' : ''}`);
  }
  loadPemCertificate(product);

  const outFolder = path.resolve(out || path.join(product.base, 'dist'));
  const target = path.join(outFolder, product.name);
  const archiveName = `${product.name}-${product.versionText}.zip`;
  assertReplaceable(target, product.name);
  fs.mkdirSync(outFolder, { recursive: true });
  const stage = fs.mkdtempSync(path.join(outFolder, `.${product.name}-`));
  try {
    const folder = path.join(stage, product.name);
    fs.mkdirSync(folder);
    const ico = product.icon && (product.icon.ico || iconFromPng(product.icon.png));
    const embedded = product.embedJar && fs.readFileSync(product.embedJar);
    for (const exe of layout.executables) {
      let bytes;
      try {
        bytes = brandExecutable(fs.readFileSync(launchers.get(exe.source)), product, exe.file, ico);
      } catch (error) {
        if (error instanceof PackError) throw error;
        throw new PackError(`${launchers.get(exe.source)}: cannot be branded (${error.message})`);
      }
      fs.writeFileSync(path.join(folder, exe.file), embedded ? Buffer.concat([bytes, embedded]) : bytes);
      log(`${exe.file}: ${exe.kind} launcher for ${exe.processor}${exe.pair ? `, pair ${exe.pair}` : ''}`);
    }
    for (const settings of layout.settings) {
      fs.writeFileSync(path.join(folder, settings.file), encodeSettings(settingsSections(product, settings)));
    }
    if (product.jars.length) {
      fs.mkdirSync(path.join(folder, 'lib'));
      for (const jar of product.jars) fs.copyFileSync(jar, path.join(folder, 'lib', path.basename(jar)));
    }
    if (product.runtime) fs.cpSync(product.runtime.folder, path.join(folder, 'jre'), { recursive: true });
    if (product.splash) fs.copyFileSync(product.splash, path.join(folder, path.basename(product.splash)));
    if (signer) {
      for (const exe of layout.executables) signFile(path.join(folder, exe.file), product, signer, stage);
    }

    const findings = checkProduct(folder);
    if (findings.errors) {
      throw new PackError(findings.lines.filter((f) => f.level === 'error').map((f) => `${product.description}: the packed product fails its check: ${f.text}`));
    }
    fs.writeFileSync(path.join(stage, archiveName), zipFolder(folder, product.name));

    // Into place: the old folder is moved aside first, and removed with the
    // staging folder.
    if (fs.existsSync(target)) fs.renameSync(target, path.join(stage, 'replaced'));
    fs.renameSync(folder, target);
    fs.renameSync(path.join(stage, archiveName), path.join(outFolder, archiveName));
    return { folder: target, archive: path.join(outFolder, archiveName), findings };
  } finally {
    fs.rmSync(stage, { recursive: true, force: true });
  }
}
