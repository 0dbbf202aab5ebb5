#pragma once

#include <memory>
#include <string>

#include "ui/Widget.h"

namespace eng {
class ColorLayer;
class Sprite;
}  // namespace eng

// A panel: a rectangle that groups child widgets, optionally filled with a solid colour and/or
// a picture stretched to its size, optionally clipping its children to its rectangle. Never
// adapts its size; anchor (0, 0). A touch-enabled panel takes the touches over its area, so a
// full-screen panel keeps them from the screen below.
namespace eng::ui {

class Layout : public Widget {
  public:
    static std::shared_ptr<Layout> create();
    Layout();

    // A solid colour under the background picture; `opacity` multiplies the widget's own.
    void setBackGroundColor(const Color3B& color, uint8_t opacity = 255);
    void removeBackGroundColor();
    bool hasBackGroundColor() const { return colorLayer_ != nullptr; }
    const Color3B& getBackGroundColor() const { return bgColor_; }
    uint8_t getBackGroundColorOpacity() const { return bgOpacity_; }

    // A picture ("#frame" or a file) stretched over the panel; "" removes it.
    void setBackGroundImage(const std::string& picture);
    const std::string& getBackGroundImageFile() const { return bgImageFile_; }

    void setClippingEnabled(bool clip) { clipping_ = clip; }
    bool isClippingEnabled() const { return clipping_; }
    bool isClippingChildren() const override { return clipping_; }

    void visit(Renderer& renderer, const DrawState& parent) override;

  protected:
    std::shared_ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void onSizeChanged() override;

  private:
    bool clipping_ = false;
    Color3B bgColor_ = Color3B::white();
    uint8_t bgOpacity_ = 255;
    std::string bgImageFile_;
    ColorLayer* colorLayer_ = nullptr;
    Sprite* bgImage_ = nullptr;
};

}  // namespace eng::ui
