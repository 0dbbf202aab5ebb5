#pragma once

#include <memory>
#include <string>

#include "ui/Widget.h"

namespace eng {
class LabelAtlas;
}

// Digits (or any characters) drawn from a character-map picture: cells of itemWidth x
// itemHeight pixels, the first cell being `startChar`. Layouts call it "LabelAtlas". Its size
// follows the text (characters x item width, item height).
namespace eng::ui {

class TextAtlas : public Widget {
  public:
    static std::shared_ptr<TextAtlas> create();
    static std::shared_ptr<TextAtlas> create(const std::string& text,
                                             const std::string& charMapFile, int itemWidth,
                                             int itemHeight, int startChar);
    TextAtlas();

    // A missing picture keeps the text and size but draws nothing (one log line).
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                     int itemHeight, int startChar);
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& getCharMapFile() const { return charMapFile_; }
    int getItemWidth() const { return itemWidth_; }
    int getItemHeight() const { return itemHeight_; }
    int getStartChar() const { return startChar_; }
    LabelAtlas* getRenderer() const { return label_; }

  protected:
    std::shared_ptr<Widget> createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    Size getNaturalSize() const override;
    void onSizeChanged() override;

  private:
    std::string text_;
    std::string charMapFile_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
    LabelAtlas* label_ = nullptr;
};

}  // namespace eng::ui
