/*
 * Answers Java calls natively. A call is first checked against the JAVA_METHODS list, then sent by
 * name to the quit notice, an info line or, for the remaining methods, a debug line with its
 * arguments written out.
 */
#include "bridge/StandInJavaHost.h"

#include <cstring>
#include <string>

#include "bridge/QuitNotice.h"
#include "platform/Log.h"

namespace {

// Name and signature must both match, as in a JNI lookup: a known name with another signature
// counts as a missing method.
bool offered(const char* name, const char* signature) {
    for (const JavaMethod& m : JAVA_METHODS::all)
        if (std::strcmp(m.name, name) == 0 && std::strcmp(m.signature, signature) == 0) return true;
    return false;
}

// Writes a call as source-like text: the arguments "5", 2 and 1.5 to umBuy give umBuy("5", 2,
// 1.500000).
std::string describe(const char* name, std::span<const JavaArg> args) {
    std::string text = std::string(name) + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i) text += ", ";
        switch (args[i].kind) {
            case JavaArg::Kind::Text:
                // Appended in turn: g++ 12 at -O3 warns (-Wrestrict) on "\"" + std::string.
                text += '"';
                text += args[i].text;
                text += '"';
                break;
            case JavaArg::Kind::Int:
                text += std::to_string(args[i].number);
                break;
            case JavaArg::Kind::Double:
                text += std::to_string(args[i].real);
                break;
        }
    }
    return text + ")";
}

}  // namespace

bool StandInJavaHost::callStatic(const char* name, const char* signature,
                                 std::span<const JavaArg> args) {
    if (!offered(name, signature)) return false;
    if (std::strcmp(name, JAVA_METHODS::showQuitMsg.name) == 0)
        BRIDGE::showQuitNotice();
    else if (std::strcmp(name, JAVA_METHODS::openSNS.name) == 0)
        eng::logInfo("bridge", "the sharing page opens on the phone edition only");
    else if (std::strcmp(name, JAVA_METHODS::updateScroe.name) == 0)
        eng::logInfo("bridge", "score upload: " + std::string(args.empty() ? "" : args[0].text));
    else
        eng::logDebug("UMSDK", describe(name, args));
    // True for an offered method even if nothing became visible, for example when showQuitNotice()
    // finds no running scene.
    return true;
}
