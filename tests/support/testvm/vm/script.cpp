#include "script.h"

#include <windows.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>

#include "fatal.h"
#include "log.h"
#include "module_folder.h"
#include "text.h"
#include "base/win_handles.h"

using namespace tavo::base;

namespace testvm {
namespace {

bool ParseNumber(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text.c_str(), &end, 0);
    return errno == 0 && *end == '\0';
}

class Parser {
public:
    explicit Parser(Script& script) : script_(script) {}

    // Returns an empty text on success, else what is wrong with the line.
    std::string Line(const std::string& keyword, const std::string& rest) {
        if (keyword == "create-result") return Number(rest, script_.createResult);
        if (keyword == "reject-result") return Number(rest, script_.rejectResult);
        if (keyword == "stack-size") return Number(rest, script_.defaultStackSize);
        if (keyword == "create-delay") return Number(rest, script_.createDelay);
        if (keyword == "archive-write-ms") return Number(rest, script_.archiveWriteMs);
        if (keyword == "archive-skipped") {
            script_.archiveSkipped = true;
            return {};
        }
        if (keyword == "create-until") {
            if (rest.empty()) return "create-until needs a file name";
            script_.createUntil = FromUtf8(rest);
            return {};
        }
        if (keyword == "reject") {
            if (rest.empty()) return "reject needs an option";
            script_.rejectedOptions.push_back(FromUtf8(rest));
            return {};
        }
        if (keyword == "quiet-method-lookup") {
            script_.quietMethodLookup = true;
            return {};
        }
        if (keyword == "watch-module") {
            if (rest.empty()) return "watch-module needs a module name";
            script_.watchedModules.push_back(FromUtf8(rest));
            return {};
        }
        if (keyword == "watch-create") {
            script_.watchAtCreate = true;
            return {};
        }
        if (keyword == "launcher-helper") {
            script_.launcherHelper = true;
            return {};
        }
        if (keyword == "class") {
            if (rest.empty()) return "class needs a name";
            ScriptedClass cls;
            cls.name = FromUtf8(rest);
            script_.classes.push_back(std::move(cls));
            method_ = nullptr;
            return {};
        }
        if (keyword == "extends" || keyword == "unlinked") {
            if (script_.classes.empty() || method_) return keyword + " must follow its class line";
            if (rest.empty()) return keyword + " needs a class name";
            ScriptedClass& cls = script_.classes.back();
            (keyword == "extends" ? cls.superclass : cls.signatureClass) = FromUtf8(rest);
            return {};
        }
        if (keyword == "main" || keyword == "secondary-main") return Method(keyword, rest);
        return ActionLine(keyword, rest);
    }

private:
    template <typename Int>
    static std::string Number(const std::string& text, Int& target) {
        long value = 0;
        if (!ParseNumber(text, value)) return "not a number: " + text;
        target = static_cast<Int>(value);
        return {};
    }

    std::string Method(const std::string& keyword, const std::string& rest) {
        if (script_.classes.empty()) return keyword + " before any class";
        ScriptedClass& cls = script_.classes.back();
        if (keyword == "main") {
            if (!rest.empty() && rest != "instance" && rest != "int") return "main takes nothing, instance or int";
            cls.instanceMain = rest == "instance";
            cls.mainReturnsInt = rest == "int";
            method_ = &cls.main;
            returnsInt_ = false;
        } else {
            if (rest != "void" && rest != "int") return "secondary-main needs void or int";
            method_ = &cls.secondaryMain;
            cls.secondaryReturnsInt = returnsInt_ = rest == "int";
        }
        if (method_->exists) return keyword + " given twice";
        method_->exists = true;
        return {};
    }

