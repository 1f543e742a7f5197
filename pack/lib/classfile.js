// The methods of a Java class file, read from its bytes.

const ACC_PUBLIC = 0x0001;
const ACC_STATIC = 0x0008;

// [{ name, descriptor, flags }] of the class file's methods; throws when the
// bytes are no class file.
export function readMethods(bytes) {
  const b = Buffer.from(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  if (b.length < 10 || b.readUInt32BE(0) !== 0xcafebabe) throw new Error('is no class file');
  const count = b.readUInt16BE(8);
  const utf8 = new Map();
  let at = 10;
  for (let index = 1; index < count; index++) {
    const tag = b[at];
    switch (tag) {
      case 1: {
        const length = b.readUInt16BE(at + 1);
        utf8.set(index, b.toString('utf8', at + 3, at + 3 + length));
        at += 3 + length;
        break;
      }
      case 3: case 4: case 9: case 10: case 11: case 12: case 17: case 18:
        at += 5;
        break;
      case 5: case 6:
        at += 9;
        index++;
        break;
      case 7: case 8: case 16: case 19: case 20:
        at += 3;
        break;
      case 15:
        at += 4;
        break;
      default:
        throw new Error(`has an unknown constant pool entry (tag ${tag})`);
    }
  }
  at += 6; // access flags, this class, super class
  at += 2 + 2 * b.readUInt16BE(at); // interfaces
  const skipMembers = () => {
    const members = [];
    const n = b.readUInt16BE(at);
    at += 2;
    for (let i = 0; i < n; i++) {
      const member = { flags: b.readUInt16BE(at), name: utf8.get(b.readUInt16BE(at + 2)), descriptor: utf8.get(b.readUInt16BE(at + 4)) };
      let attributes = b.readUInt16BE(at + 6);
      at += 8;
      while (attributes-- > 0) at += 6 + b.readUInt32BE(at + 2);
      members.push(member);
    }
    return members;
  };
  skipMembers(); // fields
  return skipMembers();
}

// What the launcher's call of main needs: "ok", or why it fails.
export function mainMethodFault(bytes) {
  const mains = readMethods(bytes).filter((m) => m.name === 'main' && m.descriptor === '([Ljava/lang/String;)V');
  if (mains.length === 0) return 'has no main(String[]) returning void';
  const [main] = mains;
  if (!(main.flags & ACC_STATIC)) return 'has a main(String[]) that is not static';
  if (!(main.flags & ACC_PUBLIC)) return 'has a main(String[]) that is not public';
  return null;
}
