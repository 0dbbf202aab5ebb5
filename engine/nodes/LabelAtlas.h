#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Node.h"
#include "core/Renderer.h"

// A digit label: each character is a cell of a character-map picture. Cells are `itemWidth` x
// `itemHeight` pixels, laid out left to right, top to bottom, the first cell being `startChar`.
// Characters outside the map (such as the spaces of a padded number) leave their cell empty.
// Content size is (characters x itemWidth, itemHeight); anchor (0, 0).
namespace eng {

class LabelAtlas : public Node {
  public:
    // A missing picture gives a label that keeps its text and size but draws nothing.
    static std::shared_ptr<LabelAtlas> create(const std::string& text,
                                              const std::string& charMapFile, int itemWidth,
                                              int itemHeight, int startChar);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::shared_ptr<Texture>& getTexture() const { return texture_; }

    void draw(Renderer& renderer, const DrawState& state) override;

  private:
    void rebuild();

    std::string text_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<Texture> greyTexture_;  // for greyTint_
    Color3B greyTint_;
    int itemWidth_ = 0, itemHeight_ = 0, startChar_ = 0;
    std::vector<Vertex> quads_;    // node space, six vertices per drawn character
    std::vector<Vertex> scratch_;  // transformed copy, reused every frame
};

}  // namespace eng
