// Self-test of the test VM: loads copies of the DLL into this process and
// checks the behaviour that the end-to-end tests rely on.
#include "base/win_handles.h"
#include "jni/jdk11_init_args.h"
#include "jni/jni_entry_points.h"
#include "launcher_driver.h"
#include "testvm_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace tavo::jni;
using namespace tavo::base;

namespace {

using testvm::Log;
using testvm::Script;
using testvm::Variant;

void JNICALL ExitHook(jint) {}
void JNICALL AbortHook() {}

// A copy of one variant of the test VM in a folder of its own, laid out as in
// a runtime and loaded into this process, so that every test has a fresh VM.
class LoadedVm {
public:
    LoadedVm(Variant variant, const Script& script) : dll_(folder_ / L"bin\\client\\jvm.dll") {
        testvm::CopyVm(variant, dll_);
        script.WriteBeside(dll_);
        module_.Reset(LoadLibraryW(dll_.c_str()));
    }

    bool Loaded() const { return static_cast<bool>(module_); }
    bool Exports(const char* name) const { return GetProcAddress(module_.Get(), name) != nullptr; }
    template <typename Function>
    Function Export(const char* name) const {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(module_.Get(), name)));
    }
    Log ReadLog() const { return testvm::ReadLogBeside(dll_); }
    std::wstring FilePath(const std::wstring& name) const { return folder_ / name; }

private:
    e2e::TempFolder folder_;  // destroyed after the module is unloaded
    std::wstring dll_;
    UniqueModule module_;
};

struct CreatedVm {
    jint result = JNI_ERR;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
};

CreatedVm CreateVm(const LoadedVm& loaded, std::vector<std::string> options, bool ignoreUnrecognized = false) {
    std::vector<JavaVMOption> vmOptions;
    for (std::string& option : options) vmOptions.push_back(JavaVMOption{option.data(), nullptr});
    vmOptions.push_back(JavaVMOption{const_cast<char*>("abort"), reinterpret_cast<void*>(&AbortHook)});
    vmOptions.push_back(JavaVMOption{const_cast<char*>("exit"), reinterpret_cast<void*>(&ExitHook)});
    JavaVMInitArgs args{JNI_VERSION_1_2, static_cast<jint>(vmOptions.size()), vmOptions.data(),
                        static_cast<jboolean>(ignoreUnrecognized ? JNI_TRUE : JNI_FALSE)};
    CreatedVm created;
    created.result = loaded.Export<CreateJavaVmFunction>("JNI_CreateJavaVM")(
        &created.vm, reinterpret_cast<void**>(&created.env), &args);
    return created;
}

DWORD WINAPI RunWork(void* parameter) {
    (*static_cast<const std::function<void()>*>(parameter))();
    return 0;
}

// Runs work on a new thread with the given stack reservation and waits for it.
void RunOnThread(SIZE_T stackReserve, const std::function<void()>& work) {
    UniqueHandle thread(CreateThread(nullptr, stackReserve, RunWork, const_cast<std::function<void()>*>(&work),
                                     STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr));
    ASSERT_TRUE(thread);
    WaitForSingleObject(thread.Get(), INFINITE);
}

jstring NewString(JNIEnv* env, const std::wstring& text) {
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID init = env->GetMethodID(stringClass, "<init>", "([C)V");
    const auto length = static_cast<jsize>(text.size());
    jcharArray chars = env->NewCharArray(length);
    env->SetCharArrayRegion(chars, 0, length, reinterpret_cast<const jchar*>(text.data()));
    auto string = static_cast<jstring>(env->NewObject(stringClass, init, chars));
    env->DeleteLocalRef(chars);
    return string;
}

jobjectArray NewStringArray(JNIEnv* env, const std::vector<std::wstring>& texts) {
    jobjectArray array =
        env->NewObjectArray(static_cast<jsize>(texts.size()), env->FindClass("java/lang/String"), nullptr);
    for (size_t i = 0; i < texts.size(); ++i)
        env->SetObjectArrayElement(array, static_cast<jsize>(i), NewString(env, texts[i]));
    return array;
}

