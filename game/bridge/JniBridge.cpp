#include "bridge/JniBridge.h"

#include <string>

#include "bridge/JavaHost.h"

// These services are optional on the Java side: a missing method is skipped without a line.
extern "C" {

void jniNorvikUpdateScore(int score) {
    const std::string text = std::to_string(score);
    BRIDGE::callJava(JAVA_METHODS::updateScroe, {JavaArg::ofText(text)});
}

void jniNorvikOpenSNS() {
    BRIDGE::callJava(JAVA_METHODS::openSNS);
}

int jniShowQuitMsg() {
    return BRIDGE::callJava(JAVA_METHODS::showQuitMsg, {JavaArg::ofText("")}) ? 1 : 0;
}
}
