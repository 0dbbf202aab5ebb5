/*
 * Draws a panel's optional colour and picture behind its children and can clip what it draws to
 * its rectangle. The setters create or replace the renderers, then call onSizeChanged to fit them
 * to the current size.
 */
#include "ui/Layout.h"

#include "core/Renderer.h"
#include "nodes/ColorLayer.h"
#include "nodes/Sprite.h"
#include "ui/Picture.h"

namespace eng::ui {

namespace {
enum RendererOrder { kColorOrder = 0, kImageOrder = 1 };
}

std::shared_ptr<Layout> Layout::create() {
    return std::make_shared<Layout>();
}

Layout::Layout() {
    anchor_ = Vec2(0.f, 0.f);
}

void Layout::setBackGroundColor(const Color3B& color, uint8_t opacity) {
    bgColor_ = color;
    bgOpacity_ = opacity;
    // The colour layer is made once and reused, so later calls only recolour and refit it.
    if (!colorLayer_) {
        auto layer = ColorLayer::create(Color4B{color.r, color.g, color.b, opacity});
        colorLayer_ = layer.get();
        addRenderer(layer, kColorOrder);
    }
    colorLayer_->setColor(color);
    colorLayer_->setOpacity(opacity);
    onSizeChanged();
}

void Layout::removeBackGroundColor() {
    removeRenderer(colorLayer_);
    colorLayer_ = nullptr;
}

void Layout::setBackGroundImage(const std::string& picture) {
    removeRenderer(bgImage_);
    bgImage_ = nullptr;
    // The name is kept even when no sprite can be made, so a copy of the panel tries the same
    // picture.
    bgImageFile_ = picture;
    if (auto sprite = createPictureSprite(picture)) {
        bgImage_ = sprite.get();
        addRenderer(sprite, kImageOrder);
    }
    onSizeChanged();
}

void Layout::onSizeChanged() {
    const Size& s = contentSize_;
    if (colorLayer_) {
        colorLayer_->setPosition(0, 0);
        colorLayer_->setContentSize(s);
    }
    if (bgImage_) fitPicture(*bgImage_, s);
}

void Layout::visit(Renderer& renderer, const DrawState& parent) {
    // A disabled or invisible panel takes the plain path, so no clip is pushed for it.
    if (!clipping_ || !enabled_ || !visible_) {
        Widget::visit(renderer, parent);
        return;
    }
    const AffineTransform t = parent.transform * getNodeToParentTransform();
    // The rectangle is passed through the full transform. Each push must be matched by the pop
    // below, or the clip would stay on for whatever is drawn next.
    renderer.pushClipRect(t.applyRect(Rect(0, 0, contentSize_.width, contentSize_.height)));
    Widget::visit(renderer, parent);
    renderer.popClipRect();
}

std::shared_ptr<Widget> Layout::createCloneInstance() const {
    return Layout::create();
}

void Layout::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* m = static_cast<const Layout*>(model);
    clipping_ = m->clipping_;
    // Going through the setters gives the copy its own renderers; the model's pointers must not be
    // shared. A colour is copied only while the model has a colour layer.
    if (m->hasBackGroundColor()) setBackGroundColor(m->bgColor_, m->bgOpacity_);
    if (!m->bgImageFile_.empty()) setBackGroundImage(m->bgImageFile_);
}

}  // namespace eng::ui