// System.setOut or setErr to a PrintStream on a FileOutputStream.
void RedirectStream(JNIEnv* env, const char* setter, const std::wstring& path, bool append) {
    jclass fileClass = env->FindClass("java/io/FileOutputStream");
    jobject file = env->NewObject(fileClass, env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;Z)V"),
                                  NewString(env, path), append ? JNI_TRUE : JNI_FALSE);
    jclass printClass = env->FindClass("java/io/PrintStream");
    jobject print =
        env->NewObject(printClass, env->GetMethodID(printClass, "<init>", "(Ljava/io/OutputStream;)V"), file);
    jclass system = env->FindClass("java/lang/System");
    env->CallStaticVoidMethod(system, env->GetStaticMethodID(system, setter, "(Ljava/io/PrintStream;)V"), print);
    EXPECT_FALSE(env->ExceptionCheck());
}

void CallMain(JNIEnv* env, const char* cls, const std::vector<std::wstring>& args) {
    jclass mainClass = env->FindClass(cls);
    env->CallStaticVoidMethod(mainClass, env->GetStaticMethodID(mainClass, "main", "([Ljava/lang/String;)V"),
                              NewStringArray(env, args));
}

// Loads a VM per test; at the end no test may have broken a rule of JNI
// unless it says so.
class TestVm : public testing::Test {
protected:
    const LoadedVm& Load(const Script& script = {}, Variant variant = Variant::Full) {
        loaded_ = std::make_unique<LoadedVm>(variant, script);
        EXPECT_TRUE(loaded_->Loaded());
        return *loaded_;
    }
    // The VM with a class path of one jar holding the script's classes.
    JNIEnv* LoadAndCreate(const Script& script = {}) {
        const LoadedVm& loaded = Load(script);
        const std::wstring jar = loaded.FilePath(L"app.jar");
        testvm::WriteJar(jar, script.ClassNames());
        return CreateWith(loaded, {"-Djava.class.path=" + std::string(jar.begin(), jar.end())});
    }
    JNIEnv* CreateWith(const LoadedVm& loaded, const std::vector<std::string>& options) {
        const CreatedVm created = CreateVm(loaded, options);
        EXPECT_EQ(created.result, JNI_OK);
        vm_ = created.vm;
        return created.env;
    }
    Log ReadLog() const { return loaded_->ReadLog(); }

    void ExpectNoViolations() const {
        const Log log = ReadLog();
        EXPECT_EQ(log.Count(L"VIOLATION"), 0u) << log.Describe(L"VIOLATION");
    }
    void TearDown() override {
        if (loaded_ && !violationsExpected_) ExpectNoViolations();
    }

    std::unique_ptr<LoadedVm> loaded_;
    JavaVM* vm_ = nullptr;
    bool violationsExpected_ = false;
};

struct ExportCase {
    Variant variant;
    bool create, defaults, bootLoader;
};

TEST_F(TestVm, EachVariantExportsItsPlainNames) {
    const ExportCase cases[] = {
        {Variant::Full, true, true, true},
        {Variant::NoBootLoader, true, true, false},
        {Variant::NoCreate, false, true, true},
        {Variant::NoDefaults, true, false, true},
    };
    for (const ExportCase& c : cases) {
        SCOPED_TRACE(testvm::VariantFileName(c.variant));
        const LoadedVm vm(c.variant, Script());
        ASSERT_TRUE(vm.Loaded());
        EXPECT_EQ(vm.Exports("JNI_CreateJavaVM"), c.create);
        EXPECT_EQ(vm.Exports("JNI_GetDefaultJavaVMInitArgs"), c.defaults);
        EXPECT_EQ(vm.Exports("JVM_FindClassFromBootLoader"), c.bootLoader);
    }
}

struct CreationCase {
    const char* name;
    Script script;
    std::vector<std::string> options;
    bool ignoreUnrecognized;
    jint expected;
};

