// What the PE headers of an executable or DLL say: its processor, its
// subsystem and its Authenticode certificate table.

export const MACHINES = new Map([[0x14c, 'x86'], [0x8664, 'x64'], [0xaa64, 'arm64']]);
const SUBSYSTEMS = new Map([[2, 'gui'], [3, 'console']]);

// null when the bytes are no PE image.
export function readPeHeaders(bytes) {
  if (bytes.length < 0x40 || bytes[0] !== 0x4d || bytes[1] !== 0x5a) return null;
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const pe = view.getUint32(0x3c, true);
  if (pe + 24 > bytes.length || view.getUint32(pe, true) !== 0x00004550) return null;
  const machineCode = view.getUint16(pe + 4, true);
  const optional = pe + 24;
  if (optional + 2 > bytes.length) return null;
  const magic = view.getUint16(optional, true);
  const directories = magic === 0x20b ? optional + 112 : magic === 0x10b ? optional + 96 : -1;
  if (directories < 0 || directories + 5 * 8 > bytes.length) return null;
  const subsystemCode = view.getUint16(optional + 68, true);
  const security = directories + 4 * 8;
  return {
    machine: MACHINES.get(machineCode) || `unknown (0x${machineCode.toString(16)})`,
    subsystem: SUBSYSTEMS.get(subsystemCode) || `other (${subsystemCode})`,
    certificateTable: { offset: view.getUint32(security, true), size: view.getUint32(security + 4, true) },
  };
}
