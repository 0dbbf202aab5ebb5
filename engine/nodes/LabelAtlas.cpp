/*
 * Draws text as a row of equal cells cut from a character-map texture. create() and setString()
 * call rebuild(), which lays out white quads in node space; draw() copies them to scratch_ with
 * the current transform, tint and opacity. Moving or recolouring the label therefore needs no new
 * layout. Text is read byte by byte, one cell for each byte.
 */
#include "nodes/LabelAtlas.h"

#include <algorithm>

#include "nodes/QuadTriangles.h"
#include "platform/Log.h"
#include "render/TextureCache.h"

namespace eng {

std::shared_ptr<LabelAtlas> LabelAtlas::create(const std::string& text,
                                               const std::string& charMapFile, int itemWidth,
                                               int itemHeight, int startChar) {
    auto label = std::make_shared<LabelAtlas>();
    label->texture_ = TextureCache::getInstance().addImage(charMapFile);
    if (itemWidth <= 0 || itemHeight <= 0) {
        logWarning("labelatlas", "cell size must be positive for " + charMapFile);
        // Both become 0, so rebuild() gives the label size 0 x 0 and returns before it divides by
        // the cell size.
        itemWidth = itemHeight = 0;
    }
    label->itemWidth_ = itemWidth;
    label->itemHeight_ = itemHeight;
    label->startChar_ = startChar;
    label->text_ = text;
    label->rebuild();
    return label;
}

void LabelAtlas::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    rebuild();
}

void LabelAtlas::rebuild() {
    setContentSize({float(text_.size()) * float(itemWidth_), float(itemHeight_)});
    quads_.clear();
    if (!texture_ || itemWidth_ <= 0 || itemHeight_ <= 0) return;
    // Room for whole groups of characters, so a counter gaining a digit mid-run (score, coins,
    // hit numbers) keeps drawing into the same storage.
    constexpr size_t kCharsPerGroup = 8;
    // Rounded up to full groups: 9 characters reserve 2 groups, room for 96 vertices. Clearing
    // quads_ keeps its storage, so shorter texts reuse it.
    const size_t groups = (text_.size() + kCharsPerGroup - 1) / kCharsPerGroup;
    quads_.reserve(std::max<size_t>(groups, 1) * kCharsPerGroup * 6);
    scratch_.reserve(quads_.capacity());  // drawn into without growing too
    const int tw = texture_->getPixelsWide(), th = texture_->getPixelsHigh();
    const int cols = tw / itemWidth_, rows = th / itemHeight_;
    const Color4B white{255, 255, 255, 255};
    for (size_t i = 0; i < text_.size(); ++i) {
        // Read as unsigned, since a plain char may be negative for bytes above 127.
        int index = int(static_cast<unsigned char>(text_[i])) - startChar_;
        // A picture smaller than one cell has cols * rows = 0 and skips each character here,
        // before the division by cols.
        if (index < 0 || index >= cols * rows) continue;  // not in the map: an empty cell
        // With 5 columns, index 12 is column 2 of row 2; for cells of 10 x 20 its top-left pixel
        // is (20, 40).
        const float u0 = float(index % cols * itemWidth_) / float(tw);
        const float v0 = float(index / cols * itemHeight_) / float(th);
        const float u1 = u0 + float(itemWidth_) / float(tw);
        const float v1 = v0 + float(itemHeight_) / float(th);
        const float x0 = float(i) * float(itemWidth_), x1 = x0 + float(itemWidth_);
        const float y1 = float(itemHeight_);
        const Vertex q[4] = {{{x0, 0}, white, {u0, v1}},
                             {{x1, 0}, white, {u1, v1}},
                             {{x1, y1}, white, {u1, v0}},
                             {{x0, y1}, white, {u0, v0}}};
        quads_.resize(quads_.size() + 6);
        quadTriangles(q[0], q[1], q[2], q[3], &quads_[quads_.size() - 6]);
    }
}

void LabelAtlas::draw(Renderer& renderer, const DrawState& state) {
    if (quads_.empty() || !texture_) return;
    const Texture* texture = texture_.get();
    Color3B tint = state.color;
    if (isGrey()) {
        // The grey texture is fetched again only when the tint changes, because the tint is part
        // of it.
        if (!greyTexture_ || greyTint_ != tint) {
            greyTexture_ = TextureCache::getInstance().getGreyTexture(texture_, tint);
            greyTint_ = tint;
        }
        // A separate grey texture already holds the tint, so the vertices must not apply it twice.
        // If the original texture came back, they still carry it.
        if (greyTexture_ != texture_) tint = Color3B::white();
        texture = greyTexture_.get();
    }
    scratch_.resize(quads_.size());
    const Color4B c{tint.r, tint.g, tint.b, state.opacity};
    for (size_t i = 0; i < quads_.size(); ++i) {
        scratch_[i] = {state.transform.apply(quads_[i].pos), c, quads_[i].uv};
    }
    renderer.drawTriangles(texture, scratch_.data(), int(scratch_.size()), BlendMode::Alpha);
}

}  // namespace eng
