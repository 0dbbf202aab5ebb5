#pragma once

#include <string>

// What the game tells the page around it (page.js, storage.js).
namespace web {

// A message for the player, shown over the game; the game goes on.
void showNotice(const std::string& text);
// The first frame is on the screen: the loading cover goes.
void firstFrameShown();
// Starts storing the writable folder (/save) in the browser's storage; a store already under
// way is followed by one more.
void flushStorage();
// The game has ended (the player quit it): the page says so and offers to start again.
void gameEnded(const std::string& text);

}  // namespace web
