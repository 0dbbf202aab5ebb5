#pragma once

#include <memory>
#include <string>

#include "ui/Text.h"

// A multi-line text that keeps the size it is given and wraps its lines inside it, placed by
// the alignments (a Text that does not adapt).
namespace eng::ui {

class TextArea : public Text {
  public:
    static std::shared_ptr<TextArea> create();
    static std::shared_ptr<TextArea> create(const std::string& text, const std::string& font,
                                            float fontSize, const Size& area);
    TextArea();

  protected:
    std::shared_ptr<Widget> createCloneInstance() const override;
};

}  // namespace eng::ui