TEST_F(TestVm, CreationResultFollowsScriptAndRejectedOptions) {
    const CreationCase cases[] = {
        {"accepted", Script().Reject(L"-Xbad"), {"-Xmx64m", "-Dx=1"}, false, JNI_OK},
        {"rejected", Script().Reject(L"-Xbad"), {"-Xmx64m", "-Xbad"}, false, JNI_ERR},
        {"rejected but ignored", Script().Reject(L"-Xbad"), {"-Xbad"}, true, JNI_OK},
        {"prefix with own code", Script().Reject(L"-Xmx*").RejectResult(JNI_ENOMEM), {"-Xmx99g"}, false, JNI_ENOMEM},
        {"scripted failure", Script().CreateResult(-7), {}, false, -7},
    };
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedVm loaded(Variant::Full, c.script);
        const CreatedVm created = CreateVm(loaded, c.options, c.ignoreUnrecognized);
        EXPECT_EQ(created.result, c.expected);
        EXPECT_EQ(created.vm != nullptr, c.expected == JNI_OK);
        EXPECT_EQ(created.env != nullptr, c.expected == JNI_OK);
        EXPECT_EQ(loaded.ReadLog().First(L"JNI_CreateJavaVM").value().Number(L"result"), c.expected);
    }
}

TEST_F(TestVm, CreationLogsArgumentsHooksAndTheCreatingThreadsStack) {
    const LoadedVm& loaded = Load();
    char ansi[16] = {};
    WideCharToMultiByte(CP_ACP, 0, L"-Dn=\u00e9", -1, ansi, sizeof ansi, nullptr, nullptr);
    const SIZE_T reserve = 3 * 1024 * 1024;
    RunOnThread(reserve, [&] { EXPECT_EQ(CreateVm(loaded, {ansi, "-Xss1m"}).result, JNI_OK); });

    const Log log = ReadLog();
    const auto create = log.First(L"JNI_CreateJavaVM");
    ASSERT_TRUE(create);
    EXPECT_EQ(create->Get(L"version"), L"0x00010002");
    EXPECT_EQ(create->Number(L"nOptions"), 4);
    EXPECT_EQ(create->Get(L"ignoreUnrecognized"), L"false");
    EXPECT_EQ(create->Get(L"exitHook"), L"true");
    EXPECT_EQ(create->Get(L"abortHook"), L"true");
    EXPECT_EQ(create->Number(L"stackReserved"), static_cast<long long>(reserve));

    const std::vector<testvm::Record> options = log.All(L"OPTION");
    ASSERT_EQ(options.size(), 4u);
    wchar_t decoded[16] = {};
    MultiByteToWideChar(CP_ACP, 0, ansi, -1, decoded, 16);
    const std::pair<std::wstring, const wchar_t*> expected[] = {
        {decoded, L"null"}, {L"-Xss1m", L"null"}, {L"abort", L"set"}, {L"exit", L"set"}};
    for (size_t i = 0; i < options.size(); ++i) {
        EXPECT_EQ(options[i].Get(L"string"), expected[i].first);
        EXPECT_EQ(options[i].Get(L"extraInfo"), expected[i].second);
    }
}

// A creation that takes until the test has seen what it waits for, also one
// that fails.
TEST_F(TestVm, CreationWaitsForItsFileWhateverItsResult) {
    for (const jint expected : {JNI_OK, -7}) {
        SCOPED_TRACE(expected);
        const LoadedVm loaded(Variant::Full, Script().CreateResult(expected).CreateUntilFile(L"go"));
        std::thread release([&loaded] {
            Sleep(300);
            e2e::WriteTextFile(loaded.FilePath(L"bin\\client\\go"), L"");
        });
        const ULONGLONG start = GetTickCount64();
        EXPECT_EQ(CreateVm(loaded, {}).result, expected);
        EXPECT_GE(GetTickCount64() - start, 250u);
        release.join();
    }
}

TEST_F(TestVm, ReportsTheScriptedDefaultStackSize) {
    const std::pair<Script, jint> cases[] = {{Script(), 0}, {Script().DefaultStackSize(327680), 327680}};
    for (const auto& [script, expected] : cases) {
        const LoadedVm loaded(Variant::Full, script);
        JDK1_1InitArgs args{};
        args.version = JNI_VERSION_1_1;
        loaded.Export<GetDefaultJavaVmInitArgsFunction>("JNI_GetDefaultJavaVMInitArgs")(&args);
        EXPECT_EQ(args.javaStackSize, expected);
        EXPECT_EQ(loaded.ReadLog().First(L"JNI_GetDefaultJavaVMInitArgs").value().Number(L"javaStackSize"), expected);
    }
}

