// What the test wants this VM to do: read from testvm.script beside the DLL
// (format in README.md).
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace testvm {

struct Action {
    enum class Kind { Args, Out, Err, In, Throw, Exit, Thread, Sleep, SleepUntil, Return, ReturnArg, Watch };
    Kind kind;
    std::wstring text;     // Out, Err: the line; Throw: the class (slash form); SleepUntil: the file
    std::wstring message;  // Throw: the message, empty for none
    bool hasMessage = false;
    std::vector<std::wstring> frames;  // Throw: the stack trace lines after "at "
    bool silentTrace = false;          // Throw: the class's printStackTrace prints nothing
    long number = 0;                   // Exit, Return: the value; Thread, Sleep: milliseconds
};

struct ScriptedMethod {
    bool exists = false;
    std::vector<Action> actions;
};

struct ScriptedClass {
    std::wstring name;  // slash form
    ScriptedMethod main;
    bool instanceMain = false;  // main is not static
    ScriptedMethod secondaryMain;
    bool secondaryReturnsInt = false;
    bool mainReturnsInt = false;
    std::wstring superclass;      // slash form; empty: java/lang/Object
    std::wstring signatureClass;  // a class that a method signature names; empty: none
};

struct Script {
    jint createResult = JNI_OK;
    std::vector<std::wstring> rejectedOptions;  // a trailing '*' matches any rest
    jint rejectResult = JNI_ERR;
    jint defaultStackSize = 0;
    long createDelay = 0;  // milliseconds JNI_CreateJavaVM takes
    long archiveWriteMs = 0;  // milliseconds the writing of a class archive takes
    bool archiveSkipped = false;  // the VM writes no class archive at its end
    // A file (a name) beside the DLL that JNI_CreateJavaVM waits for, after
    // its delay, whatever its result; empty: none.
    std::wstring createUntil;
    bool launcherHelper = false;
    // A method lookup that misses leaves no NoSuchMethodError pending, as
    // a VM that reports nothing would.
    bool quietMethodLookup = false;
    std::vector<ScriptedClass> classes;
    // Modules whose presence a watch reports, and whether JNI_CreateJavaVM
    // makes a watch when it is called.
    std::vector<std::wstring> watchedModules;
    bool watchAtCreate = false;

    bool Rejects(const std::wstring& option) const;
};

// The script of this DLL's folder, read once; no file means the defaults.
// A script that cannot be read ends the process (Fatal).
const Script& TheScript();

// Parses the text of a script; on an error returns false with the message.
bool ParseScript(const std::string& utf8, Script& script, std::string& error);

}  // namespace testvm
