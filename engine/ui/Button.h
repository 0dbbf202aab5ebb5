#pragma once

#include <memory>
#include <string>

#include "ui/Widget.h"

namespace eng {
class Label;
class Sprite;
}  // namespace eng

// A push button: a normal picture, an optional pressed picture shown while a touch holds it
// (without one the normal picture darkens), an optional disabled picture shown while it is not
// bright (without one the normal picture is drawn grey), and an optional title text centred on
// it. Touch-enabled when created. Its size follows the normal picture unless set.
namespace eng::ui {

class Button : public Widget {
  public:
    static std::shared_ptr<Button> create();
    static std::shared_ptr<Button> create(const std::string& normal,
                                          const std::string& pressed = "",
                                          const std::string& disabled = "");
    Button();

    // Pictures are "#frame" or files; "" removes one.
    void loadTextures(const std::string& normal, const std::string& pressed,
                      const std::string& disabled);
    void loadTextureNormal(const std::string& picture);
    void loadTexturePressed(const std::string& picture);
    void loadTextureDisabled(const std::string& picture);
    const std::string& getNormalFile() const { return normalFile_; }
    const std::string& getPressedFile() const { return pressedFile_; }
    const std::string& getDisabledFile() const { return disabledFile_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const { return title_; }
    // Font file ("" = the default font) and size in points.
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    float getTitleFontSize() const { return titleFontSize_; }
    void setTitleColor(const Color3B& color);
    const Color3B& getTitleColor() const { return titleColor_; }
    // The title label, or null while the title is empty.
    Label* getTitleRenderer() const { return titleLabel_; }

    // The picture drawn for the current state (for tests and tools), or null.
    Sprite* getShownRenderer() const;

  protected:
    std::shared_ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    Size getNaturalSize() const override;
    void onSizeChanged() override;
    void onPressStateChanged() override;

  private:
    void updateTitle();

    std::string normalFile_, pressedFile_, disabledFile_;
    Sprite* normal_ = nullptr;
    Sprite* pressed_ = nullptr;
    Sprite* disabled_ = nullptr;
    std::string title_;
    std::string titleFont_;
    float titleFontSize_ = 20.f;
    Color3B titleColor_ = Color3B::white();
    Label* titleLabel_ = nullptr;
};

}  // namespace eng::ui
