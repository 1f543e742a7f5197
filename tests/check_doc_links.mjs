// Checks the relative links of Markdown documents: each names a file that
// exists and, with an anchor, a heading of that file (the anchor as GitHub
// makes it of the heading's text). Links to web addresses are not followed.
//   node check_doc_links.mjs <document.md>...
// Prints one line per broken link and exits with 1 when there is one.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// The lines of a document outside its fenced code blocks.
function proseLines(text) {
  let fenced = false;
  return text.split('\n').filter((line) => {
    if (/^\s*```/.test(line)) {
      fenced = !fenced;
      return false;
    }
    return !fenced;
  });
}

// The anchors of a document's headings: lower case, without punctuation,
// blanks as hyphens, and a repeated one numbered from 1.
export function anchors(text) {
  const seen = new Map();
  const result = new Set();
  for (const line of proseLines(text)) {
    const heading = /^#{1,6} +(.*?) *#* *$/.exec(line);
    if (!heading) continue;
    const slug = heading[1].toLowerCase().replace(/[^\p{L}\p{M}\p{N}\p{Pc} -]/gu, '').replace(/ /g, '-');
    const count = seen.get(slug) ?? 0;
    seen.set(slug, count + 1);
    result.add(count === 0 ? slug : `${slug}-${count}`);
  }
  return result;
}

// The broken links of the documents, as "<document>: <link>: <why>".
export function brokenLinks(documents) {
  const texts = new Map();
  const read = (file) => {
    if (!texts.has(file)) texts.set(file, fs.readFileSync(file, 'utf8'));
    return texts.get(file);
  };
  const broken = [];
  for (const document of documents) {
    for (const line of proseLines(read(document))) {
      const prose = line.replace(/`[^`]*`/g, '');
      for (const [, target] of prose.matchAll(/\]\(([^)\s]*)\)/g)) {
        if (/^[a-z][a-z0-9+.-]*:/i.test(target)) continue;
        const [file, anchor] = target.split('#');
        const linked = file === '' ? document : path.resolve(path.dirname(document), file);
        if (!fs.existsSync(linked)) {
          broken.push(`${document}: ${target}: no such file`);
        } else if (anchor !== undefined && !(linked.endsWith('.md') && anchors(read(linked)).has(anchor))) {
          broken.push(`${document}: ${target}: no such heading`);
        }
      }
    }
  }
  return broken;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const broken = brokenLinks(process.argv.slice(2).map((file) => path.resolve(file)));
  for (const line of broken) console.log(line);
  process.exit(broken.length === 0 ? 0 : 1);
}
