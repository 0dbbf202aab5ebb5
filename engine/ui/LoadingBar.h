#pragma once

#include <memory>
#include <string>

#include "actions/ProgressNode.h"
#include "ui/Widget.h"

namespace eng {
class ProgressTimer;
}

// A bar picture shown in part: `percent` (0..100) of its width, growing from the left edge
// (Direction::LEFT) or from the right edge (Direction::RIGHT). Progress actions can drive it.
// Its size follows the picture unless set.
namespace eng::ui {

class LoadingBar : public Widget, public ProgressNode {
  public:
    enum class Direction { LEFT, RIGHT };

    static std::shared_ptr<LoadingBar> create();
    static std::shared_ptr<LoadingBar> create(const std::string& picture, float percent = 100.f);
    LoadingBar();

    void loadTexture(const std::string& picture);
    const std::string& getTextureFile() const { return file_; }
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setPercentage(float percent) override { setPercent(percent); }
    float getPercentage() const override { return percent_; }
    ProgressTimer* getRenderer() const { return bar_; }

  protected:
    std::shared_ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    Size getNaturalSize() const override;
    void onSizeChanged() override;

  private:
    std::string file_;
    Direction direction_ = Direction::LEFT;
    float percent_ = 100.f;
    ProgressTimer* bar_ = nullptr;
};

}  // namespace eng::ui
