#include "invoke_functions.h"

#include "call.h"
#include "class_data_sharing.h"
#include "java_ops.h"
#include "text.h"
#include "violation.h"
#include "vm.h"

namespace testvm {
namespace {

void CheckVm(const char* function, JavaVM* vm) {
    if (vm != &TheVm().javaVm) Violation(function, "not the JavaVM of this VM");
}

}  // namespace

bool IsSupportedVersion(jint version) {
    switch (version) {
        case JNI_VERSION_1_2:
        case JNI_VERSION_1_4:
        case JNI_VERSION_1_6:
        case JNI_VERSION_1_8:
        case JNI_VERSION_9:
        case JNI_VERSION_10:
            return true;
        default:
            return false;
    }
}

namespace invoke {

jint JNICALL DestroyJavaVM(JavaVM* vm) {
    CheckVm(__func__, vm);
    Vm& self = TheVm();
    Record(__func__).Bool("attached", self.threads.Current() != nullptr).Write();
    if (self.state != VmState::Created) {
        Record("VM_DESTROYED").Num("result", JNI_ERR).Write();
        return JNI_ERR;
    }
    const size_t waitedFor = self.threads.WaitForOtherThreads();
    WriteArchiveAtEnd();
    self.threads.DetachCurrent();
    self.state = VmState::Destroyed;
    Record("VM_DESTROYED").Num("waitedFor", static_cast<long long>(waitedFor)).Num("result", JNI_OK).Write();
    return JNI_OK;
}

jint JNICALL AttachCurrentThread(JavaVM* vm, void** penv, void* args) {
    CheckVm(__func__, vm);
    Vm& self = TheVm();
    Record record(__func__);
    const auto* attachArgs = static_cast<const JavaVMAttachArgs*>(args);
    if (attachArgs) {
        record.Hex("version", static_cast<unsigned long>(attachArgs->version))
            .Wide("name", attachArgs->name ? FromModifiedUtf8(attachArgs->name).value_or(L"?") : L"")
            .Bool("group", attachArgs->group != nullptr);
    }
    jint result = JNI_OK;
    if (!penv) {
        Violation(__func__, "penv is null");
        result = JNI_ERR;
    } else if (self.state != VmState::Created) {
        result = JNI_ERR;
    } else if (attachArgs && !IsSupportedVersion(attachArgs->version)) {
        result = JNI_EVERSION;
    } else {
        ThreadEnv* env = self.threads.Current();
        record.Bool("alreadyAttached", env != nullptr);
        const std::optional<std::wstring> name =
            attachArgs && attachArgs->name ? FromModifiedUtf8(attachArgs->name) : std::nullopt;
        if (!env) env = &self.threads.Attach(EnvTable(), false, name.value_or(L""));
        *penv = &env->jni;
    }
    record.Num("result", result).Write();
    return result;
}

jint JNICALL DetachCurrentThread(JavaVM* vm) {
    CheckVm(__func__, vm);
    Vm& self = TheVm();
    Record record(__func__);
    ThreadEnv* env = self.threads.Current();
    record.Bool("attached", env != nullptr);
    if (env) {
        // As a real VM does, an exception the thread leaves behind is
        // reported on System.err as uncaught.
        record.Str("uncaught", Describe(env->pending));
        PrintStream* err = self.err;
        if (env->pending && err) {
            err->Print(L"Exception in thread \"" + env->name + L"\" ");
            CallPrintStackTrace(*env, *env->pending, *err);
        }
        self.heap.DropThreadRefs(env->threadId);
        self.threads.DetachCurrent();
    }
    record.Num("result", JNI_OK).Write();
    return JNI_OK;
}

}  // namespace invoke
}  // namespace testvm
