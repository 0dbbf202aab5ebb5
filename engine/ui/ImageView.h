#pragma once

#include <memory>
#include <string>

#include "ui/Widget.h"

namespace eng {
class Sprite;
}

// A picture. Its size follows the picture unless a size was set with adapting turned off, in
// which case the picture is stretched to that size.
namespace eng::ui {

class ImageView : public Widget {
  public:
    static std::shared_ptr<ImageView> create();
    // `picture` is "#frame" or a file; a missing one leaves the view empty (one log line).
    static std::shared_ptr<ImageView> create(const std::string& picture);
    ImageView();

    void loadTexture(const std::string& picture);
    // The picture name last loaded, as given.
    const std::string& getTextureFile() const { return file_; }
    // The sprite drawing the picture, or null when none is loaded.
    Sprite* getRenderer() const { return sprite_; }

  protected:
    std::shared_ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    Size getNaturalSize() const override;
    void onSizeChanged() override;

  private:
    std::string file_;
    Sprite* sprite_ = nullptr;
};

}  // namespace eng::ui
