#pragma once

#include <jni.h>

namespace desktop {

// The JVM createJvmHost started in this process, or null before it did.
JavaVM* embeddedJavaVm();

}  // namespace desktop
