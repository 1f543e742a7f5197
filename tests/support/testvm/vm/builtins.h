// The classes of this VM's Java library and the scripted application classes.
#pragma once

#include <string>
#include <vector>

namespace testvm {

struct Script;
struct Vm;

// java.lang: Object, Class, String, System and the exception classes.
void DefineLangClasses(Vm& vm);
// java.lang.Class's getName and getMethod, and java.lang.reflect.Method.
void DefineReflection(Vm& vm);
// java.io: the output streams.
void DefineIoClasses(Vm& vm);
// sun.launcher.LauncherHelper with checkAndLoadMain.
void DefineLauncherHelper(Vm& vm);
// The application classes of the script that an entry of the class path
// holds, and the exception classes they throw.
void DefineScriptedClasses(Vm& vm, const Script& script, const std::vector<std::string>& classPath);

}  // namespace testvm
