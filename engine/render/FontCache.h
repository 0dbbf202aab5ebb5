#pragma once

#include <map>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

// Open TrueType fonts by file, pixel size and outline width, shared by every label. Initialises
// SDL_ttf on first use. Main thread only.
namespace eng {

class FontCache {
  public:
    static FontCache& getInstance();
    ~FontCache();

    // "" means the default font. A file that cannot be opened falls back to the default font
    // (one log line); null when no font at all can be opened.
    TTF_Font* getFont(const std::string& file, int pixelSize, int outline);
    void clear();

  private:
    FontCache() = default;
    std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace eng