    std::string ActionLine(const std::string& keyword, const std::string& rest) {
        if (!method_) return "unknown keyword or action outside a method: " + keyword;
        Action action{};
        if (keyword == "args" || keyword == "watch" || keyword == "in") {
            action.kind = keyword == "args" ? Action::Kind::Args : keyword == "in" ? Action::Kind::In : Action::Kind::Watch;
        } else if (keyword == "out" || keyword == "err") {
            action.kind = keyword == "out" ? Action::Kind::Out : Action::Kind::Err;
            action.text = FromUtf8(rest);
        } else if (keyword == "throw") {
            const size_t space = rest.find(' ');
            action.kind = Action::Kind::Throw;
            action.text = FromUtf8(rest.substr(0, space));
            action.hasMessage = space != std::string::npos;
            if (action.hasMessage) action.message = FromUtf8(rest.substr(space + 1));
            if (action.text.empty()) return "throw needs a class";
        } else if (keyword == "silent-trace") {
            if (method_->actions.empty() || method_->actions.back().kind != Action::Kind::Throw)
                return "silent-trace must follow throw";
            method_->actions.back().silentTrace = true;
            return {};
        } else if (keyword == "sleep-until") {
            if (rest.empty()) return "sleep-until needs a file name";
            action.kind = Action::Kind::SleepUntil;
            action.text = FromUtf8(rest);
        } else if (keyword == "return-arg") {
            if (!returnsInt_) return "return-arg outside an int method";
            action.kind = Action::Kind::ReturnArg;
        } else if (keyword == "at") {
            if (method_->actions.empty() || method_->actions.back().kind != Action::Kind::Throw)
                return "at must follow throw";
            method_->actions.back().frames.push_back(FromUtf8(rest));
            return {};
        } else if (keyword == "exit" || keyword == "thread" || keyword == "sleep" || keyword == "return") {
            static const std::pair<const char*, Action::Kind> kinds[] = {{"exit", Action::Kind::Exit},
                                                                         {"thread", Action::Kind::Thread},
                                                                         {"sleep", Action::Kind::Sleep},
                                                                         {"return", Action::Kind::Return}};
            for (const auto& [name, kind] : kinds)
                if (keyword == name) action.kind = kind;
            if (std::string error = Number(rest, action.number); !error.empty()) return error;
            if (action.kind == Action::Kind::Return && !returnsInt_) return "return outside an int method";
        } else {
            return "unknown action: " + keyword;
        }
        method_->actions.push_back(std::move(action));
        return {};
    }

    Script& script_;
    ScriptedMethod* method_ = nullptr;
    bool returnsInt_ = false;
};

std::string ReadFileBytes(const std::wstring& path, bool& found) {
    UniqueFile file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    found = static_cast<bool>(file);
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (file && ReadFile(file.Get(), buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
    return bytes;
}

}  // namespace

bool Script::Rejects(const std::wstring& option) const {
    for (const std::wstring& pattern : rejectedOptions) {
        if (!pattern.empty() && pattern.back() == L'*') {
            if (option.compare(0, pattern.size() - 1, pattern, 0, pattern.size() - 1) == 0) return true;
        } else if (option == pattern) {
            return true;
        }
    }
    return false;
}

bool ParseScript(const std::string& utf8, Script& script, std::string& error) {
    Parser parser(script);
    size_t start = utf8.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (int number = 1; start < utf8.size(); ++number) {
        size_t end = utf8.find('\n', start);
        if (end == std::string::npos) end = utf8.size();
        std::string line = utf8.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t space = line.find(' ');
        const std::string message =
            parser.Line(line.substr(0, space), space == std::string::npos ? std::string() : line.substr(space + 1));
        if (!message.empty()) {
            error = "script line " + std::to_string(number) + ": " + message;
            return false;
        }
    }
    return true;
}

const Script& TheScript() {
    static Script script;
    static std::once_flag once;
    std::call_once(once, [] {
        const std::wstring path = ModuleFolder() + L"testvm.script";
        bool found = false;
        const std::string text = ReadFileBytes(path, found);
        Record("SCRIPT").Wide("path", path).Bool("found", found).Write();
        std::string error;
        if (found && !ParseScript(text, script, error)) Fatal(error);
    });
    return script;
}

}  // namespace testvm
