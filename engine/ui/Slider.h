#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/Widget.h"

namespace eng {
class ProgressTimer;
class Sprite;
}  // namespace eng

// A horizontal slider: a bar picture, an optional progress picture filled from the left up to
// the ball, and a ball (normal, pressed, disabled pictures) at `percent` of the bar's width.
// Touching the bar or the ball moves the ball to the finger and follows it; each change of the
// percentage is reported once. Touch-enabled when created; its size follows the bar.
namespace eng::ui {

class Slider;

enum class SliderEventType {
    ON_PERCENTAGE_CHANGED = 0,
    ON_SLIDEBALL_DOWN = 1,
    ON_SLIDEBALL_UP = 2,
    ON_SLIDEBALL_CANCEL = 3
};
using SliderCallback = std::function<void(Slider* sender, SliderEventType type)>;

class Slider : public Widget {
  public:
    static std::shared_ptr<Slider> create();
    static std::shared_ptr<Slider> create(const std::string& bar, const std::string& ball);
    Slider();

    // Pictures are "#frame" or files; "" removes one.
    void loadBarTexture(const std::string& picture);
    void loadProgressBarTexture(const std::string& picture);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                              const std::string& disabled);
    const std::string& getBarFile() const { return barFile_; }
    const std::string& getProgressBarFile() const { return progressFile_; }
    const std::string& getBallNormalFile() const { return ballNormalFile_; }

    // Clamped to 0..100; setting it reports nothing.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    void addEventListener(SliderCallback callback) { sliderCallback_ = std::move(callback); }

    // The bar's rectangle or the ball's.
    bool hitTest(const Vec2& worldPoint) const override;
    // The ball's picture for the current state, or null.
    Sprite* getShownBallRenderer() const;

  protected:
    std::shared_ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    Size getNaturalSize() const override;
    void onSizeChanged() override;
    void onPressStateChanged() override;
    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;

  private:
    void placeBall();
    void percentFromPoint(const Vec2& worldPoint);
    void sendSliderEvent(SliderEventType type);

    std::string barFile_, progressFile_, ballNormalFile_, ballPressedFile_, ballDisabledFile_;
    Sprite* bar_ = nullptr;
    ProgressTimer* progress_ = nullptr;
    Sprite* ballNormal_ = nullptr;
    Sprite* ballPressed_ = nullptr;
    Sprite* ballDisabled_ = nullptr;
    int percent_ = 0;
    SliderCallback sliderCallback_;
};

}  // namespace eng::ui
