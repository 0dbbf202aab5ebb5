#pragma once

#include <string>

#include "ui/Widget.h"

// Pictures the menu screens put on widgets whose type the layout chooses: a stage icon may be
// a plain picture or a button, which looks pressed while held.
namespace MenuPictures {

// Shows `picture` on an ImageView, or as a Button's normal picture; other widgets are left.
void setPicture(eng::ui::Widget* widget, const std::string& picture);
// The picture an ImageView or a Button's normal state shows, or "".
std::string pictureOf(const eng::ui::Widget* widget);

}  // namespace MenuPictures
