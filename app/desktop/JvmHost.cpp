/*
 * Runs Java code in-process: it loads libjvm at run time, starts one VM through the JNI invocation
 * call and turns a dotted class name into a JavaHost for that class. createJvmHost drives this in
 * order: startVm, the calling thread's JNIEnv, the name check, the class lookup, the wrapping. The
 * started VM and its class path stay in `embedded`, so later calls reuse them. A failed step
 * returns null with `error` filled, and an exception from the lookup is cleared and becomes part
 * of that decision.
 */
#include "desktop/JvmHost.h"

#include <dlfcn.h>
#include <jni.h>

#include <algorithm>
#include <cstdlib>

#include "desktop/EmbeddedJvm.h"
#include "host/JniJavaHost.h"

namespace desktop {

namespace {

using CreateJavaVm = jint (*)(JavaVM**, void**, void*);

// Both fields are set together, and only after the VM has started, so a null `vm` means a new
// attempt may still be made.
struct Embedded {
    JavaVM* vm = nullptr;
    std::string classPath;
};
Embedded embedded;

// $JAVA_HOME's libjvm first, then the one the build was configured with.
void* openLibjvm(std::string& error) {
    std::vector<std::string> candidates;
    // An empty JAVA_HOME counts as unset; otherwise the first candidate would be
    // "/lib/server/libjvm.so".
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
    candidates.push_back(BRINDLEWAY_LIBJVM);
    for (const std::string& path : candidates)
        if (void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) return lib;
    // dlerror describes the latest failure, so the text is about the last path tried, the
    // configured one.
    error = std::string("cannot load libjvm.so (set JAVA_HOME to a JDK): ") + dlerror();
    return nullptr;
}

// Returns the running VM when the class path is the same. `vmOptions` take effect only on the call
// that starts it; a later call does not compare them.
JavaVM* startVm(const std::string& classPath, const std::vector<std::string>& vmOptions,
                std::string& error) {
    if (embedded.vm) {
        if (embedded.classPath != classPath) {
            error = "the JVM is already running with the class path '" + embedded.classPath + "'";
            return nullptr;
        }
        return embedded.vm;
    }
    void* lib = openLibjvm(error);
    if (!lib) return nullptr;
    auto create = reinterpret_cast<CreateJavaVm>(dlsym(lib, "JNI_CreateJavaVM"));
    if (!create) {
        error = "libjvm.so has no JNI_CreateJavaVM";
        return nullptr;
    }
    std::vector<std::string> texts = {"-Djava.class.path=" + classPath};
    texts.insert(texts.end(), vmOptions.begin(), vmOptions.end());
    std::vector<JavaVMOption> options(texts.size());
    // Each optionString points into the buffer of a string in `texts`, so `texts` must be complete
    // before this loop and stay alive and unchanged until `create` returns.
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
    // With JNI_FALSE the VM refuses to start on an option it does not know, so a misspelt entry in
    // `vmOptions` ends in the error below.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        error = "the JVM did not start";
        return nullptr;
    }
    embedded = {vm, classPath};
    return vm;
}

// Modified UTF-8 as the JVM reads names: one- to three-byte forms, no NUL byte.
bool isModifiedUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t follow = 0;
        if (lead >= 0x01 && lead <= 0x7F)
            follow = 0;
        else if ((lead & 0xE0) == 0xC0)
            follow = 1;
        else if ((lead & 0xF0) == 0xE0)
            follow = 2;
        else
            return false;  // NUL, a stray continuation byte or a four-byte form
        // `i` is below the size, so the subtraction cannot wrap. A lead byte E2 with one byte
        // after it has 2 bytes left and follow = 2, and is refused before the loop could read past
        // the end.
        if (follow >= text.size() - i) return false;
        for (size_t k = 1; k <= follow; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
        i += follow + 1;
    }
    // An empty text passes the loop untouched and is refused here.
    return !text.empty();
}

// The pending exception as Java prints it ("java.lang.ExceptionInInitializerError ..."), with
// its cause, cleared; "" when none is pending.
std::string takeException(JNIEnv* env) {
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return "";
    // JNI allows very few calls while an exception is pending, so it is cleared before the lookups
    // below; `thrown` keeps the object reachable.
    env->ExceptionClear();
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
    jmethodID getCause = env->GetMethodID(throwable, "getCause", "()Ljava/lang/Throwable;");
    auto describe = [&](jthrowable t) {
        auto text = static_cast<jstring>(env->CallObjectMethod(t, toString));
        // toString is Java code and can throw or return null itself. That second exception must go
        // too, or the next JNI call would run with it pending.
        if (env->ExceptionCheck() || !text) {
            env->ExceptionClear();
            return std::string("an exception");
        }
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string out = chars ? chars : "";
        if (chars) env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        return out;
    };
    std::string said = describe(thrown);
    auto cause = static_cast<jthrowable>(env->CallObjectMethod(thrown, getCause));
    // getCause can be overridden and throw as well; `cause` is then null and the text goes without
    // it.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (cause) {
        said += ", caused by " + describe(cause);
        env->DeleteLocalRef(cause);
    }
    env->DeleteLocalRef(thrown);
    env->DeleteLocalRef(throwable);
    return said;
}

}  // namespace

// Null until createJvmHost has started the VM; asking does not start it.
JavaVM* embeddedJavaVm() {
    return embedded.vm;
}

std::unique_ptr<JavaHost> createJvmHost(const std::string& classPath, const std::string& activity,
                                        const std::vector<std::string>& vmOptions,
                                        std::string& error) {
    JavaVM* vm = startVm(classPath, vmOptions, error);
    if (!vm) return nullptr;
    void* envSlot = nullptr;
    // GetEnv succeeds only on a thread attached to the VM. Creating the VM attaches the creating
    // thread, and nothing here attaches another.
    if (vm->GetEnv(&envSlot, JNI_VERSION_1_6) != JNI_OK) {
        error = "the JVM was started on another thread";
        return nullptr;
    }
    auto* env = static_cast<JNIEnv*>(envSlot);
    // The JVM takes names in modified UTF-8 only; anything else aborts it under -Xcheck:jni.
    if (!isModifiedUtf8(activity)) {
        error = "the activity class name is not valid UTF-8";
        return nullptr;
    }
    std::string binaryName = activity;
    // FindClass wants slashes between packages: "pkg.Name" is looked up as "pkg/Name", while the
    // messages keep the dotted form.
    std::replace(binaryName.begin(), binaryName.end(), '.', '/');
    jclass found = env->FindClass(binaryName.c_str());
    if (!found) {
        const std::string thrown = takeException(env);
        // A class whose initialiser threw once is there but never usable again in this JVM:
        // asking for it again is a NoClassDefFoundError too.
        const bool missing = (thrown.rfind("java.lang.NoClassDefFoundError", 0) == 0 &&
                              thrown.find("Could not initialize class") == std::string::npos) ||
                             thrown.rfind("java.lang.ClassNotFoundException", 0) == 0;
        // A NoClassDefFoundError saying "Could not initialize class" therefore takes the second
        // message, which quotes the exception rather than blaming the class path.
        if (missing)
            error = "no class '" + activity + "' on the class path '" + classPath + "'";
        else
            error = "the class '" + activity + "' could not be loaded: " + thrown;
        return nullptr;
    }
    auto host = std::make_unique<JniJavaHost>(vm, env, found);
    env->DeleteLocalRef(found);
    return host;
}

}  // namespace desktop
