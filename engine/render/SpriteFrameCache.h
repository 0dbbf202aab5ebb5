#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

// Process-wide cache of sprite frames by name, filled from the property-list sheets that sprite
// packers write (formats 2 and 3). Main thread only.
namespace eng {

class SpriteFrame;
class Texture;

class SpriteFrameCache {
  public:
    static SpriteFrameCache& getInstance();

    // Loads a sheet found through the search paths. Its texture is metadata/textureFileName
    // next to the sheet, else the sheet's stem + ".png". False (with a log line) when the sheet
    // or its texture is missing or damaged. A sheet already loaded is not read again.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Adds the frames of sheet text over a texture already at hand, remembered under
    // `sheetKey`. Frames that do not fit the texture are skipped with a log line; false when the
    // text is not a sheet.
    bool addSpriteFramesWithText(const std::string& plistText, std::shared_ptr<Texture> texture,
                                 const std::string& sheetKey);
    std::shared_ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    void addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeAllSpriteFrames();
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

  private:
    SpriteFrameCache() = default;
    std::map<std::string, std::shared_ptr<SpriteFrame>> frames_;
    std::map<std::string, std::vector<std::string>> sheets_;  // sheet key -> frame names
};

}  // namespace eng
