/*
 * Opens a font once for each combination of file, size and outline and hands out the same pointer
 * afterwards. The cache owns the fonts, so pointers it returned are dead once clear has run. A
 * named font that fails is resolved by a recursive call for the default one, which leaves two keys
 * holding one pointer.
 */
#include "render/FontCache.h"

#include <SDL_ttf.h>

#include <set>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "render/FontLocator.h"

namespace eng {

FontCache& FontCache::getInstance() {
    static FontCache cache;
    return cache;
}

FontCache::~FontCache() {
    clear();
}

void FontCache::clear() {
    // A fallback font is listed under the missing file's key too: close each once.
    std::set<TTF_Font*> open;
    for (auto& [key, font] : fonts_) {
        if (font) open.insert(font);
    }
    for (TTF_Font* font : open) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* FontCache::getFont(const std::string& file, int pixelSize, int outline) {
    if (pixelSize < 1) pixelSize = 1;
    if (outline < 0) outline = 0;
    auto key = std::make_tuple(file, pixelSize, outline);
    auto it = fonts_.find(key);
    // Null results are stored too, so a font that failed is neither retried nor logged again until
    // clear.
    if (it != fonts_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        logError("font", std::string("cannot start SDL_ttf: ") + TTF_GetError());
        // Nothing is stored here, so the next call tries to start SDL_ttf again.
        return nullptr;
    }
    TTF_Font* font = nullptr;
    if (!file.empty()) {
        std::string path = FileUtils::getInstance().fullPathForFilename(file);
        if (!path.empty()) font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) {
            logWarning("font", "cannot open font " + file + ", using the default font");
            font = getFont("", pixelSize, outline);
            fonts_[key] = font;  // the fallback is shared, closed under its own key
            return font;
        }
    } else {
        std::string path = defaultFontPath();
        if (!path.empty()) font = TTF_OpenFont(path.c_str(), pixelSize);
        if (!font) logError("font", "no default font (DejaVuSans) on this machine");
    }
    // The outline is a setting of the font object itself, which is why it is part of the key.
    if (font && outline > 0) TTF_SetFontOutline(font, outline);
    fonts_[key] = font;
    return font;
}

}  // namespace eng
