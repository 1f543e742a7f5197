#include "jni/local_ref.h"

namespace tavo::jni {

LocalRefOwner::~LocalRefOwner() {
    if (ref_) env_->DeleteLocalRef(ref_);
}

}  // namespace tavo::jni
