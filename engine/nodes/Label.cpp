/*
 * Lays out, paints and draws a text label in three stages. The setters store a changed value and
 * call render(), which measures and wraps the text into lines_, fixes the area and marks the
 * picture and texture as out of date. paintPicture() later turns lines_ into image_, and draw()
 * uploads that image when needed and submits one textured quad. Layout and painting each recompute
 * font size, outline width and line skip from the same members, so a change to how one stage
 * derives them must be made in the other as well.
 */
#include "nodes/Label.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "nodes/QuadTriangles.h"
#include "platform/Log.h"
#include "render/FontCache.h"
#include "render/ImageLoader.h"
#include "render/TextureCache.h"

namespace eng {

namespace {

// Glyph coverage of one line: alpha only, `w` x `h`, top row first.
struct Coverage {
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;
};

// Returns an empty 0 x 0 coverage for a null font, an empty line or a failed SDL call; paint()
// then loops over nothing, so callers need no check. The text is rendered in white because only
// its alpha is kept and the colour is applied in paint().
Coverage renderLine(TTF_Font* font, const std::string& line) {
    Coverage c;
    if (!font || line.empty()) return c;
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return c;
    // ARGB8888 puts alpha in the top eight bits of each 32-bit pixel, which the shift by 24 below
    // relies on. The first surface is freed before the result is tested, so a failed conversion
    // does not leak it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!argb) return c;
    c.w = argb->w;
    c.h = argb->h;
    c.alpha.resize(size_t(c.w) * c.h);
    SDL_LockSurface(argb);
    for (int y = 0; y < c.h; ++y) {
        // The pitch is in bytes and may be larger than four times the width, so the row address is
        // computed in bytes before the cast.
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                      size_t(y) * argb->pitch);
        for (int x = 0; x < c.w; ++x) c.alpha[size_t(y) * c.w + x] = uint8_t(row[x] >> 24);
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return c;
}

// Paints `cov` in `color` over the straight-alpha image at (x, y) from its top-left corner.
void paint(Image& img, const Coverage& cov, int x0, int y0, Color4B color) {
    for (int y = 0; y < cov.h; ++y) {
        int iy = y0 + y;
        if (iy < 0 || iy >= img.height) continue;
        for (int x = 0; x < cov.w; ++x) {
            int ix = x0 + x;
            if (ix < 0 || ix >= img.width) continue;
            // Coverage times colour alpha, as a fraction: coverage 128 with alpha 128 gives about
            // 0.25.
            float sa = cov.alpha[size_t(y) * cov.w + x] * color.a / (255.f * 255.f);
            // Skipping these pixels also keeps oa above 0, which blend divides by.
            if (sa <= 0.f) continue;
            uint8_t* d = &img.rgba[(size_t(iy) * img.width + ix) * 4];
            float da = d[3] / 255.f;
            float oa = sa + da * (1.f - sa);
            // Each colour is weighted by its alpha and the sum divided by the resulting alpha,
            // because the image is not premultiplied. Over an empty pixel (da = 0) this yields the
            // source colour itself; 255 at sa = 0.5 over opaque 0 gives 128.
            auto blend = [&](uint8_t s, uint8_t dst) {
                return uint8_t(
                    std::clamp((s * sa + dst * da * (1.f - sa)) / oa + 0.5f, 0.f, 255.f));
            };
            d[0] = blend(color.r, d[0]);
            d[1] = blend(color.g, d[1]);
            d[2] = blend(color.b, d[2]);
            d[3] = uint8_t(std::clamp(oa * 255.f + 0.5f, 0.f, 255.f));
        }
    }
}

// Gives 0 for a null font, an empty string or a failed measurement, which wrap() then takes as
// fitting any width.
int textWidth(TTF_Font* font, const std::string& s) {
    int w = 0, h = 0;
    if (!font || s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

// Length of the UTF-8 sequence starting with byte c.
size_t utf8Length(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    // Continuation bytes and ASCII both count as 1, so malformed text still moves forward.
    return 1;
}

// Breaks one paragraph into lines no wider than `width` (0 = no limit): at spaces where
// possible, inside a word when the word alone is too wide (and then sets `brokeWord`). It stops
// at `maxLines`: text below the picture's cut is never measured, so the cost stays linear in
// what is shown.
void wrap(TTF_Font* font, const std::string& para, int width, size_t maxLines,
          std::vector<std::string>& lines, bool& brokeWord) {
    if (lines.size() >= maxLines) return;
    // An empty paragraph also ends here and is pushed as an empty line, which is how blank lines
    // keep their height.
    if (width <= 0 || textWidth(font, para) <= width) {
        lines.push_back(para);
        return;
    }
    std::string line;
    size_t i = 0;
    while (i < para.size() && lines.size() < maxLines) {
        size_t end = para.find(' ', i);
        if (end == std::string::npos) end = para.size();
        std::string word = para.substr(i, end - i);
        // Repeated spaces inside a line survive, since an empty word still appends its space.
        // While the line is empty they add nothing, so a wrapped line does not begin with spaces.
        std::string candidate = line.empty() ? word : line + " " + word;
        if (textWidth(font, candidate) <= width) {
            line = candidate;
        } else {
            // The loop condition guarantees room for this one push. The word then goes through the
            // character loop even if it fits a line by itself; in that case it is copied whole and
            // brokeWord stays unset.
            if (!line.empty()) lines.push_back(line);
            line.clear();
            // Split an over-wide word by characters.
            size_t k = 0;
            while (k < word.size() && lines.size() < maxLines) {
                // Bounded by what is left of the word, so a truncated sequence at its end is not
                // read past.
                size_t len =
                    std::min(utf8Length(static_cast<unsigned char>(word[k])), word.size() - k);
                std::string next = line + word.substr(k, len);
                // A single character wider than the limit is still accepted on an empty line;
                // without that test k would never advance and empty lines would be pushed up to
                // maxLines.
                if (!line.empty() && textWidth(font, next) > width) {
                    brokeWord = true;
                    lines.push_back(line);
                    line.clear();
                    // k has not moved, so the same character is tried again on the fresh line.
                    continue;
                }
                line = next;
                k += len;
            }
        }
        i = end + 1;
    }
    // The remainder of a broken word stays in `line`, so following words may have joined it before
    // this final push.
    if (!line.empty() && lines.size() < maxLines) lines.push_back(line);
}

constexpr float kMaxSide = 4096.f;  // points (= pixels) of the picture's area
constexpr float kMaxFontPixels = 512.f;
constexpr int kMaxOutline = 32;
constexpr float kMaxShadow = 64.f;

// At least 1, because render() divides by it. Without a font the pixel size stands in for the line
// height.
int lineSkipOf(TTF_Font* font, int fontPixels) {
    return std::max(1, font ? TTF_FontLineSkip(font) : fontPixels);
}

// NaN and both infinities give `lo`; std::clamp would pass NaN through, and rounding that to an
// integer has no defined result.
float clampFinite(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}

}  // namespace

int Label::shadowX() const {
    return shadow_ ? int(std::lround(clampFinite(shadowOffset_.width, -kMaxShadow, kMaxShadow)))
                   : 0;
}

// A positive offset moves the shadow up, so paintPicture() subtracts this from picture rows, which
// count downwards.
int Label::shadowY() const {
    return shadow_ ? int(std::lround(clampFinite(shadowOffset_.height, -kMaxShadow, kMaxShadow)))
                   : 0;
}

std::shared_ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile,
                                            float fontSize, Size dimensions, TextHAlignment h,
                                            TextVAlignment v) {
    auto label = std::make_shared<Label>();
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = h;
    label->vAlign_ = v;
    // Must come before render(), which returns at once while this is false.
    label->ready_ = true;
    label->render();
    return label;
}

std::shared_ptr<Label> Label::createWithSystemFont(const std::string& text, float fontSize,
                                                   Size dimensions, TextHAlignment h,
                                                   TextVAlignment v) {
    return createWithTTF(text, "", fontSize, dimensions, h, v);
}

Label::Label() {
    anchor_ = Vec2(0.5f, 0.5f);
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

// Colour does not affect the layout, but it is painted into the picture, so a change still goes
// through render() to have the picture made again.
void Label::setTextColor(Color4B color) {
    if (color == textColor_) return;
    textColor_ = color;
    render();
}

// A width of 0 or less turns the outline off. The upper bound is applied in outlineWidth(), not to
// the stored value.
void Label::enableOutline(Color4B color, int width) {
    if (outline_ && color == outlineColor_ && width == outlineWidth_) return;
    outline_ = width > 0;
    outlineColor_ = color;
    outlineWidth_ = std::max(0, width);
    render();
}

void Label::enableShadow(Color4B color, Size offset) {
    if (shadow_ && color == shadowColor_ && offset == shadowOffset_) return;
    shadow_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    render();
}

void Label::disableEffects() {
    if (!outline_ && !shadow_) return;
    outline_ = shadow_ = false;
    render();
}

void Label::setDimensions(float width, float height) {
    // Negative values become 0, meaning that side is taken from the text, before the comparison,
    // so going from 0 to -5 causes no new layout.
    Size d{std::max(0.f, width), std::max(0.f, height)};
    if (d == dimensions_) return;
    dimensions_ = d;
    render();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    render();
}

void Label::setSystemFontSize(float size) {
    if (size == fontSize_) return;
    fontSize_ = size;
    render();
}

void Label::setFontFile(const std::string& fontFile) {
    if (fontFile == fontFile_) return;
    fontFile_ = fontFile;
    render();
}

void Label::render() {
    if (!ready_) return;
    FontCache& fonts = FontCache::getInstance();
    TTF_Font* font = fonts.getFont(fontFile_, fontPixels(), 0);
    const int ow = outlineWidth();
    // Sizes come from layouts and tables: keep them to what a texture can hold.
    const Size dims{clampFinite(dimensions_.width, 0.f, kMaxSide),
                    clampFinite(dimensions_.height, 0.f, kMaxSide)};
    const int lineSkip = lineSkipOf(font, fontPixels());
    // Lines below the cut of the tallest picture are never seen: one more than fit is enough
    // to know the text was cut.
    const size_t maxLines = size_t(kMaxSide) / size_t(lineSkip) + 1;
    lines_.clear();
    breaksWords_ = false;
    // The outline takes `ow` points on both sides: a width of 200 with an outline of 3 leaves 194
    // for the glyphs.
    const int wrapWidth = int(dims.width) - 2 * ow;
    size_t start = 0;
    while (lines_.size() < maxLines) {
        size_t nl = text_.find('\n', start);
        std::string para =
            text_.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // An area narrower than its outline would give 0 or less, which wrap() reads as no limit,
        // hence the minimum of 1.
        wrap(font, para, dims.width > 0.f ? std::max(1, wrapWidth) : 0, maxLines, lines_,
             breaksWords_);
        // A text ending in a newline goes round once more with an empty paragraph, so it gets a
        // final blank line.
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    lineCount_ = lines_.size();

    int textW = 0;
    for (const auto& l : lines_) textW = std::max(textW, textWidth(font, l));
    const int blockW = textW + 2 * ow;
    const int blockH = int(lines_.size()) * lineSkip + 2 * ow;
    // Empty text reports no size, yet lines_ holds one empty line, so an automatic area still gets
    // the height of one line.
    textSize_ = text_.empty() ? Size{} : Size{float(blockW), float(blockH)};
    int areaW = dims.width > 0.f ? int(std::lround(dims.width)) : blockW;
    int areaH = dims.height > 0.f ? int(std::lround(dims.height)) : blockH;
    if (areaW > int(kMaxSide) || areaH > int(kMaxSide)) {
        logWarning("label", "text too large for one picture, cut to " +
                                std::to_string(int(kMaxSide)) + " points: " + text_.substr(0, 40));
        areaW = std::min(areaW, int(kMaxSide));
        areaH = std::min(areaH, int(kMaxSide));
    }
    // The shadow margin is left out, so turning a shadow on does not move or resize the node.
    setContentSize({float(areaW), float(areaH)});
    areaW_ = areaW;
    areaH_ = areaH;
    // If nothing is to be painted the image stays empty, and draw() returns early instead of
    // showing the previous text.
    image_ = Image{};
    ++renderCount_;
    textureDirty_ = true;
    // The picture is painted when it is first drawn or asked for: a label set several times
    // between two frames, or never drawn (a headless run), paints it once or not at all.
    paintPending_ = !text_.empty() && font && areaW > 0 && areaH > 0;
}

int Label::fontPixels() const {
    return int(std::lround(clampFinite(fontSize_, 1.f, kMaxFontPixels)));
}

int Label::outlineWidth() const {
    return outline_ ? std::min(outlineWidth_, kMaxOutline) : 0;
}

void Label::paintPicture() {
    if (!paintPending_) return;
    paintPending_ = false;
    FontCache& fonts = FontCache::getInstance();
    TTF_Font* font = fonts.getFont(fontFile_, fontPixels(), 0);
    const int ow = outlineWidth();
    TTF_Font* outlineFont = ow > 0 ? fonts.getFont(fontFile_, fontPixels(), ow) : nullptr;
    const int lineSkip = lineSkipOf(font, fontPixels());
    const int blockH = int(lines_.size()) * lineSkip + 2 * ow;
    const int areaW = areaW_, areaH = areaH_;
    // The picture holds the area plus room for the shadow beyond it.
    const int sx = shadowX();
    const int sy = shadowY();
    // An offset of (3, -2) gives right = 3 and bottom = 2, with left and top 0, so the picture is
    // 3 wider and 2 higher than the area.
    const int left = std::max(0, -sx), right = std::max(0, sx);
    const int top = std::max(0, sy), bottom = std::max(0, -sy);
    image_.width = areaW + left + right;
    image_.height = areaH + top + bottom;
    image_.rgba.assign(size_t(image_.width) * image_.height * 4, 0);

    int y0 = 0;
    // A block taller than the area gives a negative start: area 100 and block 140 start at -20,
    // cutting 20 at each end. Bottom alignment cuts only the top.
    if (vAlign_ == TextVAlignment::Center) y0 = (areaH - blockH) / 2;
    if (vAlign_ == TextVAlignment::Bottom) y0 = areaH - blockH;
    for (size_t i = 0; i < lines_.size(); ++i) {
        const int lw = textWidth(font, lines_[i]) + 2 * ow;
        int x = 0;
        if (hAlign_ == TextHAlignment::Center) x = (areaW - lw) / 2;
        if (hAlign_ == TextHAlignment::Right) x = areaW - lw;
        x += left;
        const int y = top + y0 + int(i) * lineSkip;
        if (y + lineSkip + 2 * ow <= 0) continue;  // above the picture
        // y grows with each line, so the first one below the picture ends the loop, while lines
        // above it are only skipped.
        if (y >= image_.height) break;             // below the cut
        Coverage body = renderLine(font, lines_[i]);
        Coverage rim = outlineFont ? renderLine(outlineFont, lines_[i]) : Coverage{};
        // Painted from back to front: shadow, outline, text. With an outline the shadow takes the
        // wider outlined shape.
        if (shadow_) paint(image_, outlineFont ? rim : body, x + sx, y - sy, shadowColor_);
        if (outlineFont) paint(image_, rim, x, y, outlineColor_);
        // The outlined glyphs extend `ow` further on each side, so the body is shifted by `ow` to
        // sit in their middle.
        paint(image_, body, x + ow, y + ow, textColor_);
    }
}

const Image& Label::getRenderedImage() {
    paintPicture();
    return image_;
}

void Label::draw(Renderer& renderer, const DrawState& state) {
    // Has to run before the size test, since render() leaves image_ empty until it is painted.
    paintPicture();
    if (image_.width <= 0 || image_.height <= 0) return;
    const bool grey = isGrey();
    const uint64_t generation = TextureCache::getInstance().getRendererGeneration();
    // The node colour matters here only for grey text, where it is baked into the picture;
    // otherwise it travels in the vertex colours and a tint change needs no upload.
    if (textureDirty_ || textureOwner_ != &renderer || textureGeneration_ != generation ||
        grey != textureGrey_ || (grey && state.color != textureTint_)) {
        texture_ = renderer.createTexture(grey ? makeGreyImage(image_, state.color) : image_);
        // A lost texture is made again from the text the next time the label is drawn.
        if (texture_)
            texture_->setRestore(
                [label = std::weak_ptr<Node>(weak_from_this())](Renderer&, Texture&) {
                    // The callback holds only a weak reference, so the texture does not keep its
                    // label alive; once the label is gone it returns false.
                    auto shown = std::static_pointer_cast<Label>(label.lock());
                    if (shown) shown->textureDirty_ = true;
                    return shown != nullptr;
                });
        textureOwner_ = &renderer;
        textureGeneration_ = generation;
        textureGrey_ = grey;
        textureTint_ = state.color;
        textureDirty_ = false;
    }
    if (!texture_) return;
    // The area sits at the node's origin; the shadow margin lies around it.
    const int sx = shadowX();
    const int sy = shadowY();
    // An offset of (-3, -2) starts the quad at (-3, -2), matching the left and bottom margins
    // added in paintPicture().
    const float x0 = -float(std::max(0, -sx)), y0 = -float(std::max(0, -sy));
    const float x1 = x0 + float(image_.width), y1 = y0 + float(image_.height);
    const AffineTransform& m = state.transform;
    // Grey text has its tint greyed into the picture.
    const Color3B tint = grey ? Color3B::white() : state.color;
    // Opacity is applied per vertex, so fading a label reuses its texture.
    const Color4B c{tint.r, tint.g, tint.b, state.opacity};
    const Vec2 p[4] = {m.apply({x0, y0}), m.apply({x1, y0}), m.apply({x1, y1}), m.apply({x0, y1})};
    Vertex v[6];
    // The picture's first row is its top, so the lower corners (y0) take texture coordinate 1 and
    // the upper ones 0.
    quadTriangles({p[0], c, {0, 1}}, {p[1], c, {1, 1}}, {p[2], c, {1, 0}}, {p[3], c, {0, 0}}, v);
    renderer.drawTriangles(texture_.get(), v, 6, BlendMode::Alpha);
}

}  // namespace eng
