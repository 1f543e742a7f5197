// The keys a description may hold: the launcher's own sections, copied into
// every settings file the tool writes, and [Package], which only the tool
// reads.

export const PACKAGE = 'Package';
export const RUNTIME = 'Java Runtime Environment';
export const CLASS_PATH = 'Class Path';
export const APPLICATION = 'Application';
export const DISPLAY = 'Display';
export const PRODUCT = 'Product Information';

// Every key the launcher reads, by section (see the settings file reference,
// docs/reference.md).
export const LAUNCHER_KEYS = new Map([
  [PRODUCT, ['Product Name', 'Product Code']],
  [RUNTIME, ['Main Class', 'Minimum Version', 'Maximum Version', 'Preferred versions', 'JRE Path', 'JVM Type',
    'JVM Source', 'VM Provider', 'Download URL', 'Search Modern Runtimes', 'System Path', 'Library Path',
    'Virtual Machine Parameters']],
  [APPLICATION, ['Application Type', 'Failure Check', 'Override WorkingDir', 'Pair Product', 'Pair Return Code',
    'Single Instance', 'Embedded Jar', 'Output File', 'Error File', 'Output Append', 'Error Append', 'Cmd']],
  [CLASS_PATH, ['Class Path']],
  [DISPLAY, ['Splash Screen', 'Splash Screen Shadow', 'Preffer Native Splash Screen']],
]);

// Keys the tool writes itself from [Package]; a description that sets them
// would fight the layout.
export const TOOL_KEYS = new Map([
  ['pair product', 'Processors'],
  ['pair return code', 'Processors'],
  ['embedded jar', 'Embed Jar'],
]);

// [Package]: name, meaning and default, in the order of the vendor's guide's table.
export const PACKAGE_KEYS = [
  ['Name', 'File names of the product: `Name.exe`, `Name.ini`, `Name64.exe`, `Name.com`, and the folder `Name` and the archive `Name-Version.zip`.', 'none, required'],
  ['Product Name', 'The version resource\'s product name, the signature\'s description, and `Product Name` of `[Product Information]` unless that section sets it.', 'the `Name`'],
  ['Company', 'The version resource\'s company name.', 'empty'],
  ['Description', 'The version resource\'s file description.', 'the product name'],
  ['Version', '1 to 4 numbers of 0 to 65535 (`2.3`, `2.3.4.5`): file and product version, written as given in the version strings and filled up with zeros in the numeric version.', 'none, required'],
  ['Copyright', 'The version resource\'s copyright.', 'empty'],
  ['Icon', 'A square PNG of at least 256 pixels (frames of 256 pixels as PNG and of 48, 32 and 16 pixels scaled down), or an `.ico` taken as is: the executables\' icon.', 'the launcher\'s icon'],
  ['Kinds', '`gui`, `console` or both: `Name.exe` is the GUI launcher; with both, `Name.com` is the console twin beside it, sharing `Name.ini`; `console` alone makes `Name.exe` the console twin.', '`gui`'],
  ['Processors', '`x86`, `x64` or both. With both the x86 executables start the x64 ones (`Name64.exe`, `Name64.com`) as `Pair Product` with `Pair Return Code`, and the pair gets its own `Name64.ini`, written from the same description. With `x64` alone `Name.exe` is the x86-64 launcher.', '`x86 x64`'],
  ['Jars', 'Files or patterns (`*`, `?`) relative to the description, separated by `;`: copied into `lib\\`, and `Class Path` lists them unless `[Class Path]` sets it. Each must match a file.', 'none; required unless `Embed Jar` is given'],
  ['Embed Jar', 'One jar appended to every executable, with `Embedded Jar=Yes`; it is not copied into `lib\\` as well.', 'none'],
  ['Runtime', 'A Java runtime folder bundled as `jre\\`. Its VM library\'s processor must fit: x86 for x86 executables without an x64 pair, x86-64 for x64 ones or an x86 product with its x64 pair.', 'none: the launcher searches the installed runtimes'],
  ['Splash', 'A picture copied beside the executables and named in `Splash Screen` as `%TAVO_EXE_DIR%\\file`, so that it shows whatever the current directory is.', 'none'],
  ['Execution Level', '`asInvoker`, `highestAvailable` or `requireAdministrator`: the manifest\'s `requestedExecutionLevel`; the rest of the manifest stays as it is.', '`asInvoker`'],
  ['Language', 'The language of a translation added beside the launcher\'s German texts: `de` (none), `en` or a texts file of your own, as [Languages](#languages) describes.', '`de`'],
  ['Certificate', 'A `.pfx` (or `.p12`) file, or a PEM file with the certificate and its private key: every executable is signed with it, after branding and embedding.', 'none, not signed'],
  ['Certificate Password Variable', 'The name of the environment variable that holds the certificate\'s password (never the password itself).', 'none, no password'],
  ['Time Stamp URL', 'An `http://` or `https://` RFC 3161 time-stamp server for the signatures.', 'none, no time stamp'],
];
