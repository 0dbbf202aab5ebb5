/*
 * Keeps one Label child in step with a widget's text settings. The create() functions make the
 * widget and then call initRenderer(), which has to come before the setters because they use
 * label_ unchecked. Setters that can alter the text's extent store the value, pass it to the label
 * and end in naturalSizeChanged(), which resizes an adapting widget and re-centres the label.
 * updateDimensions() chooses the wrapping box: the text area while adapting, the content size
 * otherwise.
 */
#include "ui/Text.h"

#include "nodes/Label.h"

namespace eng::ui {

std::shared_ptr<Text> Text::create() {
    return create("", "", 20.f);
}

std::shared_ptr<Text> Text::create(const std::string& text, const std::string& font,
                                   float fontSize) {
    auto widget = std::make_shared<Text>();
    widget->initRenderer(text, font, fontSize);
    return widget;
}

void Text::initRenderer(const std::string& text, const std::string& font, float fontSize) {
    font_ = font;
    fontSize_ = fontSize;
    auto label = Label::createWithTTF(text, font, fontSize);
    // A plain pointer is enough here, as the label stays alive as a child of this widget once
    // addRenderer() has run.
    label_ = label.get();
    addRenderer(label, 0);
    naturalSizeChanged();
}

Text::Text() {
    ignoreSize_ = true;
}

void Text::setString(const std::string& text) {
    // Setting the same text again skips both the label update and the new layout.
    if (text == label_->getString()) return;
    label_->setString(text);
    naturalSizeChanged();
}

const std::string& Text::getString() const {
    return label_->getString();
}

void Text::setFontName(const std::string& font) {
    font_ = font;
    label_->setFontFile(font);
    naturalSizeChanged();
}

void Text::setFontSize(float size) {
    fontSize_ = size;
    label_->setSystemFontSize(size);
    naturalSizeChanged();
}

void Text::setTextColor(const Color4B& color) {
    textColor_ = color;
    label_->setTextColor(color);
}

void Text::enableOutline(const Color4B& color, int width) {
    outline_ = true;
    outlineColor_ = color;
    outlineWidth_ = width;
    label_->enableOutline(color, width);
    naturalSizeChanged();
}

void Text::enableShadow(const Color4B& color, const Size& offset) {
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    label_->enableShadow(color, offset);
    naturalSizeChanged();
}

void Text::disableEffects() {
    outline_ = shadow_ = false;
    label_->disableEffects();
    naturalSizeChanged();
}

void Text::setTextAreaSize(const Size& size) {
    areaSize_ = size;
    updateDimensions();
    naturalSizeChanged();
}

void Text::setTextHorizontalAlignment(TextHAlignment h) {
    hAlign_ = h;
    label_->setAlignment(hAlign_, vAlign_);
}

void Text::setTextVerticalAlignment(TextVAlignment v) {
    vAlign_ = v;
    label_->setAlignment(hAlign_, vAlign_);
}

void Text::ignoreContentAdaptWithSize(bool ignore) {
    ignoreSize_ = ignore;
    // The label needs its new box before the base class measures it through getNaturalSize(). When
    // adapting is turned off, this first pass still sees the old content size; the base then sets
    // the custom size and onSizeChanged() updates the box again.
    updateDimensions();
    Widget::ignoreContentAdaptWithSize(ignore);
}

void Text::updateDimensions() {
    const Size want = ignoreSize_ ? areaSize_ : contentSize_;
    if (!(label_->getDimensions() == want)) label_->setDimensions(want);
}

Size Text::getNaturalSize() const {
    return label_ ? label_->getContentSize() : Size();
}

void Text::onSizeChanged() {
    // Sizes can be set before initRenderer() has made the label.
    if (!label_) return;
    if (!ignoreSize_) updateDimensions();
    label_->setPosition(contentSize_.width * 0.5f, contentSize_.height * 0.5f);
}

std::shared_ptr<Widget> Text::createCloneInstance() const {
    return Text::create();
}

void Text::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* m = static_cast<const Text*>(model);
    setFontName(m->font_);
    setFontSize(m->fontSize_);
    setTextColor(m->textColor_);
    if (m->outline_) enableOutline(m->outlineColor_, m->outlineWidth_);
    if (m->shadow_) enableShadow(m->shadowColor_, m->shadowOffset_);
    // Stored directly because the vertical setter on the next line hands both alignments to the
    // label.
    hAlign_ = m->hAlign_;
    setTextVerticalAlignment(m->vAlign_);
    setTextAreaSize(m->areaSize_);
    setString(m->getString());
}

}  // namespace eng::ui
