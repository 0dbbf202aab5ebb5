#include "bridge/JniBridge.h"

extern "C" {

void jniNorvikUpdateScore(int) {}

void jniNorvikOpenSNS() {}

int jniShowQuitMsg() {
    return 0;
}
}
