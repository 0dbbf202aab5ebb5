#pragma once

#include <memory>
#include <string>

namespace eng {
class Node;
class Sprite;
struct Size;
}  // namespace eng

// How widgets turn a picture name from a layout into a sprite: "#name" is a frame of the
// sprite-frame cache, anything else a picture file found through the search paths (and cached
// by the texture cache).
namespace eng::ui {

// Null (with one log line) when the frame is unknown or the file is missing or damaged; null
// without a line for the empty name.
std::shared_ptr<Sprite> createPictureSprite(const std::string& picture);

// Centres a picture node (anchor 0.5, 0.5) in a box of `box` points and scales it to fill it.
void fitPicture(Node& picture, const Size& box);

}  // namespace eng::ui
