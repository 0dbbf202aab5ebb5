/*
 * Puts a picture on a widget or reads its file name back, trying ImageView first and then Button.
 * A null widget fails both casts, so setting does nothing and reading gives an empty string.
 */
#include "menus/MenuPictures.h"

#include "ui/Button.h"
#include "ui/ImageView.h"

namespace MenuPictures {

void setPicture(eng::ui::Widget* widget, const std::string& picture) {
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(widget))
        image->loadTexture(picture);
    else if (auto* button = dynamic_cast<eng::ui::Button*>(widget))
        button->loadTextureNormal(picture);
}

std::string pictureOf(const eng::ui::Widget* widget) {
    if (auto* image = dynamic_cast<const eng::ui::ImageView*>(widget))
        return image->getTextureFile();
    if (auto* button = dynamic_cast<const eng::ui::Button*>(widget)) return button->getNormalFile();
    return {};
}

}  // namespace MenuPictures