TEST_F(TestVm, FindClassOfAMissingClassLeavesNoClassDefFoundErrorPending) {
    JNIEnv* env = LoadAndCreate(Script().Class(L"com/example/App"));
    EXPECT_NE(env->FindClass("com/example/App"), nullptr);
    EXPECT_FALSE(env->ExceptionCheck());

    EXPECT_EQ(env->FindClass("com/example/Missing"), nullptr);
    EXPECT_NE(env->ExceptionOccurred(), nullptr);
    env->ExceptionDescribe();
    EXPECT_EQ(env->ExceptionOccurred(), nullptr);

    const Log log = ReadLog();
    const auto thrown = log.First(L"THROW");
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->Get(L"class"), L"java/lang/NoClassDefFoundError");
    const std::wstring printed = L"Exception in thread \"main\" java.lang.NoClassDefFoundError: com/example/Missing";
    EXPECT_EQ(log.Texts(L"ERR"), std::vector<std::wstring>{printed});
}

// An application class exists only where an entry of -Djava.class.path
// holds its class file: a folder with it below, or a jar whose central
// directory lists it.
TEST_F(TestVm, ApplicationClassesComeFromTheClassPath) {
    struct Case {
        const char* name;
        std::vector<std::wstring> entries;  // below the VM's folder; "missing" is not created
        bool found;
    };
    const Case cases[] = {
        {"jar listing it", {L"app.jar"}, true},
        {"jar listing others", {L"other.jar"}, false},
        {"second of three entries", {L"missing", L"app.jar", L"other.jar"}, true},
        {"folder holding the file", {L"classes"}, true},
        {"folder without it", {L"empty"}, false},
        {"file that is no zip", {L"plain.jar"}, false},
        {"missing entry", {L"missing"}, false},
        {"no class path", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadedVm& loaded = Load(Script().Class(L"com/example/App").Main());
        testvm::WriteJar(loaded.FilePath(L"app.jar"), {L"com/example/Util", L"com/example/App"});
        testvm::WriteJar(loaded.FilePath(L"other.jar"), {L"com/example/Util", L"com/example/App2"});
        e2e::WriteTextFile(loaded.FilePath(L"classes\\com\\example\\App.class"), L"");
        e2e::WriteTextFile(loaded.FilePath(L"empty\\com\\example\\Util.class"), L"");
        e2e::WriteTextFile(loaded.FilePath(L"plain.jar"), L"com/example/App.class");
        std::vector<std::string> options;
        if (!c.entries.empty()) {
            std::wstring value;
            for (const std::wstring& entry : c.entries) value += (value.empty() ? L"" : L";") + loaded.FilePath(entry);
            options.push_back("-Djava.class.path=" + std::string(value.begin(), value.end()));
        }
        JNIEnv* env = CreateWith(loaded, options);
        EXPECT_EQ(env->FindClass("com/example/App") != nullptr, c.found);
        EXPECT_EQ(env->ExceptionCheck() == JNI_TRUE, !c.found);
        env->ExceptionClear();
        const auto record = ReadLog().First(L"CLASS");
        ASSERT_TRUE(record);
        EXPECT_EQ(record->Get(L"entry") != L"none", c.found) << record->Line();
    }
}

// Class.forName(name, false, the system class loader), as the launcher asks
// before it lets the helper load the class: binary names with dots only.
TEST_F(TestVm, ForNameFindsClassesByTheirBinaryName) {
    JNIEnv* env = LoadAndCreate(Script().Class(L"com/example/App").Main());
    jclass loaderClass = env->FindClass("java/lang/ClassLoader");
    jobject loader = env->CallStaticObjectMethod(
        loaderClass, env->GetStaticMethodID(loaderClass, "getSystemClassLoader", "()Ljava/lang/ClassLoader;"));
    ASSERT_FALSE(env->ExceptionCheck());
    ASSERT_NE(loader, nullptr);
    jclass classClass = env->FindClass("java/lang/Class");
    jmethodID forName =
        env->GetStaticMethodID(classClass, "forName", "(Ljava/lang/String;ZLjava/lang/ClassLoader;)Ljava/lang/Class;");
    ASSERT_NE(forName, nullptr);
    const std::pair<const wchar_t*, bool> cases[] = {
        {L"com.example.App", true}, {L"java.lang.String", true}, {L"com/example/App", false},
        {L"com.example.Gone", false}, {L"", false}};
    for (const auto& [name, found] : cases) {
        jobject cls = env->CallStaticObjectMethod(classClass, forName, NewString(env, name), JNI_FALSE, loader);
        jthrowable thrown = env->ExceptionOccurred();
        env->ExceptionClear();
        EXPECT_EQ(cls != nullptr, found) << name;
        EXPECT_EQ(thrown == nullptr, found);
    }
    const std::vector<testvm::Record> thrown = ReadLog().All(L"THROW");
    ASSERT_EQ(thrown.size(), 3u);
    EXPECT_EQ(thrown[0].Get(L"text"), L"java.lang.ClassNotFoundException: com/example/App");
}

TEST_F(TestVm, MissingMethodLeavesNoSuchMethodErrorPending) {
    JNIEnv* env = LoadAndCreate(Script().Class(L"com/example/NoMain").Class(L"com/example/App").Main());
    jclass noMain = env->FindClass("com/example/NoMain");
    EXPECT_EQ(env->GetStaticMethodID(noMain, "main", "([Ljava/lang/String;)V"), nullptr);
    EXPECT_TRUE(env->ExceptionCheck());
    env->ExceptionClear();
    jclass app = env->FindClass("com/example/App");
    EXPECT_EQ(env->GetMethodID(app, "main", "([Ljava/lang/String;)V"), nullptr) << "main is static";
    EXPECT_TRUE(env->ExceptionCheck());
    env->ExceptionClear();
    EXPECT_NE(env->GetStaticMethodID(app, "main", "([Ljava/lang/String;)V"), nullptr);
    EXPECT_EQ(ReadLog().Count(L"THROW"), 2u);
}

TEST_F(TestVm, GetStringUtfCharsGivesModifiedUtf8) {
    JNIEnv* env = LoadAndCreate();
    const std::wstring text = std::wstring(L"A\u00e9\u20ac\U0001F600") + L'\0' + L"z";
    jstring string = NewString(env, text);
    jboolean isCopy = JNI_FALSE;
    const char* utf = env->GetStringUTFChars(string, &isCopy);
    ASSERT_NE(utf, nullptr);
    const std::string expected = "A\xC3\xA9\xE2\x82\xAC\xED\xA0\xBD\xED\xB8\x80\xC0\x80z";
    EXPECT_EQ(std::string(utf), expected);
    EXPECT_EQ(isCopy, JNI_TRUE);
    env->ReleaseStringUTFChars(string, utf);
}

TEST_F(TestVm, MainRecordsItsArgumentsAndSecondaryMainReturnsItsValue) {
    JNIEnv* env = LoadAndCreate(Script()
                                    .Class(L"com/example/App")
                                    .Main()
                                    .RecordArgs()
                                    .SecondaryMain(testvm::SecondaryForm::Int)
                                    .RecordArgs()
                                    .Return(5));
    // The plain (...) and the A form here, the V form in the C++ wrappers elsewhere.
    jclass app = env->FindClass("com/example/App");
    jmethodID main = env->GetStaticMethodID(app, "main", "([Ljava/lang/String;)V");
    env->functions->CallStaticVoidMethod(env, app, main, NewStringArray(env, {L"a b", L"\u00fc\u4e2d"}));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(env->GetStaticMethodID(app, "secondaryMain", "([Ljava/lang/String;)V"), nullptr);
    env->ExceptionClear();
    jmethodID secondary = env->GetStaticMethodID(app, "secondaryMain", "([Ljava/lang/String;)I");
    jvalue secondaryArgs[1];
    secondaryArgs[0].l = NewStringArray(env, {L""});
    EXPECT_EQ(env->CallStaticIntMethodA(app, secondary, secondaryArgs), 5);

    const std::vector<testvm::Record> args = ReadLog().All(L"ARGS");
    ASSERT_EQ(args.size(), 2u);
    EXPECT_EQ(args[0].Get(L"method"), L"main");
    EXPECT_EQ(args[0].Number(L"count"), 2);
    EXPECT_EQ(args[0].Get(L"arg0"), L"a b");
    EXPECT_EQ(args[0].Get(L"arg1"), L"\u00fc\u4e2d");
    EXPECT_EQ(args[1].Get(L"method"), L"secondaryMain");
    EXPECT_EQ(args[1].Number(L"count"), 1);
    EXPECT_TRUE(args[1].Has(L"arg0"));
}

TEST_F(TestVm, SecondaryMainCanWaitForAFileAndAnswerWithItsFirstArgument) {
    JNIEnv* env = LoadAndCreate(Script()
                                    .Class(L"com/example/App")
                                    .SecondaryMain(testvm::SecondaryForm::Int)
                                    .SleepUntilFile(L"go")
                                    .ReturnFirstArgument());
    jclass app = env->FindClass("com/example/App");
    jmethodID secondary = env->GetStaticMethodID(app, "secondaryMain", "([Ljava/lang/String;)I");
    // Taken before the releasing thread exists, so the file comes at least
    // 300 ms after it, however late either thread runs.
    const ULONGLONG start = GetTickCount64();
    std::thread release([this] {
        Sleep(300);
        e2e::WriteTextFile(loaded_->FilePath(L"bin\\client\\go"), L"");
    });
    EXPECT_EQ(env->CallStaticIntMethod(app, secondary, NewStringArray(env, {L"42", L"x"})), 42);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_GE(GetTickCount64() - start, 250u);
    release.join();
    // No first argument, or one that is no number: 0.
    EXPECT_EQ(env->CallStaticIntMethod(app, secondary, NewStringArray(env, {})), 0);
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(env->CallStaticIntMethod(app, secondary, NewStringArray(env, {L"x"})), 0);
    EXPECT_FALSE(env->ExceptionCheck());
}

const Script kThrowingApp = Script()
                                .Class(L"com/example/App")
                                .Main()
                                .Out(L"started")
                                .Throw(L"java/lang/IllegalStateException", L"boom \u00e4",
                                       {L"com.example.App.run(App.java:12)", L"com.example.App.main(App.java:7)"});

// As HotSpot prints it: the thread on the VM's own error stream, the stack
// trace on System.err, here the same stream.
TEST_F(TestVm, ExceptionDescribePrintsTheThreadAndTheStackTraceOnTheDefaultSystemErr) {
    JNIEnv* env = LoadAndCreate(kThrowingApp);
    CallMain(env, "com/example/App", {});
    ASSERT_TRUE(env->ExceptionCheck());
    env->ExceptionDescribe();
    EXPECT_FALSE(env->ExceptionCheck());

    const Log log = ReadLog();
    EXPECT_EQ(log.Texts(L"OUT"), std::vector<std::wstring>{L"started"});
    const std::vector<std::wstring> trace{L"Exception in thread \"main\" java.lang.IllegalStateException: boom \u00e4",
                                          L"\tat com.example.App.run(App.java:12)",
                                          L"\tat com.example.App.main(App.java:7)"};
    EXPECT_EQ(log.Texts(L"ERR"), trace);
}

struct RedirectCase {
    bool append;
    const char* expectedOut;
};

TEST_F(TestVm, RedirectedStreamsWriteTheirFilesTruncatingOrAppending) {
    const RedirectCase cases[] = {{false, "started\r\n"}, {true, "old\r\nstarted\r\n"}};
    for (const RedirectCase& c : cases) {
        SCOPED_TRACE(c.append ? "append" : "truncate");
        JNIEnv* env = LoadAndCreate(kThrowingApp);
        const std::wstring outPath = loaded_->FilePath(L"out.log");
        const std::wstring errPath = loaded_->FilePath(L"err.log");
        e2e::WriteBinaryFile(outPath, "old\r\n");
        RedirectStream(env, "setOut", outPath, c.append);
        RedirectStream(env, "setErr", errPath, c.append);
        CallMain(env, "com/example/App", {});
        env->ExceptionDescribe();

        EXPECT_EQ(e2e::ReadBinaryFile(outPath), c.expectedOut);
        EXPECT_EQ(e2e::ReadBinaryFile(errPath),
                  "java.lang.IllegalStateException: boom \xC3\xA4\r\n"
                  "\tat com.example.App.run(App.java:12)\r\n"
                  "\tat com.example.App.main(App.java:7)\r\n");
        EXPECT_EQ(ReadLog().Count(L"OUT") + ReadLog().Count(L"ERR"), 0u);
        ExpectNoViolations();
    }
}

TEST_F(TestVm, FileOutputStreamOfAnUnopenableFileThrowsFileNotFoundException) {
    JNIEnv* env = LoadAndCreate();
    jclass fileClass = env->FindClass("java/io/FileOutputStream");
    jmethodID init = env->GetMethodID(fileClass, "<init>", "(Ljava/lang/String;Z)V");
    jstring name = NewString(env, loaded_->FilePath(L"missing\\folder\\out.log"));
    EXPECT_EQ(env->NewObject(fileClass, init, name, JNI_FALSE), nullptr);
    ASSERT_TRUE(env->ExceptionCheck());
    env->ExceptionClear();
    const auto thrown = ReadLog().First(L"THROW");
    ASSERT_TRUE(thrown);
    EXPECT_EQ(thrown->Get(L"class"), L"java/io/FileNotFoundException");
}

struct ViolationCase {
    const char* name;
    std::function<void(JNIEnv*)> misuse;
    const wchar_t* function;
    const wchar_t* reasonPart;
};

TEST_F(TestVm, StrictModeLogsViolationsAndCarriesOnWithTheCall) {
    const ViolationCase cases[] = {
        {"exception pending",
         [](JNIEnv* env) {
             env->FindClass("com/example/Missing");
             EXPECT_NE(env->FindClass("java/lang/String"), nullptr);
             EXPECT_TRUE(env->ExceptionCheck()) << "the pending exception survives the call";
             env->ExceptionClear();
         },
         L"FindClass", L"pending"},
        {"foreign thread",
         [](JNIEnv* env) {
             std::thread other([env] { EXPECT_NE(env->FindClass("java/lang/String"), nullptr); });
             other.join();
         },
         L"FindClass", L"another thread"},
        {"deleted reference",
         [](JNIEnv* env) {
             jclass string = env->FindClass("java/lang/String");
             env->DeleteLocalRef(string);
             env->GetMethodID(string, "<init>", "([C)V");
         },
         L"GetMethodID", L"DeleteLocalRef"},
        {"wrong call type",
         [](JNIEnv* env) {
             jclass system = env->FindClass("java/lang/System");
             jmethodID setOut = env->GetStaticMethodID(system, "setOut", "(Ljava/io/PrintStream;)V");
             env->functions->CallStaticObjectMethod(env, system, setOut, nullptr);
         },
         L"CallStaticObjectMethod", L"returns V"},
        // ExceptionDescribe and DeleteLocalRef neither count as the look nor
        // are they held against it.
        {"exception state not looked at after a call",
         [](JNIEnv* env) {
             jclass system = env->FindClass("java/lang/System");
             jmethodID setOut = env->GetStaticMethodID(system, "setOut", "(Ljava/io/PrintStream;)V");
             env->CallStaticVoidMethod(system, setOut, nullptr);
             env->ExceptionDescribe();
             env->DeleteLocalRef(system);
             env->FindClass("java/lang/String");
             env->FindClass("java/lang/String");
         },
         L"FindClass", L"without checking exceptions after CallStaticVoidMethodV"},
    };
    for (const ViolationCase& c : cases) {
        SCOPED_TRACE(c.name);
        JNIEnv* env = LoadAndCreate();
        c.misuse(env);
        const std::vector<testvm::Record> violations = ReadLog().All(L"VIOLATION");
        ASSERT_EQ(violations.size(), 1u) << ReadLog().Describe(L"VIOLATION");
        EXPECT_EQ(violations[0].Get(L"function"), c.function);
        EXPECT_NE(violations[0].Get(L"reason").find(c.reasonPart), std::wstring::npos) << violations[0].Line();
    }
    violationsExpected_ = true;
}

TEST_F(TestVm, LauncherHelperIsFoundByTheBootLoaderOnlyWhenScripted) {
    for (const bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "scripted" : "absent");
        Script script = Script().Class(L"com/example/App").Main();
        if (scripted) script.LauncherHelper();
        JNIEnv* env = LoadAndCreate(script);
        const auto findBoot = loaded_->Export<FindClassFromBootLoaderFunction>("JVM_FindClassFromBootLoader");
        EXPECT_EQ(findBoot(env, "com/example/App"), nullptr) << "application classes are not boot classes";
        jclass helper = findBoot(env, "sun/launcher/LauncherHelper");
        EXPECT_FALSE(env->ExceptionCheck());
        ASSERT_EQ(helper != nullptr, scripted);
        if (!helper) {
            ExpectNoViolations();
            continue;
        }

        jmethodID load = env->GetStaticMethodID(helper, "checkAndLoadMain", "(ZILjava/lang/String;)Ljava/lang/Class;");
        ASSERT_NE(load, nullptr);
        // Like the runtime's helper it takes '/' for '.' too.
        for (const wchar_t* name : {L"com.example.App", L"com/example/App"}) {
            EXPECT_NE(env->CallStaticObjectMethod(helper, load, JNI_TRUE, 1, NewString(env, name)), nullptr);
            EXPECT_FALSE(env->ExceptionCheck());
        }
        ExpectNoViolations();
    }
}

