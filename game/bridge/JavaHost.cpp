/*
 * Holds the process's one Java backend in a function-local static and forwards calls to it.
 */
#include "bridge/JavaHost.h"

namespace BRIDGE {

namespace {
std::unique_ptr<JavaHost>& installed() {
    static std::unique_ptr<JavaHost> host;
    return host;
}
}  // namespace

std::unique_ptr<JavaHost> setJavaHost(std::unique_ptr<JavaHost> host) {
    // After the swap the parameter owns the previous backend, so returning it hands that ownership
    // to the caller.
    std::swap(installed(), host);
    return host;
}

JavaHost* javaHost() {
    return installed().get();
}

bool callJava(const JavaMethod& method, std::initializer_list<JavaArg> args) {
    JavaHost* host = installed().get();
    return host && host->callStatic(method.name, method.signature,
                                    std::span<const JavaArg>(args.begin(), args.size()));
}

}  // namespace BRIDGE
