#pragma once

#include <cstdint>

// Analytics events for the app's Java side. Every call does nothing while the tuning field
// pay_sdk is 0 (its default). A method the Java side lacks is skipped with one debug line
// naming the method, never its arguments.
namespace UMSDK {

// The higher role level and the coins, with the channel id.
void umLogin();
void umStartLevel(uint32_t stage);
void umFinishLevel(uint32_t stage);
void umFailLevel(uint32_t stage);
void umBuy(uint16_t item, int count, double price);
void umUse(uint16_t item, int count, double price);
void umEnd();
void umApplicationDidEnterBackground();
void umApplicationWillEnterForeground();

}  // namespace UMSDK
