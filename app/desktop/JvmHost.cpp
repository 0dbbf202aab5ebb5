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

struct Embedded {
    JavaVM* vm = nullptr;
    std::string classPath;
};
Embedded embedded;

// $JAVA_HOME's libjvm first, then the one the build was configured with.
void* openLibjvm(std::string& error) {
    std::vector<std::string> candidates;
    if (const char* home = std::getenv("JAVA_HOME"); home && *home)
        candidates.push_back(std::string(home) + "/lib/server/libjvm.so");
    candidates.push_back(BRINDLEWAY_LIBJVM);
    for (const std::string& path : candidates)
        if (void* lib = dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) return lib;
    error = std::string("cannot load libjvm.so (set JAVA_HOME to a JDK): ") + dlerror();
    return nullptr;
}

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
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = texts[i].data();
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = static_cast<jint>(options.size());
    args.options = options.data();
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

}  // namespace

JavaVM* embeddedJavaVm() {
    return embedded.vm;
}

std::unique_ptr<JavaHost> createJvmHost(const std::string& classPath, const std::string& activity,
                                        const std::vector<std::string>& vmOptions,
                                        std::string& error) {
    JavaVM* vm = startVm(classPath, vmOptions, error);
    if (!vm) return nullptr;
    void* envSlot = nullptr;
    if (vm->GetEnv(&envSlot, JNI_VERSION_1_6) != JNI_OK) {
        error = "the JVM was started on another thread";
        return nullptr;
    }
    auto* env = static_cast<JNIEnv*>(envSlot);
    std::string binaryName = activity;
    std::replace(binaryName.begin(), binaryName.end(), '.', '/');
    jclass found = env->FindClass(binaryName.c_str());
    if (!found) {
        env->ExceptionClear();
        error = "no class '" + activity + "' on the class path '" + classPath + "'";
        return nullptr;
    }
    auto host = std::make_unique<JniJavaHost>(vm, env, found);
    env->DeleteLocalRef(found);
    return host;
}

}  // namespace desktop
