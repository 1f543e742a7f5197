// What tests use to drive the test VM: copy a variant of the DLL into place,
// script it, and read back its log. The formats are described in README.md.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testvm {

// The builds of the DLL: all exports, or one of them missing.
// WithDependency is Full, importing recorddep.dll (tests/support/recorddep),
// which the test puts where the VM's dependencies may be looked for.
enum class Variant { Full, NoBootLoader, NoCreate, NoDefaults, WithDependency };

// "testvm.dll", "testvm_noboot.dll", "testvm_nocreate.dll", "testvm_nodefaults.dll" or "testvm_dependency.dll".
std::wstring VariantFileName(Variant variant);

// Copies the variant from binDir (by default this build tree's bin folder) to
// dllPath, replacing a file there and creating the missing folders. Throws
// std::filesystem::filesystem_error on failure.
void CopyVm(Variant variant, const std::wstring& dllPath);
void CopyVm(Variant variant, const std::wstring& dllPath, const std::wstring& binDir);

// The script and log file beside a copy of the DLL.
std::wstring ScriptPath(const std::wstring& dllPath);
std::wstring LogPath(const std::wstring& dllPath);

enum class SecondaryForm { Void, Int };

// Builds a script line by line. The actions (RecordArgs to Return) belong to
// the method begun last with Main or SecondaryMain, of the class named last.
// Texts must be single lines; a line break throws std::invalid_argument.
class Script {
public:
    Script& CreateResult(int code);
    // A trailing '*' rejects every option that starts with the text before it.
    Script& Reject(const std::wstring& option);
    Script& RejectResult(int code);
    Script& DefaultStackSize(long bytes);
    // JNI_CreateJavaVM takes this long before it creates the VM.
    Script& CreateDelay(unsigned milliseconds);
    // JNI_CreateJavaVM then waits until the file (a name) exists beside the
    // DLL, whatever it returns.
    Script& CreateUntilFile(const std::wstring& fileName);
    // Writing a class archive at the VM's end takes this long.
    Script& ArchiveWriteTime(unsigned milliseconds);
    // The VM writes no class archive at its end, asked for one or not.
    Script& ArchiveSkipped();
    Script& LauncherHelper();
    Script& QuietMethodLookup();
    // A watch reports whether this module is loaded in the process.
    Script& WatchModule(const std::wstring& name);
    // JNI_CreateJavaVM makes a watch once it has taken its CreateDelay.
    Script& WatchAtCreate();

    // A class exists for the VM only when the launcher's class path holds its
    // class file (WriteJar).
    Script& Class(const std::wstring& slashName);
    Script& Main();
    // A main(String[]) that is not static.
    Script& InstanceMain();
    // A static main(String[]) that returns an int.
    Script& IntMain();
    // Right after Class: the class's superclass (scripted before it); a
    // class whose superclass does not exist does not load.
    Script& Extends(const std::wstring& slashName);
    // Right after Class: a method signature of the class names this class;
    // when it does not exist, looking up the class's public methods fails
    // with NoClassDefFoundError.
    Script& Unlinked(const std::wstring& slashName);
    Script& SecondaryMain(SecondaryForm form);

    Script& RecordArgs();
    Script& Out(const std::wstring& line);
    Script& Err(const std::wstring& line);
    // The exception ends the method and stays pending; its stack trace text is
    // "class: message" (just the class without a message) and "\tat frame"
    // lines. A class the VM does not know becomes a RuntimeException.
    Script& Throw(const std::wstring& slashClass, const std::optional<std::wstring>& message,
                  const std::vector<std::wstring>& frames = {});
    // The exception of the Throw just before, whose class the VM must not
    // know, prints nothing in printStackTrace.
    Script& SilentTrace();
    Script& Exit(int code);
    Script& StartThread(unsigned milliseconds);
    Script& Sleep(unsigned milliseconds);
    // Reads one line of standard input (System.in) into an IN record.
    Script& ReadInputLine();
    // Sleeps until the file (a name) exists beside the DLL.
    Script& SleepUntilFile(const std::wstring& fileName);
    Script& Return(int value);
    // Ends an int secondaryMain with its first argument read as a number.
    Script& ReturnFirstArgument();
    // MODULE, WINDOW and DPI records of what the process holds at this point.
    Script& Watch();

    // The script file's content, UTF-8.
    std::string Text() const;
    // Writes it to ScriptPath(dllPath).
    void WriteBeside(const std::wstring& dllPath) const;
    // The classes named so far, slash form.
    const std::vector<std::wstring>& ClassNames() const { return classNames_; }

private:
    Script& Line(const std::wstring& keyword, const std::wstring& rest = {});
    std::wstring text_;
    std::vector<std::wstring> classNames_;
};

// Writes a jar (a zip of stored, empty entries) whose central directory lists
// NAME.class for each class name (slash form), creating missing folders.
// Throws std::runtime_error when it cannot be written.
void WriteJar(const std::wstring& path, const std::vector<std::wstring>& classNames);

// One line of the log: the event and its fields, unescaped.
struct Record {
    std::wstring event;
    std::vector<std::pair<std::wstring, std::wstring>> fields;

    bool Has(const std::wstring& key) const;
    // The field's value, empty when the record has no such field.
    std::wstring Get(const std::wstring& key) const;
    // The field as a number; 0 when it is missing or not a number.
    long long Number(const std::wstring& key) const;
    // The record as one readable line, for failure messages.
    std::wstring Line() const;
};

Record ParseRecord(const std::string& utf8Line);

class Log {
public:
    Log() = default;
    explicit Log(std::vector<Record> records) : records_(std::move(records)) {}

    // The log file's records; none when the file does not exist.
    static Log Read(const std::wstring& logPath);

    const std::vector<Record>& Records() const { return records_; }
    std::vector<Record> All(const std::wstring& event) const;
    // The first record of the event, if any.
    std::optional<Record> First(const std::wstring& event) const;
    size_t Count(const std::wstring& event) const;
    // The "text" fields of the event's records, e.g. what went to the VM's
    // default System.out ("OUT") or System.err ("ERR").
    std::vector<std::wstring> Texts(const std::wstring& event) const;
    // The event's records as lines, for failure messages.
    std::wstring Describe(const std::wstring& event) const;

private:
    std::vector<Record> records_;
};

Log ReadLogBeside(const std::wstring& dllPath);

}  // namespace testvm
