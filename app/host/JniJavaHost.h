#pragma once

#include <jni.h>

#include <string>
#include <string_view>
#include <thread>

#include "bridge/JavaHost.h"

// The Java side reached through JNI: static methods of the activity class in a running VM.
// On Android the VM is the app's and the main thread is the one the engine attached; on the
// desktop it is the embedded JVM. The VM and a global reference to the class are kept for
// the host's life; the JNIEnv is fetched per call for the calling thread, and a call from any
// thread but the one that created the host is refused.
class JniJavaHost : public JavaHost {
  public:
    // `activityClass` may be a local reference; the host keeps its own global one.
    JniJavaHost(JavaVM* vm, JNIEnv* env, jclass activityClass);
    ~JniJavaHost() override;
    JniJavaHost(const JniJavaHost&) = delete;
    JniJavaHost& operator=(const JniJavaHost&) = delete;

    bool callStatic(const char* name, const char* signature,
                    std::span<const JavaArg> args) override;

  private:
    JavaVM* vm_;
    jclass activityClass_ = nullptr;
    std::thread::id mainThread_;
};

// UTF-8 as UTF-16 for NewString (which, unlike NewStringUTF, takes every character as it is);
// a malformed byte becomes U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);
