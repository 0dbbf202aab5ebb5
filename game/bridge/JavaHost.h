#pragma once

#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "bridge/JavaMethods.h"

// The way to the app's Java part: static methods of its activity class, looked up by name and
// JNI signature on every call. One backend is installed for the process: the JNI backend on
// Android and in the desktop's embedded JVM, or the desktop stand-in that answers the same
// methods natively. With none installed there is no Java side and every method is missing.
// Called on the game's main thread only.

// One argument of a call: text (handed over as a Java string), an int or a double.
struct JavaArg {
    enum class Kind { Text, Int, Double };
    Kind kind;
    std::string_view text{};  // UTF-8
    int number = 0;
    double real = 0.0;

    static JavaArg ofText(std::string_view t) { return {Kind::Text, t}; }
    static JavaArg ofInt(int n) { return {Kind::Int, {}, n}; }
    static JavaArg ofDouble(double d) { return {Kind::Double, {}, 0, d}; }
};

class JavaHost {
  public:
    virtual ~JavaHost() = default;
    // Calls the static void method `name` with JNI `signature` and `args`, which match the
    // signature. False when the method does not exist or no Java side can be reached; an
    // exception the method throws is cleared and still counts as a call made.
    virtual bool callStatic(const char* name, const char* signature,
                            std::span<const JavaArg> args) = 0;
};

namespace BRIDGE {

// Installs the backend (null: no Java side). Returns the previous one.
std::unique_ptr<JavaHost> setJavaHost(std::unique_ptr<JavaHost> host);
JavaHost* javaHost();

// Calls `method` through the installed backend; false without one.
bool callJava(const JavaMethod& method, std::initializer_list<JavaArg> args = {});

}  // namespace BRIDGE
