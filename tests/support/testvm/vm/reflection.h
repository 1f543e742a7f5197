// Looking up a public method as java.lang.Class.getMethod does; shared by
// getMethod itself and the launcher helper, which looks for main that way.
#pragma once

#include <string>
#include <vector>

#include "classes.h"

namespace testvm {

struct PublicMethod {
    const MethodDef* method = nullptr;
    // The class that a method signature of the class or a superclass names
    // and that does not exist: the lookup then fails with NoClassDefFoundError
    // before it looks at any method. Null when there is none.
    const std::wstring* missingClass = nullptr;
};

PublicMethod LookUpPublicMethod(const ClassDef& cls, const std::wstring& name,
                                const std::vector<std::wstring>& parameters);

// The binary name, as Class.getName gives it ("java.lang.String",
// "[Ljava.lang.String;", "void").
std::wstring BinaryName(const ClassDef& cls);

}  // namespace testvm