TEST_F(TestVm, DestroyJavaVmWaitsForTheApplicationsThreads) {
    JNIEnv* env = LoadAndCreate(Script().Class(L"com/example/App").Main().StartThread(300));
    CallMain(env, "com/example/App", {});
    const ULONGLONG start = GetTickCount64();
    EXPECT_EQ(vm_->DetachCurrentThread(), JNI_OK);
    EXPECT_EQ(vm_->DestroyJavaVM(), JNI_OK);
    EXPECT_GE(GetTickCount64() - start, 250u);

    const std::vector<testvm::Record> records = ReadLog().Records();
    std::vector<std::wstring> order;
    for (const testvm::Record& record : records)
        if (record.event == L"THREAD_END" || record.event == L"VM_DESTROYED") order.push_back(record.event);
    EXPECT_EQ(order, (std::vector<std::wstring>{L"THREAD_END", L"VM_DESTROYED"}));
}

TEST_F(TestVm, AttachedThreadsGetTheirOwnEnvironment) {
    JNIEnv* env = LoadAndCreate(Script().Class(L"com/example/App").Main());
    std::thread worker([this, env] {
        JNIEnv* own = nullptr;
        ASSERT_EQ(vm_->AttachCurrentThread(reinterpret_cast<void**>(&own), nullptr), JNI_OK);
        EXPECT_NE(own, env);
        EXPECT_NE(own->FindClass("com/example/App"), nullptr);
        EXPECT_EQ(vm_->DetachCurrentThread(), JNI_OK);
    });
    worker.join();
    const Log log = ReadLog();
    EXPECT_EQ(log.First(L"AttachCurrentThread").value().Number(L"result"), JNI_OK);
    EXPECT_EQ(log.First(L"DetachCurrentThread").value().Get(L"attached"), L"true");
    // Once the VM is destroyed, a thread can no longer attach.
    EXPECT_EQ(vm_->DetachCurrentThread(), JNI_OK);
    EXPECT_EQ(vm_->DestroyJavaVM(), JNI_OK);
    std::thread late([this] {
        JNIEnv* own = nullptr;
        EXPECT_EQ(vm_->AttachCurrentThread(reinterpret_cast<void**>(&own), nullptr), JNI_ERR);
    });
    late.join();
}

