/*
 * Keeps one whole-number percentage and derives the progress fill and the ball's position from it.
 * A touch is converted to a percentage by percentFromPoint, which passes a changed value to
 * setPercent and then reports it; direct calls to setPercent report nothing. The three ball
 * sprites share one position, and the press state decides which is visible. Picture names are
 * stored beside the renderer pointers so that a clone can load its own sprites.
 */
#include "ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "core/EventListener.h"
#include "nodes/ProgressTimer.h"
#include "nodes/Sprite.h"
#include "ui/Picture.h"

namespace eng::ui {

namespace {
// Higher values draw on top: the ball covers the progress picture, which covers the bar.
enum RendererOrder {
    kBarOrder = 0,
    kProgressOrder = 1,
    kBallNormalOrder = 2,
    kBallPressedOrder = 3,
    kBallDisabledOrder = 4
};
}  // namespace

std::shared_ptr<Slider> Slider::create() {
    auto slider = std::make_shared<Slider>();
    slider->setTouchEnabled(true);
    return slider;
}

std::shared_ptr<Slider> Slider::create(const std::string& bar, const std::string& ball) {
    auto slider = create();
    slider->loadBarTexture(bar);
    // Without pressed and disabled pictures, the normal ball is shown in those states too.
    slider->loadSlidBallTextures(ball, "", "");
    return slider;
}

Slider::Slider() {
    ignoreSize_ = true;
}

void Slider::loadBarTexture(const std::string& picture) {
    removeRenderer(bar_);
    bar_ = nullptr;
    barFile_ = picture;
    if (auto sprite = createPictureSprite(picture)) {
        bar_ = sprite.get();
        addRenderer(sprite, kBarOrder);
    }
    naturalSizeChanged();
}

void Slider::loadProgressBarTexture(const std::string& picture) {
    removeRenderer(progress_);
    progress_ = nullptr;
    progressFile_ = picture;
    if (auto sprite = createPictureSprite(picture)) {
        auto timer = ProgressTimer::create(sprite);
        timer->setType(ProgressTimer::Type::Bar);
        timer->setMidpoint(Vec2(0.f, 0.5f));
        timer->setBarChangeRate(Vec2(1.f, 0.f));
        timer->setAnchorPoint(Vec2(0.5f, 0.5f));
        // A new timer has to take over the current percentage, which may have been set before this
        // picture was loaded.
        timer->setPercentage(float(percent_));
        progress_ = timer.get();
        addRenderer(timer, kProgressOrder);
    }
    // The natural size comes from the bar alone, so a new progress picture only needs fitting to
    // the present size.
    onSizeChanged();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled) {
    replacePictureRenderer(ballNormal_, ballNormalFile_, normal, kBallNormalOrder);
    replacePictureRenderer(ballPressed_, ballPressedFile_, pressed, kBallPressedOrder);
    replacePictureRenderer(ballDisabled_, ballDisabledFile_, disabled, kBallDisabledOrder);
    // New sprites have neither the right position nor the right visibility yet, so both are
    // applied again.
    placeBall();
    onPressStateChanged();
}

void Slider::setPercent(int percent) {
    percent_ = std::clamp(percent, 0, 100);
    if (progress_) progress_->setPercentage(float(percent_));
    placeBall();
}

Size Slider::getNaturalSize() const {
    return bar_ ? bar_->getContentSize() : Size();
}

void Slider::onSizeChanged() {
    if (bar_) fitPicture(*bar_, contentSize_);
    if (progress_) fitPicture(*progress_, contentSize_);
    placeBall();
}

void Slider::placeBall() {
    // The ball's centre marks the value: at 25 percent of a bar 200 wide it sits at x 50.
    const Vec2 at(contentSize_.width * float(percent_) / 100.f, contentSize_.height * 0.5f);
    for (Sprite* s : {ballNormal_, ballPressed_, ballDisabled_})
        if (s) s->setPosition(at);
}

Sprite* Slider::getShownBallRenderer() const {
    // The disabled state is checked first and wins over a highlight.
    if (!bright_) return ballDisabled_ ? ballDisabled_ : ballNormal_;
    if (highlighted_ && ballPressed_) return ballPressed_;
    return ballNormal_;
}

void Slider::onPressStateChanged() {
    Sprite* shown = getShownBallRenderer();
    for (Sprite* s : {ballNormal_, ballPressed_, ballDisabled_})
        if (s) s->setVisible(s == shown);
}

bool Slider::hitTest(const Vec2& worldPoint) const {
    // The ball can stick out of the bar; at 0 percent its centre is on the left edge, so half of
    // it lies outside. Its bounding box is in the slider's space, so the point is converted before
    // the test.
    if (Widget::hitTest(worldPoint)) return true;
    Sprite* ball = getShownBallRenderer();
    if (!ball) return false;
    const Vec2 local = convertToNodeSpace(worldPoint);
    return ball->getBoundingBox().containsPoint(local);
}

void Slider::percentFromPoint(const Vec2& worldPoint) {
    // Without a width there is no scale to read, and the division below would be by zero.
    if (contentSize_.width <= 0.f) return;
    const float x = convertToNodeSpace(worldPoint).x;
    // Rounds to the nearest percent, then clamps: on a bar 200 wide, x 51 gives 25.5 and so 26,
    // while x -10 gives -5 and so 0.
    const int percent = std::clamp(int(std::lround(x / contentSize_.width * 100.f)), 0, 100);
    // Moves within the same percent end here, so they are not reported.
    if (percent == percent_) return;
    // Stored before the event goes out, so the callback reads the new value.
    setPercent(percent);
    sendSliderEvent(SliderEventType::ON_PERCENTAGE_CHANGED);
}

void Slider::sendSliderEvent(SliderEventType type) {
    if (!sliderCallback_) return;
    SliderCallback callback = sliderCallback_;  // the callback may replace itself
    callback(this, type);
}

bool Slider::onTouchBegan(Touch& touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    // A callback may drop the last outside reference to the slider; this one keeps it alive until
    // the handler returns.
    auto keep = getShared();
    // Sent before the percentage is read, so a listener hears of the press before any change it
    // causes.
    sendSliderEvent(SliderEventType::ON_SLIDEBALL_DOWN);
    percentFromPoint(touch.getLocation());
    return true;
}

void Slider::onTouchMoved(Touch& touch) {
    auto keep = getShared();
    Widget::onTouchMoved(touch);
    percentFromPoint(touch.getLocation());
}

void Slider::onTouchEnded(Touch& touch) {
    auto keep = getShared();
    Widget::onTouchEnded(touch);
    // The percentage is not read again on release; it stays as the last began or moved event left
    // it.
    sendSliderEvent(SliderEventType::ON_SLIDEBALL_UP);
}

void Slider::onTouchCancelled(Touch& touch) {
    auto keep = getShared();
    Widget::onTouchCancelled(touch);
    sendSliderEvent(SliderEventType::ON_SLIDEBALL_CANCEL);
}

std::shared_ptr<Widget> Slider::createCloneInstance() const {
    return Slider::create();
}

void Slider::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* m = static_cast<const Slider*>(model);
    // Set before the pictures load, because the loaders below use it for the progress fill and the
    // ball. Assigning it directly sends no event.
    percent_ = m->percent_;
    sliderCallback_ = m->sliderCallback_;
    loadBarTexture(m->barFile_);
    loadProgressBarTexture(m->progressFile_);
    loadSlidBallTextures(m->ballNormalFile_, m->ballPressedFile_, m->ballDisabledFile_);
}

}  // namespace eng::ui
