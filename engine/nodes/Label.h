#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Node.h"
#include "core/Renderer.h"
#include "nodes/TextAlignment.h"

// A text drawn with a TrueType font (SDL_ttf). The text is laid out whenever the text, font,
// size, area, alignment, colour, outline or shadow changes, and painted into a picture and
// uploaded as a texture on the next draw; other frames only draw the quad. `dimensions` of zero
// size lets the label take the text's size; a width wraps words at that width, a height fixes the
// area and places the lines by the vertical alignment. Font size and area are in design points.
// Anchor (0.5, 0.5).
namespace eng {

class Label : public Node {
  public:
    // `fontFile` "" = the default font (DejaVuSans); a font that cannot be opened falls back to
    // it with one log line.
    static std::shared_ptr<Label> createWithTTF(const std::string& text,
                                                const std::string& fontFile, float fontSize,
                                                Size dimensions = {},
                                                TextHAlignment h = TextHAlignment::Left,
                                                TextVAlignment v = TextVAlignment::Top);
    // A label with the default font.
    static std::shared_ptr<Label> createWithSystemFont(const std::string& text, float fontSize,
                                                       Size dimensions = {},
                                                       TextHAlignment h = TextHAlignment::Left,
                                                       TextVAlignment v = TextVAlignment::Top);
    Label();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setTextColor(Color4B color);
    const Color4B& getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, int width);
    void enableShadow(Color4B color, Size offset);
    void disableEffects();
    void setDimensions(float width, float height);
    void setDimensions(Size dimensions) { setDimensions(dimensions.width, dimensions.height); }
    const Size& getDimensions() const { return dimensions_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    void setHorizontalAlignment(TextHAlignment h) { setAlignment(h, vAlign_); }
    void setVerticalAlignment(TextVAlignment v) { setAlignment(hAlign_, v); }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return fontSize_; }
    void setFontFile(const std::string& fontFile);

    // The laid-out text: its widest line by its lines' height, outline included; larger than a
    // fixed area when the text does not fit it. And whether a word too wide for the area was
    // broken across lines.
    const Size& getTextSize() const { return textSize_; }
    bool breaksWords() const { return breaksWords_; }
    // The painted picture (straight alpha), for tests and tools; painted now if it is due.
    const Image& getRenderedImage();
    // Times the text was laid out anew (once a change of what it shows).
    int getRenderCount() const { return renderCount_; }
    // Lines laid out at the last render: a text taller than a picture can be is laid out only
    // down to the cut (one line more).
    size_t getLineCount() const { return lineCount_; }

    void draw(Renderer& renderer, const DrawState& state) override;

  private:
    // Lays the text out (lines, sizes) and marks the picture for painting.
    void render();
    // Paints the laid-out text into the picture, if that is due.
    void paintPicture();
    int fontPixels() const;
    int outlineWidth() const;  // bounded
    int shadowX() const;       // the shadow offset in whole points, bounded
    int shadowY() const;

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12.f;
    Size dimensions_;
    Size textSize_;
    bool breaksWords_ = false;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    bool outline_ = false;
    Color4B outlineColor_{0, 0, 0, 255};
    int outlineWidth_ = 0;
    bool shadow_ = false;
    Color4B shadowColor_{0, 0, 0, 255};
    Size shadowOffset_;
    bool ready_ = false;  // set once created, so setters during creation do not re-render

    std::vector<std::string> lines_;  // as laid out
    int areaW_ = 0, areaH_ = 0;       // the area laid out, in whole points
    bool paintPending_ = false;
    Image image_;
    int renderCount_ = 0;
    size_t lineCount_ = 0;
    std::shared_ptr<Texture> texture_;
    const Renderer* textureOwner_ = nullptr;  // renderer the texture was made with
    uint64_t textureGeneration_ = 0;          // TextureCache::getRendererGeneration() then
    bool textureGrey_ = false;
    Color3B textureTint_;  // the tint greyed into the texture
    bool textureDirty_ = true;
};

}  // namespace eng
