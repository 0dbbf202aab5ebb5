/*
 * Shows a string through a LabelAtlas that setProperty() builds and installs as the widget's
 * renderer. Until that call label_ is null, the natural size is zero and setString() merely stores
 * its text. Afterwards, a new text or character map goes through naturalSizeChanged(), which
 * updates the size and lets onSizeChanged() fit the label to it.
 */
#include "ui/TextAtlas.h"

#include "nodes/LabelAtlas.h"
#include "ui/Picture.h"

namespace eng::ui {

std::shared_ptr<TextAtlas> TextAtlas::create() {
    return std::make_shared<TextAtlas>();
}

std::shared_ptr<TextAtlas> TextAtlas::create(const std::string& text,
                                             const std::string& charMapFile, int itemWidth,
                                             int itemHeight, int startChar) {
    auto atlas = create();
    atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return atlas;
}

TextAtlas::TextAtlas() {
    ignoreSize_ = true;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, int startChar) {
    // On the first call label_ is null and this does nothing; later calls drop the old label
    // before its pointer is overwritten.
    removeRenderer(label_);
    text_ = text;
    charMapFile_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar;
    auto label = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, startChar);
    label->setAnchorPoint(Vec2(0.5f, 0.5f));
    label_ = label.get();
    addRenderer(label, 0);
    naturalSizeChanged();
}

void TextAtlas::setString(const std::string& text) {
    text_ = text;
    if (!label_) return;  // no character map yet: only the text is kept
    label_->setString(text);
    naturalSizeChanged();
}

Size TextAtlas::getNaturalSize() const {
    return label_ ? label_->getContentSize() : Size();
}

void TextAtlas::onSizeChanged() {
    if (label_) fitPicture(*label_, contentSize_);
}

std::shared_ptr<Widget> TextAtlas::createCloneInstance() const {
    return TextAtlas::create();
}

void TextAtlas::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* m = static_cast<const TextAtlas*>(model);
    // A model without a label has no character map to rebuild from, so its text alone is carried
    // over.
    if (m->label_)
        setProperty(m->text_, m->charMapFile_, m->itemWidth_, m->itemHeight_, m->startChar_);
    else
        text_ = m->text_;
}

}  // namespace eng::ui
