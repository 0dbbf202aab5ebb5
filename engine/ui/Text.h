#pragma once

#include <memory>
#include <string>

#include "nodes/TextAlignment.h"
#include "ui/Widget.h"

namespace eng {
class Label;
}

// One text in a TrueType font. While adapting, the widget takes the text's size (wrapped at
// the text area width when a text area is set); otherwise the text is laid out inside the
// widget's own size by the alignments. Colour, outline and shadow are the label's.
namespace eng::ui {

class Text : public Widget {
  public:
    static std::shared_ptr<Text> create();
    // `font` "" = the default font; sizes in points.
    static std::shared_ptr<Text> create(const std::string& text, const std::string& font,
                                        float fontSize);
    Text();

    void setString(const std::string& text);
    const std::string& getString() const;
    void setFontName(const std::string& font);
    const std::string& getFontName() const { return font_; }
    void setFontSize(float size);
    float getFontSize() const { return fontSize_; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(const Color4B& color, int width);
    void enableShadow(const Color4B& color, const Size& offset);
    void disableEffects();
    // Area the text is laid out in while adapting; zero takes the text's own size.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return areaSize_; }
    void setTextHorizontalAlignment(TextHAlignment h);
    void setTextVerticalAlignment(TextVAlignment v);
    TextHAlignment getTextHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getTextVerticalAlignment() const { return vAlign_; }

    void ignoreContentAdaptWithSize(bool ignore) override;
    Label* getRenderer() const { return label_; }

  protected:
    // Makes the label; every create() calls it once.
    void initRenderer(const std::string& text, const std::string& font, float fontSize);
    std::shared_ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    Size getNaturalSize() const override;
    void onSizeChanged() override;

  private:
    void updateDimensions();

    std::string font_;
    float fontSize_ = 20.f;
    Color4B textColor_{255, 255, 255, 255};
    bool outline_ = false;
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_;
    Size areaSize_;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Label* label_ = nullptr;
};

}  // namespace eng::ui
