/*
 * Turns packer sheets into sprite frames that are looked up by name. Loading by file resolves the
 * path, parses the sheet to learn its texture, gets that from TextureCache, and passes text,
 * texture and resolved path to the text loader, which parses again and builds the frames. One map
 * leads from frame name to frame, the other from sheet key to the names that sheet added, so a
 * whole sheet can be dropped later. Frame names form one namespace over the sheets, where the
 * latest addition wins.
 */
#include "render/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>

#include "core/Renderer.h"
#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "render/SpriteFrame.h"
#include "render/TextureCache.h"

namespace eng {

namespace {

const char* const kTag = "spriteframes";

// The value element that follows <key>name</key> in a property-list dict.
pugi::xml_node dictValue(pugi::xml_node dict, const char* key) {
    // Keys and values are siblings in turn, so the match's next sibling is its value. A null
    // `dict` just yields a null node, which lets lookups be chained without checks.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::strcmp(k.child_value(), key) == 0) return k.next_sibling();
    }
    return {};
}

// Every number in a packer string such as "{{1,2},{3,4}}"; true when there are exactly `n`.
bool numbers(pugi::xml_node value, float* out, int n) {
    if (!value) return false;
    const char* s = value.child_value();
    int found = 0;
    while (*s) {
        if ((*s >= '0' && *s <= '9') || *s == '-' || *s == '+' || *s == '.') {
            char* end = nullptr;
            float v = std::strtof(s, &end);
            if (end == s) return false;
            // A number too many fails before it is written, so `out` is never overrun. Numbers
            // stored before a failure stay in it.
            if (found == n) return false;
            out[found++] = v;
            s = end;
        } else {
            ++s;
        }
    }
    return found == n;
}

// Property lists write a boolean as an element named true or false, so the name is compared, not
// the text; a missing value counts as false.
bool boolean(pugi::xml_node value) {
    return value && std::strcmp(value.name(), "true") == 0;
}

// Keeps the slash so a file name can be appended directly: "ui/a.plist" gives "ui/", and "a.plist"
// gives an empty string.
std::string directoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    std::string key = FileUtils::getInstance().fullPathForFilename(plist);
    // A name that resolves to no file is looked up as it stands, which finds sheets added as text
    // under a key of their own.
    return sheets_.count(key.empty() ? plist : key) > 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    std::string key = FileUtils::getInstance().fullPathForFilename(plist);
    if (key.empty()) {
        logWarning(kTag, "sheet not found: " + plist);
        return false;
    }
    auto text = FileUtils::getInstance().getStringFromFile(key);
    if (!text) {
        logWarning(kTag, "cannot read sheet " + plist);
        return false;
    }
    pugi::xml_document doc;
    if (!doc.load_buffer(text->data(), text->size())) {
        logWarning(kTag, "sheet is not a property list: " + plist);
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    std::string textureName =
        dictValue(dictValue(root, "metadata"), "textureFileName").child_value();
    if (textureName.empty()) {
        // "ui/hero.plist" gives the stem "ui/hero" and then "hero.png". Without a slash, npos + 1
        // wraps to 0 and the whole stem is used.
        std::string stem = key.substr(0, key.find_last_of('.'));
        textureName = stem.substr(stem.find_last_of('/') + 1) + ".png";
    }
    std::string texturePath = directoryOf(key) + textureName;
    auto texture = TextureCache::getInstance().addImage(texturePath);
    if (!texture) {
        logWarning(kTag, "sheet " + plist + " has no usable texture " + textureName);
        return false;
    }
    // Loaded before with this very texture: nothing to do. A texture made again (another
    // renderer, or removed from the cache) means the frames must be rebuilt.
    auto sheet = sheets_.find(key);
    // Comparing the first frame is enough because a sheet's frames are made over one texture. If
    // that name was removed or replaced with another texture's frame, the sheet is built again.
    if (sheet != sheets_.end() && !sheet->second.empty()) {
        auto first = frames_.find(sheet->second.front());
        if (first != frames_.end() && first->second->getTexture() == texture) return true;
    }
    return addSpriteFramesWithText(*text, texture, key);
}

bool SpriteFrameCache::addSpriteFramesWithText(const std::string& plistText,
                                               std::shared_ptr<Texture> texture,
                                               const std::string& sheetKey) {
    pugi::xml_document doc;
    if (!doc.load_buffer(plistText.data(), plistText.size())) {
        logWarning(kTag, "sheet is not a property list: " + sheetKey);
        return false;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = dictValue(root, "frames");
    if (!root || std::strcmp(frames.name(), "dict") != 0) {
        logWarning(kTag, "sheet has no frames: " + sheetKey);
        return false;
    }
    // Without a texture the size is 0x0, so the fit test below rejects each frame and the sheet
    // ends up empty, though the call still returns true.
    float texW = texture ? float(texture->getPixelsWide()) : 0.f;
    float texH = texture ? float(texture->getPixelsHigh()) : 0.f;

    // The old frames go only once the new text has proved to be a sheet, so damaged text leaves
    // them in place. Names that the new text lacks do not linger.
    removeSpriteFramesFromFile(sheetKey);
    std::vector<std::string>& names = sheets_[sheetKey];
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        std::string name = k.child_value();
        pugi::xml_node f = k.next_sibling();
        if (std::strcmp(f.name(), "dict") != 0) continue;
        // Offset and source size are optional, so their parse results are ignored below. Left at
        // zero, the source size makes SpriteFrame::create fall back to the rectangle's size.
        float r[4] = {}, off[2] = {}, src[2] = {};
        bool rotated = false;
        bool ok;
        if (dictValue(f, "textureRect")) {  // format 3
            ok = numbers(dictValue(f, "textureRect"), r, 4);
            rotated = boolean(dictValue(f, "textureRotated"));
            numbers(dictValue(f, "spriteOffset"), off, 2);
            numbers(dictValue(f, "spriteSourceSize"), src, 2);
        } else {  // formats 1 and 2
            ok = numbers(dictValue(f, "frame"), r, 4);
            rotated = boolean(dictValue(f, "rotated"));
            numbers(dictValue(f, "offset"), off, 2);
            numbers(dictValue(f, "sourceSize"), src, 2);
        }
        // A turned frame occupies its height across and its width down the sheet.
        float spanW = rotated ? r[3] : r[2], spanH = rotated ? r[2] : r[3];
        // A turned 20x50 frame at (100, 0) spans 50 across and 20 down, so it needs a texture at
        // least 150 wide and 20 high.
        if (!ok || r[2] <= 0.f || r[3] <= 0.f || r[0] < 0.f || r[1] < 0.f || r[0] + spanW > texW ||
            r[1] + spanH > texH) {
            logWarning(kTag, "frame " + name + " of " + sheetKey + " does not fit its texture");
            continue;
        }
        frames_[name] = SpriteFrame::create(texture, Rect(r[0], r[1], r[2], r[3]), rotated,
                                            Vec2(off[0], off[1]), Size(src[0], src[1]));
        names.push_back(name);
    }
    return true;
}

std::shared_ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

void SpriteFrameCache::addSpriteFrame(std::shared_ptr<SpriteFrame> frame, const std::string& name) {
    // A null frame leaves an existing one of that name in place. Frames added here belong to no
    // sheet list.
    if (frame) frames_[name] = std::move(frame);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

// The key is tried as given first, since text sheets may use keys that are no paths, then as a
// resolved path. Frames still held elsewhere live on through their shared pointers.
void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = sheets_.find(plist);
    if (it == sheets_.end()) {
        std::string key = FileUtils::getInstance().fullPathForFilename(plist);
        it = sheets_.find(key);
        if (it == sheets_.end()) return;
    }
    for (const std::string& name : it->second) frames_.erase(name);
    sheets_.erase(it);
}

void SpriteFrameCache::removeAllSpriteFrames() {
    frames_.clear();
    sheets_.clear();
}

}  // namespace eng
