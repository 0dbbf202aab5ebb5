/*
 * Shows a picture through a bar-type progress timer, while the widget itself keeps the picture
 * name, direction and percentage. Loading a picture builds a new timer and replays the stored
 * direction and percentage into it. The setters store first and touch the timer only if there is
 * one, so calls may come in any order.
 */
#include "ui/LoadingBar.h"

#include <algorithm>
#include <cmath>

#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "ui/Picture.h"

namespace eng::ui {

std::shared_ptr<LoadingBar> LoadingBar::create() {
    return std::make_shared<LoadingBar>();
}

std::shared_ptr<LoadingBar> LoadingBar::create(const std::string& picture, float percent) {
    auto bar = create();
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() {
    ignoreSize_ = true;
}

void LoadingBar::loadTexture(const std::string& picture) {
    removeRenderer(bar_);
    // The pointer owns nothing, so it is cleared along with its renderer and stays null if the new
    // picture cannot be loaded.
    bar_ = nullptr;
    file_ = picture;
    if (auto sprite = createPictureSprite(picture)) {
        auto timer = ProgressTimer::create(sprite);
        timer->setType(ProgressTimer::Type::Bar);
        timer->setBarChangeRate(Vec2(1.f, 0.f));
        timer->setAnchorPoint(Vec2(0.5f, 0.5f));
        bar_ = timer.get();
        addRenderer(timer, 0);
        setDirection(direction_);
        setPercent(percent_);
    }
    naturalSizeChanged();
}

void LoadingBar::setDirection(Direction direction) {
    direction_ = direction;
    if (bar_) bar_->setMidpoint(Vec2(direction == Direction::LEFT ? 0.f : 1.f, 0.5f));
}

void LoadingBar::setPercent(float percent) {
    // NaN is tested first because it compares false with both limits and would pass through the
    // clamp.
    percent_ = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
    if (bar_) bar_->setPercentage(percent_);
}

Size LoadingBar::getNaturalSize() const {
    return bar_ ? bar_->getContentSize() : Size();
}

void LoadingBar::onSizeChanged() {
    if (bar_) fitPicture(*bar_, contentSize_);
}

std::shared_ptr<Widget> LoadingBar::createCloneInstance() const {
    return LoadingBar::create();
}

void LoadingBar::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* m = static_cast<const LoadingBar*>(model);
    direction_ = m->direction_;
    percent_ = m->percent_;
    // Loaded last, since it applies the direction and percentage copied above.
    loadTexture(m->file_);
}

}  // namespace eng::ui
