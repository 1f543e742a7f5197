#include "jni/local_ref.h"

LocalRefOwner::~LocalRefOwner() {
    if (ref_) env_->DeleteLocalRef(ref_);
}
