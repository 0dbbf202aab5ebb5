/*
 * Turns game events into calls of the Java analytics methods. The public functions pass through
 * enabled() before anything is sent, the stage and item events by way of sendStage() and
 * sendItem(), and send() makes the call and logs a missing method.
 */
#include "bridge/UMSDK.h"

#include <algorithm>
#include <climits>
#include <string>

#include "bridge/JavaHost.h"
#include "config/GameCfg.h"
#include "config/PkBlob.h"
#include "platform/Log.h"

namespace UMSDK {

namespace {

// Also covers a cfg that isn't set yet, so umLogin() can read cfg->channel_id after this test
// without another one.
bool enabled() {
    return cfg && cfg->pay_sdk != 0;
}

// A method the Java class lacks is skipped with one line naming it, never its arguments.
void send(const JavaMethod& method, std::initializer_list<JavaArg> args = {}) {
    if (!BRIDGE::callJava(method, args))
        eng::logDebug("UMSDK", std::string("the ") + method.name + " method is not exits");
}

void sendStage(const JavaMethod& method, uint32_t stage) {
    if (!enabled()) return;
    // JavaArg keeps only a view of the text, so the string needs a name and must live until send()
    // returns.
    const std::string id = std::to_string(stage);
    send(method, {JavaArg::ofText(id)});
}

void sendItem(const JavaMethod& method, uint16_t item, int count, double price) {
    if (!enabled()) return;
    const std::string id = std::to_string(item);
    send(method, {JavaArg::ofText(id), JavaArg::ofInt(count), JavaArg::ofDouble(price)});
}

}  // namespace

void umLogin() {
    if (!enabled() || !pkBlob) return;
    // Levels 7 and 12 are sent as "12".
    const std::string level =
        std::to_string(std::max<unsigned>(pkBlob->role1Level, pkBlob->role2Level));
    // The Java parameter is a 32-bit int while the coins are compared as 64-bit: 3000000000 coins
    // are sent as 2147483647 instead of wrapping to a negative number.
    const int coins = static_cast<int>(std::min<uint64_t>(pkBlob->coins, INT_MAX));
    send(JAVA_METHODS::umLogin, {JavaArg::ofText(""), JavaArg::ofText(level),
                                 JavaArg::ofText(cfg->channel_id), JavaArg::ofInt(coins)});
}
void umStartLevel(uint32_t stage) {
    sendStage(JAVA_METHODS::umStartLevel, stage);
}
void umFinishLevel(uint32_t stage) {
    sendStage(JAVA_METHODS::umFinishLevel, stage);
}
void umFailLevel(uint32_t stage) {
    sendStage(JAVA_METHODS::umFailLevel, stage);
}
void umBuy(uint16_t item, int count, double price) {
    sendItem(JAVA_METHODS::umBuy, item, count, price);
}
void umUse(uint16_t item, int count, double price) {
    sendItem(JAVA_METHODS::umUse, item, count, price);
}
void umEnd() {
    if (enabled()) send(JAVA_METHODS::umEnd);
}
void umApplicationDidEnterBackground() {
    if (enabled()) send(JAVA_METHODS::umApplicationDidEnterBackground);
}
void umApplicationWillEnterForeground() {
    if (enabled()) send(JAVA_METHODS::umApplicationWillEnterForeground);
}

}  // namespace UMSDK
