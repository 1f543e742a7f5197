// Failures of the tool: each message names the file and, where there is one,
// the section and key it is about. A PackError carries one or more such
// lines; the command line prints them and exits with 1.
export class PackError extends Error {
  constructor(messages) {
    const lines = Array.isArray(messages) ? messages : [messages];
    super(lines.join('\n'));
    this.name = 'PackError';
    this.messages = lines;
  }
}

// Where a message is about: "file: [Section] Key" (section and key optional).
export function place(file, section, key) {
  let text = file;
  if (section) text += `: [${section}]`;
  if (key) text += ` ${key}`;
  return text;
}
