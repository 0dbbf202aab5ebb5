/*
 * Sets up a Text that does not adapt: the constructor turns adapting off before the label is made,
 * and the area set last becomes both the content size and the label's wrapping box.
 */
#include "ui/TextArea.h"

namespace eng::ui {

std::shared_ptr<TextArea> TextArea::create() {
    return create("", "", 20.f, Size());
}

std::shared_ptr<TextArea> TextArea::create(const std::string& text, const std::string& font,
                                           float fontSize, const Size& area) {
    auto widget = std::make_shared<TextArea>();
    widget->initRenderer(text, font, fontSize);
    widget->setContentSize(area);
    return widget;
}

TextArea::TextArea() {
    ignoreSize_ = false;
}

std::shared_ptr<Widget> TextArea::createCloneInstance() const {
    return TextArea::create();
}

}  // namespace eng::ui
