/*
 * Implements a button made of up to three pictures and an optional text label. Loading a picture
 * replaces its renderer, then refits sizes and finally chooses what to show, since a new renderer
 * has neither the right size nor the right visibility yet. Exactly one choice, made in
 * getShownRenderer(), decides which picture is visible, and the normal picture is tinted or greyed
 * when it stands in for a missing one. Title changes go through updateTitle(), which creates,
 * updates or removes the label.
 */
#include "ui/Button.h"

#include "nodes/Label.h"
#include "nodes/Sprite.h"
#include "ui/Picture.h"

namespace eng::ui {

namespace {
enum RendererOrder { kNormalOrder = 0, kPressedOrder = 1, kDisabledOrder = 2, kTitleOrder = 3 };
// The normal picture's colour while pressed when there is no pressed picture.
constexpr Color3B kPressedTint{190, 190, 190};
}  // namespace

// Touch is enabled here and not in the constructor, so a button constructed directly does not get
// it from this class.
std::shared_ptr<Button> Button::create() {
    auto button = std::make_shared<Button>();
    button->setTouchEnabled(true);
    return button;
}

std::shared_ptr<Button> Button::create(const std::string& normal, const std::string& pressed,
                                       const std::string& disabled) {
    auto button = create();
    button->loadTextures(normal, pressed, disabled);
    return button;
}

Button::Button() {
    ignoreSize_ = true;
}

// Swaps all three pictures before the size and state updates, so those run once for the whole set.
void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled) {
    replacePictureRenderer(normal_, normalFile_, normal, kNormalOrder);
    replacePictureRenderer(pressed_, pressedFile_, pressed, kPressedOrder);
    replacePictureRenderer(disabled_, disabledFile_, disabled, kDisabledOrder);
    naturalSizeChanged();
    onPressStateChanged();
}

void Button::loadTextureNormal(const std::string& picture) {
    replacePictureRenderer(normal_, normalFile_, picture, kNormalOrder);
    naturalSizeChanged();
    onPressStateChanged();
}

void Button::loadTexturePressed(const std::string& picture) {
    replacePictureRenderer(pressed_, pressedFile_, picture, kPressedOrder);
    // Only the normal picture determines the natural size, so a new pressed or disabled picture is
    // merely fitted to the present size.
    onSizeChanged();
    onPressStateChanged();
}

void Button::loadTextureDisabled(const std::string& picture) {
    replacePictureRenderer(disabled_, disabledFile_, picture, kDisabledOrder);
    onSizeChanged();
    onPressStateChanged();
}

Size Button::getNaturalSize() const {
    return normal_ ? normal_->getContentSize() : Size();
}

void Button::onSizeChanged() {
    for (Sprite* s : {normal_, pressed_, disabled_})
        if (s) fitPicture(*s, contentSize_);
    if (titleLabel_)
        titleLabel_->setPosition(contentSize_.width * 0.5f, contentSize_.height * 0.5f);
}

// Being disabled outranks being pressed: a button that is not bright never shows the pressed
// picture. The result is null when the picture to fall back on is missing, and then no picture is
// visible.
Sprite* Button::getShownRenderer() const {
    if (!bright_) return disabled_ ? disabled_ : normal_;
    if (highlighted_ && pressed_) return pressed_;
    return normal_;
}

void Button::onPressStateChanged() {
    Sprite* shown = getShownRenderer();
    for (Sprite* s : {normal_, pressed_, disabled_})
        if (s) s->setVisible(s == shown);
    if (normal_) {
        // Colour and grey are set on every change, also back to white, so that a tint from an
        // earlier press does not linger. With a pressed picture present the tint is not needed.
        normal_->setColor(highlighted_ && bright_ && !pressed_ ? kPressedTint : Color3B::white());
        // Not bright without a disabled picture: the normal one in grey.
        normal_->setGrey(grey_ || (!bright_ && !disabled_));
    }
}

void Button::setTitleText(const std::string& text) {
    title_ = text;
    updateTitle();
}

void Button::setTitleFontName(const std::string& font) {
    titleFont_ = font;
    updateTitle();
}

void Button::setTitleFontSize(float size) {
    titleFontSize_ = size;
    updateTitle();
}

// Without a label the colour is only stored; updateTitle() applies it when it creates one. The
// text is always opaque.
void Button::setTitleColor(const Color3B& color) {
    titleColor_ = color;
    if (titleLabel_) titleLabel_->setTextColor(Color4B{color.r, color.g, color.b, 255});
}

void Button::updateTitle() {
    // The label is only made once there is a title: most buttons of our layouts are pictures.
    if (title_.empty()) {
        removeRenderer(titleLabel_);
        // titleLabel_ is a bare pointer that owns nothing, so it must be cleared along with the
        // removal; a null value also tells the next call to create a new label.
        titleLabel_ = nullptr;
        return;
    }
    if (!titleLabel_) {
        // Coloured while still empty, so the label draws its text once.
        auto label = Label::createWithTTF("", titleFont_, titleFontSize_);
        titleLabel_ = label.get();
        addRenderer(label, kTitleOrder);
        setTitleColor(titleColor_);
        titleLabel_->setString(title_);
    } else {
        titleLabel_->setFontFile(titleFont_);
        titleLabel_->setSystemFontSize(titleFontSize_);
        titleLabel_->setString(title_);
    }
    // A newly made label has no position yet, and this centres it in the button.
    onSizeChanged();
}

std::shared_ptr<Widget> Button::createCloneInstance() const {
    return Button::create();
}

// The model must be a Button, as the cast does not check it. Font, size and colour are copied
// straight into the fields before setTitleText(), so the label is built once with its final look.
// The pictures are loaded again from the model's file names, giving the copy its own renderers.
void Button::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* m = static_cast<const Button*>(model);
    titleFont_ = m->titleFont_;
    titleFontSize_ = m->titleFontSize_;
    titleColor_ = m->titleColor_;
    setTitleText(m->title_);
    loadTextures(m->normalFile_, m->pressedFile_, m->disabledFile_);
}

}  // namespace eng::ui