// Java's names, as the VM prints them for an uncaught exception: the name
// given on attaching, else Thread-N counting from 0.
TEST_F(TestVm, AnExceptionLeftOnDetachingIsPrintedWithTheThreadsName) {
    LoadAndCreate();
    for (const char* name : {static_cast<const char*>(nullptr), "worker", static_cast<const char*>(nullptr)}) {
        std::thread([this, name] {
            JNIEnv* own = nullptr;
            JavaVMAttachArgs args{JNI_VERSION_1_2, const_cast<char*>(name), nullptr};
            ASSERT_EQ(vm_->AttachCurrentThread(reinterpret_cast<void**>(&own), name ? &args : nullptr), JNI_OK);
            own->FindClass("com/example/Missing");
            EXPECT_EQ(vm_->DetachCurrentThread(), JNI_OK);
        }).join();
    }
    const std::vector<std::wstring> expected{
        L"Exception in thread \"Thread-0\" java.lang.NoClassDefFoundError: com/example/Missing",
        L"Exception in thread \"worker\" java.lang.NoClassDefFoundError: com/example/Missing",
        L"Exception in thread \"Thread-1\" java.lang.NoClassDefFoundError: com/example/Missing"};
    EXPECT_EQ(ReadLog().Texts(L"ERR"), expected);
}

}  // namespace
