#include "bridge/UMSDK.h"

#include <string>

#include "config/GameCfg.h"
#include "platform/Log.h"

namespace UMSDK {

namespace {

// The desktop stand-in for the Java lookup: no method exists, so an enabled call is skipped
// with the debug line the Android build writes for a missing method.
void callJava(const char* method) {
    if (!cfg || cfg->pay_sdk == 0) return;
    eng::logDebug("UMSDK", std::string("the ") + method + " method is not exits");
}

}  // namespace

void umLogin() {
    callJava("umLogin");
}
void umStartLevel(uint32_t) {
    callJava("umStartLevel");
}
void umFinishLevel(uint32_t) {
    callJava("umFinishLevel");
}
void umFailLevel(uint32_t) {
    callJava("umFailLevel");
}
void umBuy(uint16_t, int, double) {
    callJava("umBuy");
}
void umUse(uint16_t, int, double) {
    callJava("umUse");
}
void umEnd() {
    callJava("umEnd");
}
void umApplicationDidEnterBackground() {
    callJava("umApplicationDidEnterBackground");
}
void umApplicationWillEnterForeground() {
    callJava("umApplicationWillEnterForeground");
}

}  // namespace UMSDK
