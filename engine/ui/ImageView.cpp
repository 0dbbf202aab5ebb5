/*
 * Shows one picture as a widget by owning a single sprite renderer. Loading swaps the sprite and
 * reports a new natural size; when the widget's size changes, the sprite is fitted to it.
 */
#include "ui/ImageView.h"

#include "nodes/Sprite.h"
#include "ui/Picture.h"

namespace eng::ui {

std::shared_ptr<ImageView> ImageView::create() {
    return std::make_shared<ImageView>();
}

std::shared_ptr<ImageView> ImageView::create(const std::string& picture) {
    auto view = create();
    view->loadTexture(picture);
    return view;
}

ImageView::ImageView() {
    ignoreSize_ = true;
}

void ImageView::loadTexture(const std::string& picture) {
    // The old renderer is removed while sprite_ still points to it. If no new sprite can be made,
    // sprite_ stays null and the natural size becomes empty.
    removeRenderer(sprite_);
    sprite_ = nullptr;
    file_ = picture;
    if (auto sprite = createPictureSprite(picture)) {
        sprite_ = sprite.get();
        addRenderer(sprite, 0);
    }
    naturalSizeChanged();
}

Size ImageView::getNaturalSize() const {
    return sprite_ ? sprite_->getContentSize() : Size();
}

void ImageView::onSizeChanged() {
    if (sprite_) fitPicture(*sprite_, contentSize_);
}

std::shared_ptr<Widget> ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    loadTexture(static_cast<const ImageView*>(model)->file_);
}

}  // namespace eng::ui
