#include "unexpected.h"

#include <iterator>

#include "fatal.h"
#include "jni_slot_names.h"
#include "log.h"

namespace testvm {

static_assert(std::size(kEnvSlotNames) * sizeof(void*) == sizeof(JNINativeInterface_),
              "the slot names read from jni.h do not match struct JNINativeInterface_");
static_assert(std::size(kInvokeSlotNames) * sizeof(void*) == sizeof(JNIInvokeInterface_),
              "the slot names read from jni.h do not match struct JNIInvokeInterface_");

void UnexpectedCall(TableKind table, size_t slot) {
    const char* tableName = table == TableKind::Env ? "JNIEnv" : "JavaVM";
    const char* function = table == TableKind::Env ? kEnvSlotNames[slot] : kInvokeSlotNames[slot];
    Record("UNEXPECTED")
        .Str("table", tableName)
        .Num("slot", static_cast<long long>(slot))
        .Str("function", function)
        .Write();
    Fatal(std::string("unexpected JNI call ") + tableName + "::" + function + " (slot " + std::to_string(slot) +
          "), which this test VM does not implement");
}

}  // namespace testvm
