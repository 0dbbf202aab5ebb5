/*
 * Turns the XML text of a Tiled map into a plain TMXMapInfo. A Reader checks the map's sizes,
 * reads its properties and tilesets, then walks layers, object groups and nested groups in
 * document order. That order matters: tile data and templates are checked against the finished,
 * gid-sorted tileset list, and object positions need the map's height in pixels. External tilesets
 * and templates come through the caller's file function, their paths resolved against the file
 * that names them. The first fault leaves a message in the shared error string and false travels
 * back up, with the output possibly half filled.
 */
#include "tmx/TMXParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include <pugixml.hpp>

#include "platform/FloatText.h"
#include "tmx/TMXDataDecoder.h"

namespace eng {

namespace {

// Directory part of a path, with its trailing '/', or "" for a bare name.
std::string dirOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// `rel` relative to `dir`, with "." and ".." folded away where they can be.
std::string resolvePath(const std::string& dir, std::string rel) {
    // Backslashes become slashes first, so the split below has one separator to look for.
    std::replace(rel.begin(), rel.end(), '\\', '/');
    std::string joined = (!rel.empty() && rel[0] == '/') ? rel : dir + rel;
    bool absolute = !joined.empty() && joined[0] == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    // The test is <= because the last part ends at size(), which puts start at size() + 1 and
    // stops the loop. With dir "maps/" and rel "../sets/a.tsx" the parts go maps, then none, then
    // sets, a.tsx, giving "sets/a.tsx".
    while (start <= joined.size()) {
        size_t end = joined.find('/', start);
        if (end == std::string::npos) end = joined.size();
        std::string part = joined.substr(start, end - start);
        if (part == "..") {
            // A ".." cancels the directory before it. With nothing left to cancel it is kept in a
            // relative path, which may climb above its start, and dropped in an absolute one,
            // since the root has no parent. The test for a ".." at the back keeps "../.." from
            // cancelling itself.
            if (!parts.empty() && parts.back() != "..")
                parts.pop_back();
            else if (!absolute)
                parts.push_back(part);
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string out = absolute ? "/" : "";
    for (size_t i = 0; i < parts.size(); ++i) out += (i ? "/" : "") + parts[i];
    return out;
}

// An object template (.tx file) as an object of a map uses it: the template's <object>, and how
// the gids of the tilesets it names become gids of the map.
struct Template {
    // Resolved path, used as the key of templateFiles_ and in messages.
    std::string path;
    // A handle into a document owned by Reader::templateFiles_, so it is valid only while that
    // Reader lives. It stays null for an object without a template, and readObjectGroup tests it
    // for that.
    pugi::xml_node object;
    struct Set {
        uint32_t firstGid, mapFirstGid;
    };
    std::vector<Set> sets;  // by firstGid

    // The map's gid for a gid of the template (flag bits kept); false when no set holds it.
    bool mapGid(uint32_t gid, long long& out) const {
        const uint32_t flags = gid & kTMXFlagsMask, bare = gid & ~kTMXFlagsMask;
        // Scanned from the largest firstGid down, so the first set not above the gid is its owner;
        // this needs the sort at the end of readTemplate. If the template's set starts at 1 and
        // the same set starts at 101 in the map, gid 5 becomes 5 - 1 + 101 = 105. `out` is written
        // only on success.
        for (auto it = sets.rbegin(); it != sets.rend(); ++it) {
            if (it->firstGid > bare) continue;
            out = (bare - it->firstGid + it->mapFirstGid) | flags;
            return true;
        }
        return false;
    }
};

// Walks one document, stopping at the first fault; every reader sets `error` and returns
// false, so callers just propagate.
class Reader {
  public:
    // Keeps references to both arguments, so the file function and the error string must outlive
    // the Reader.
    Reader(const TMXParser::FileReader& files, std::string& error) : files_(files), error_(error) {}

    bool readMap(const pugi::xml_node& map, const std::string& path, TMXMapInfo& out);

  private:
    // Returns false in every case, so a reader can report a fault and leave with a single return
    // statement.
    bool fail(std::string message) {
        error_ = std::move(message);
        return false;
    }

    // Numeric attributes: absent gives `def`; present must be a whole, finite number.
    bool intAttr(const pugi::xml_node& n, const char* name, long long lo, long long hi,
                 long long def, long long& out);
    bool floatAttr(const pugi::xml_node& n, const char* name, double def, double& out);
    bool requiredInt(const pugi::xml_node& n, const char* name, long long lo, long long hi,
                     long long& out);

    bool readProperties(const pugi::xml_node& owner, const std::string& where, ValueMap& out);
    bool readTileset(const pugi::xml_node& ts, const std::string& mapDir, TMXMapInfo& map);
    bool readTilesetBody(const pugi::xml_node& ts, const std::string& dir, TMXTilesetInfo& out);
    // The colour key of an <image>, if it has one; false on a malformed one.
    bool readColorKey(const pugi::xml_node& image, const std::string& where,
                      std::optional<Color3B>& out);
    bool readChildren(const pugi::xml_node& parent, Vec2 offset, int depth, TMXMapInfo& map);
    bool readLayer(const pugi::xml_node& layer, Vec2 offset, TMXMapInfo& map);
    bool readLayerData(const pugi::xml_node& data, TMXLayerInfo& layer);
    bool readObjectGroup(const pugi::xml_node& group, Vec2 offset, TMXMapInfo& map);
    bool checkGids(const TMXMapInfo& map, const TMXLayerInfo& layer);
    // Reads (once per file) the template an object names; its tilesets must be the map's.
    bool readTemplate(const std::string& source, const TMXMapInfo& map, Template& out);

    // May be an empty function. It is tested before each call, and an external file then counts as
    // one that cannot be read.
    const TMXParser::FileReader& files_;
    std::string& error_;
    // Directory of the map file, set at the start of readMap. Tileset and template paths written
    // in the map are relative to it.
    std::string mapDir_;
    // Height of the map in pixels, set by readMap before any object is read; readObjectGroup
    // subtracts from it to turn y-down into y-up.
    float mapHeightPx_ = 0.f;
    // Keeps each template document alive for the nodes handed out in Template::object, and saves
    // parsing it again for every object that uses it.
    std::map<std::string, std::unique_ptr<pugi::xml_document>> templateFiles_;  // by path
};

// Tiles claimed by all tile layers of the map, groups included, before any data is decoded.
// Unreadable sizes count as the map's; the layer itself reports them later.
long long claimedTiles(const pugi::xml_node& map, long long mapW, long long mapH) {
    long long total = 0;
    // A lenient read of one side: a missing, malformed, non-positive or too large value gives the
    // map's side. In a map of 100 by 50 a layer without sizes therefore counts 5000 tiles, the
    // same defaults readLayer takes.
    auto side = [](const pugi::xml_node& n, const char* name, long long def) {
        const char* s = n.attribute(name).value();
        long long v = 0;
        auto [p, ec] = std::from_chars(s, s + std::strlen(s), v);
        return (ec == std::errc() && v > 0 && v <= TMXParser::kMaxSide) ? v : def;
    };
    // Depth-first in document order without recursion.
    pugi::xml_node n = map.first_child();
    // Steps into a group that has children; otherwise climbs until a node has a next sibling and
    // moves there. Reaching the map node again means that everything has been visited. Having no
    // recursion, it copes with any nesting depth, which matters because it runs before
    // readChildren applies its limit.
    while (n && n != map) {
        if (std::string_view(n.name()) == "layer")
            total += side(n, "width", mapW) * side(n, "height", mapH);
        if (std::string_view(n.name()) == "group" && n.first_child()) {
            n = n.first_child();
            continue;
        }
        while (n != map && !n.next_sibling()) n = n.parent();
        if (n != map) n = n.next_sibling();
    }
    return total;
}

// An <image trans="..."> colour: six hex digits, with or without a leading '#'.
std::optional<Color3B> parseColorKey(std::string_view text) {
    if (!text.empty() && text[0] == '#') text.remove_prefix(1);
    if (text.size() != 6) return std::nullopt;
    uint8_t rgb[3];
    for (int i = 0; i < 3; ++i) {
        // Each pair of digits is read in base 16 and must be used up whole, so "fg" fails although
        // its first digit is valid. "#ff00ff" gives 255, 0, 255.
        auto [p, ec] = std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, rgb[i], 16);
        if (ec != std::errc() || p != text.data() + 2 * i + 2) return std::nullopt;
    }
    return Color3B{rgb[0], rgb[1], rgb[2]};
}

// Names an element in error messages, such as <layer name="ground">; the name part is left out
// when it is missing or empty.
std::string nodeLabel(const pugi::xml_node& n) {
    std::string label = std::string("<") + n.name();
    if (const char* name = n.attribute("name").value(); *name)
        label += std::string(" name=\"") + name + "\"";
    return label + ">";
}

// The whole text has to be a number: "12px", "1.5", an empty value and a leading '+' are all
// faults, and so is a value outside lo..hi (both ends allowed). `out` is left alone on failure.
// The default is not checked against the range.
bool Reader::intAttr(const pugi::xml_node& n, const char* name, long long lo, long long hi,
                     long long def, long long& out) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) {
        out = def;
        return true;
    }
    const char* s = a.value();
    const char* end = s + std::strlen(s);
    long long v = 0;
    auto [p, ec] = std::from_chars(s, end, v);
    if (ec != std::errc() || p != end)
        return fail(nodeLabel(n) + " attribute " + name + "=\"" + s + "\" is not a whole number");
    if (v < lo || v > hi)
        return fail(nodeLabel(n) + " attribute " + name + "=\"" + s + "\" is outside " +
                    std::to_string(lo) + ".." + std::to_string(hi));
    out = v;
    return true;
}

bool Reader::requiredInt(const pugi::xml_node& n, const char* name, long long lo, long long hi,
                         long long& out) {
    if (!n.attribute(name)) return fail(nodeLabel(n) + " has no " + name + " attribute");
    // The default of 0 is never used here, as the attribute is known to exist.
    return intAttr(n, name, lo, hi, 0, out);
}

bool Reader::floatAttr(const pugi::xml_node& n, const char* name, double def, double& out) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) {
        out = def;
        return true;
    }
    const char* s = a.value();
    const char* end = s + std::strlen(s);
    // from_chars takes no leading '+', so it is skipped; the message below still quotes the text
    // as written.
    if (*s == '+') ++s;
    double v = 0;
    auto [p, ec] = fromChars(s, end, v);
    if (ec != std::errc() || p != end || !std::isfinite(v))
        return fail(nodeLabel(n) + " attribute " + name + "=\"" + a.value() +
                    "\" is not a finite number");
    out = v;
    return true;
}

// Adds to `out` without clearing it, and a later property replaces an earlier one of the same
// name. readObjectGroup builds on this to lay an object's properties over those of its template.
// `where` is used only in messages.
bool Reader::readProperties(const pugi::xml_node& owner, const std::string& where, ValueMap& out) {
    for (pugi::xml_node props : owner.children("properties")) {
        for (pugi::xml_node p : props.children("property")) {
            std::string name = p.attribute("name").value();
            if (name.empty()) return fail("a property of " + where + " has no name");
            std::string type = p.attribute("type").value();
            // A multi-line text is stored as the element's text instead of a value.
            pugi::xml_attribute va = p.attribute("value");
            // The value attribute wins whenever it exists, even when empty; the element's text is
            // looked at only without it.
            std::string text = va ? va.value() : p.text().get();
            auto bad = [&](const char* what) {
                return fail("property '" + name + "' of " + where + ": \"" + text + "\" is not " +
                            what);
            };
            // An "object" property holds the id of another object, so it is stored as an int too.
            // Unlike intAttr, a leading '+' is accepted here, and a number too large for int is a
            // fault.
            if (type == "int" || type == "object") {
                int v = 0;
                const char* s = text.c_str();
                const char* end = s + text.size();
                if (*s == '+') ++s;
                auto [q, ec] = std::from_chars(s, end, v);
                if (ec != std::errc() || q != end) return bad("a whole number");
                out[name] = v;
            } else if (type == "float") {
                double v = 0;
                const char* s = text.c_str();
                const char* end = s + text.size();
                if (*s == '+') ++s;
                auto [q, ec] = fromChars(s, end, v);
                if (ec != std::errc() || q != end || !std::isfinite(v)) return bad("a number");
                out[name] = v;
            } else if (type == "bool") {
                if (text == "true" || text == "1")
                    out[name] = true;
                else if (text == "false" || text == "0")
                    out[name] = false;
                else
                    return bad("true or false");
            } else if (type == "class") {
                // Class members are nested properties; a flat map keeps the class name only.
                out[name] = std::string(p.attribute("propertytype").value());
            } else {
                // string, color (#AARRGGBB), file and types of later editors stay text.
                out[name] = text;
            }
        }
    }
    return true;
}

bool Reader::readColorKey(const pugi::xml_node& image, const std::string& where,
                          std::optional<Color3B>& out) {
    // Cleared first, so without a trans attribute the result is true with no colour; callers must
    // look at `out` to tell whether there is one.
    out.reset();
    pugi::xml_attribute trans = image.attribute("trans");
    if (!trans) return true;
    out = parseColorKey(trans.value());
    if (!out)
        return fail(where + " has <image trans=\"" + trans.value() +
                    "\">, which is not a colour like ff00ff");
    return true;
}

// Reads what an embedded and an external tileset share. `dir` is the directory of the file holding
// the element, because picture paths are relative to that file. The caller must have set
// out.firstGid, which limits the tile ids further down.
bool Reader::readTilesetBody(const pugi::xml_node& ts, const std::string& dir,
                             TMXTilesetInfo& out) {
    long long v = 0;
    out.name = ts.attribute("name").value();
    if (!requiredInt(ts, "tilewidth", 1, TMXParser::kMaxSide, v)) return false;
    out.tileSize.width = float(v);
    if (!requiredInt(ts, "tileheight", 1, TMXParser::kMaxSide, v)) return false;
    out.tileSize.height = float(v);
    if (!intAttr(ts, "spacing", 0, TMXParser::kMaxSide, 0, v)) return false;
    out.spacing = int(v);
    if (!intAttr(ts, "margin", 0, TMXParser::kMaxSide, 0, v)) return false;
    out.margin = int(v);
    if (!intAttr(ts, "tilecount", 0, kTMXFlagsMask - 1, 0, v)) return false;
    // The attribute may be larger than an int can hold, so it is cut to the largest int before the
    // cast; columns are treated the same way.
    out.tileCount = int(std::min<long long>(v, 0x7fffffff));
    if (!intAttr(ts, "columns", 0, kTMXFlagsMask - 1, 0, v)) return false;
    out.columns = int(std::min<long long>(v, 0x7fffffff));
    if (pugi::xml_node off = ts.child("tileoffset")) {
        double x = 0, y = 0;
        if (!floatAttr(off, "x", 0, x) || !floatAttr(off, "y", 0, y)) return false;
        out.tileOffset = {float(x), float(y)};
    }
    if (pugi::xml_node img = ts.child("image")) {
        std::string src = img.attribute("source").value();
        if (src.empty()) return fail("tileset '" + out.name + "' has an <image> without a source");
        out.imagePath = resolvePath(dir, src);
        if (!readColorKey(img, "tileset '" + out.name + "'", out.colorKey)) return false;
        double w = 0, h = 0;
        if (!floatAttr(img, "width", 0, w) || !floatAttr(img, "height", 0, h)) return false;
        out.imageSize = {float(w), float(h)};
        // An old file without tilecount: count the tiles the picture holds.
        if (out.tileCount == 0 && w > 0 && h > 0) {
            double stepX = out.tileSize.width + out.spacing,
                   stepY = out.tileSize.height + out.spacing;
            // n tiles take n * tile + (n - 1) * spacing + 2 * margin pixels, so adding one spacing
            // makes the division come out even. With tiles of 32, spacing 2 and margin 1, a
            // picture 136 wide gives (136 - 2 + 2) / 34 = 4 columns. A partial tile at the edge is
            // floored away.
            double cols = std::floor((w - 2.0 * out.margin + out.spacing) / stepX);
            double rows = std::floor((h - 2.0 * out.margin + out.spacing) / stepY);
            if (cols > 0 && rows > 0) out.tileCount = int(std::min(cols * rows, 2147483647.0));
        }
    }
    for (pugi::xml_node tile : ts.children("tile")) {
        // The upper limit shrinks with firstGid, so that id + firstGid stays below kTMXFlagsMask
        // and cannot wrap round in 32 bits.
        if (!requiredInt(tile, "id", 0, kTMXFlagsMask - 1 - out.firstGid, v)) return false;
        uint32_t id = uint32_t(v);
        std::string where = "tile " + std::to_string(id) + " of tileset '" + out.name + "'";
        ValueMap props;
        if (!readProperties(tile, where, props)) return false;
        // Tiles without properties get no entry, which keeps the map to the tiles that have
        // something to say.
        if (!props.empty()) out.tileProperties[id] = std::move(props);
        if (pugi::xml_node img = tile.child("image")) {
            std::string src = img.attribute("source").value();
            if (src.empty()) return fail(where + " has an <image> without a source");
            std::optional<Color3B> key;
            if (!readColorKey(img, where, key)) return false;
            // Only a collection keeps pictures per tile. The source and the colour key are checked
            // before this test, so a malformed one fails the tileset in either case.
            if (out.isCollection()) {
                out.tileImages[id] = resolvePath(dir, src);
                if (key) out.tileColorKeys[id] = *key;
            }
        }
    }
    return true;
}

bool Reader::readTileset(const pugi::xml_node& ts, const std::string& mapDir, TMXMapInfo& map) {
    TMXTilesetInfo info;
    long long firstGid = 0;
    // The first gid is read from the map's own element even for an external set: it belongs to the
    // map, and the same .tsx may start elsewhere in another map.
    if (!requiredInt(ts, "firstgid", 1, kTMXFlagsMask - 1, firstGid)) return false;
    info.firstGid = uint32_t(firstGid);
    // Two sets with one firstGid would leave the owner of a gid undecided, and checkGids relies on
    // the next set starting strictly later.
    for (const TMXTilesetInfo& other : map.tilesets)
        if (other.firstGid == info.firstGid)
            return fail("two tilesets start at gid " + std::to_string(firstGid));
    if (const char* source = ts.attribute("source").value(); *source) {
        std::string path = resolvePath(mapDir, source);
        // The resolved path is kept because readTemplate finds the map's set by comparing it with
        // the path a template names.
        info.sourcePath = path;
        std::optional<std::string> text = files_ ? files_(path) : std::nullopt;
        if (!text) return fail("tileset file '" + path + "' cannot be read");
        pugi::xml_document doc;
        pugi::xml_parse_result r = doc.load_buffer(text->data(), text->size());
        if (!r)
            return fail("tileset file '" + path + "' is not valid XML: " + r.description() +
                        " at byte " + std::to_string(r.offset));
        pugi::xml_node root = doc.child("tileset");
        if (!root) return fail("tileset file '" + path + "' has no <tileset> element");
        // Pictures named in the external file are relative to that file, not to the map, so its
        // own directory is passed on. The document may go at the end of this block, since the
        // values are copied into info.
        if (!readTilesetBody(root, dirOf(path), info)) {
            error_ = "tileset file '" + path + "': " + error_;
            return false;
        }
    } else if (!readTilesetBody(ts, mapDir, info)) {
        return false;
    }
    // Inserts in firstGid order whatever the order in the file. tilesetForGid scans backwards over
    // this order and checkGids looks at the following set, so both would pick wrong owners in an
    // unsorted list.
    auto at =
        std::upper_bound(map.tilesets.begin(), map.tilesets.end(), info.firstGid,
                         [](uint32_t gid, const TMXTilesetInfo& t) { return gid < t.firstGid; });
    map.tilesets.insert(at, std::move(info));
    return true;
}

// Fills layer.gids with width * height raw gids, flag bits kept. The layer's width and height must
// be set already, as they decide how much data is expected.
bool Reader::readLayerData(const pugi::xml_node& data, TMXLayerInfo& layer) {
    const size_t count = size_t(layer.width) * size_t(layer.height);
    std::string encoding = data.attribute("encoding").value();
    std::string compression = data.attribute("compression").value();
    if (data.child("chunk")) return fail("chunked tile data belongs to infinite maps");
    // Without an encoding each tile is a <tile> element, and one without a gid attribute is an
    // empty tile (0). The count is tested before each push, so surplus elements stop the read at
    // once instead of growing the vector.
    if (encoding.empty()) {
        layer.gids.clear();
        for (pugi::xml_node t : data.children("tile")) {
            if (layer.gids.size() == count)
                return fail("tile data holds more than the layer's " + std::to_string(count) +
                            " tiles");
            long long gid = 0;
            if (!intAttr(t, "gid", 0, 0xffffffffll, 0, gid)) return false;
            layer.gids.push_back(uint32_t(gid));
        }
        if (layer.gids.size() != count)
            return fail("tile data holds " + std::to_string(layer.gids.size()) +
                        " tiles, the layer needs " + std::to_string(count));
        return true;
    }
    // A view into the document's own text, without a copy; it holds as long as the document does.
    std::string_view text = data.text().get();
    if (encoding == "csv") {
        if (!compression.empty()) return fail("csv tile data cannot be compressed");
        return tmxdata::gidsFromCsv(text, count, layer.gids, error_);
    }
    if (encoding != "base64") return fail("tile data encoding '" + encoding + "' is unknown");
    if (compression.empty()) return tmxdata::gidsFromBase64(text, count, layer.gids, error_);
    std::vector<uint8_t> bytes;
    if (!tmxdata::decodeBase64(text, bytes, error_)) return false;
    if (compression == "zlib" || compression == "gzip") {
        std::vector<uint8_t> raw;
        // Four bytes per gid: a layer of 10 by 10 expects 400 bytes once unpacked.
        if (!tmxdata::inflateExact(bytes, compression == "gzip", count * 4, raw, error_))
            return false;
        bytes.swap(raw);
    } else if (!compression.empty()) {
        return fail("tile data compression '" + compression +
                    "' is not supported; save the map with zlib, gzip or no compression");
    }
    return tmxdata::gidsFromBytes(bytes, count, layer.gids, error_);
}

bool Reader::checkGids(const TMXMapInfo& map, const TMXLayerInfo& layer) {
    // Gids inside the range of the last set found need no search; collections (sets of single
    // pictures) may have holes, so they are asked every time.
    uint32_t goodFrom = 1, goodTo = 0;
    // The remembered range starts out empty (1..0), so the first tile that is not empty makes a
    // search. Layers mostly repeat tiles of one set, and those pass with two comparisons.
    for (size_t i = 0; i < layer.gids.size(); ++i) {
        uint32_t gid = layer.gids[i] & ~kTMXFlagsMask;
        if (gid == 0 || (gid >= goodFrom && gid <= goodTo)) continue;
        const TMXTilesetInfo* ts = map.tilesetForGid(gid);
        if (!ts || !ts->containsGid(gid)) {
            // Row-major data turns the index back into a place: in a layer 20 wide, index 45 is
            // column 5, row 2.
            return fail("gid " + std::to_string(gid) + " at column " +
                        std::to_string(i % size_t(layer.width)) + ", row " +
                        std::to_string(i / size_t(layer.width)) +
                        " belongs to no tileset of the map");
        }
        // The range is a single gid unless the set is a plain one with a known count, so a run of
        // the same tile is still quick in a collection.
        goodFrom = goodTo = gid;
        if (!ts->isCollection() && ts->tileCount > 0) {
            goodFrom = ts->firstGid;
            goodTo = ts->firstGid + uint32_t(ts->tileCount) - 1;
            // A later set starting inside this range owns the gids from its start on.
            if (ts + 1 != map.tilesets.data() + map.tilesets.size())
                goodTo = std::min(goodTo, ts[1].firstGid - 1);
        }
    }
    return true;
}

bool Reader::readLayer(const pugi::xml_node& node, Vec2 offset, TMXMapInfo& map) {
    TMXLayerInfo layer;
    layer.name = node.attribute("name").value();
    long long w = 0, h = 0;
    // A layer without sizes takes those of the map, which readMap has checked by now.
    if (!intAttr(node, "width", 1, TMXParser::kMaxSide, map.width, w) ||
        !intAttr(node, "height", 1, TMXParser::kMaxSide, map.height, h))
        return false;
    // Tested before the data is decoded, so an oversized layer is turned away before its tiles
    // take up memory.
    if (w * h > TMXParser::kMaxTilesPerLayer)
        return fail(nodeLabel(node) + " has " + std::to_string(w * h) +
                    " tiles, more than a map may have");
    layer.width = int(w);
    layer.height = int(h);
    double opacity = 1, ox = 0, oy = 0;
    long long visible = 1;
    if (!floatAttr(node, "opacity", 1, opacity) || !floatAttr(node, "offsetx", 0, ox) ||
        !floatAttr(node, "offsety", 0, oy) || !intAttr(node, "visible", 0, 1, 1, visible))
        return false;
    // Limited to 0..1, then rounded to the nearest step by the added half: 0.5 gives 127.5 + 0.5 =
    // 128.
    layer.opacity = uint8_t(std::clamp(opacity, 0.0, 1.0) * 255.0 + 0.5);
    layer.visible = visible != 0;
    // Offsets count downwards in the file and upwards here, hence the minus. The `offset` passed
    // in is the sum over the enclosing groups.
    layer.offset = offset + Vec2(float(ox), float(-oy));
    if (!readProperties(node, "layer '" + layer.name + "'", layer.properties)) return false;
    pugi::xml_node data = node.child("data");
    if (!data) return fail(nodeLabel(node) + " has no <data>");
    // readLayerData has to come first, as checkGids looks through the gids it filled in. Both
    // leave a message without the layer's name, which is put in front here.
    if (!readLayerData(data, layer) || !checkGids(map, layer)) {
        error_ = "layer '" + layer.name + "': " + error_;
        return false;
    }
    map.layers.push_back(std::move(layer));
    return true;
}

bool Reader::readObjectGroup(const pugi::xml_node& node, Vec2 offset, TMXMapInfo& map) {
    TMXObjectGroupInfo group;
    group.name = node.attribute("name").value();
    double ox = 0, oy = 0;
    if (!floatAttr(node, "offsetx", 0, ox) || !floatAttr(node, "offsety", 0, oy)) return false;
    offset += Vec2(float(ox), float(-oy));
    std::string where = "object group '" + group.name + "'";
    if (!readProperties(node, where, group.properties)) return false;
    for (pugi::xml_node obj : node.children("object")) {
        ValueMap o;
        // An object made from a template takes what it does not say itself from the template.
        Template tpl;
        if (const char* source = obj.attribute("template").value(); *source) {
            if (!readTemplate(source, map, tpl)) {
                error_ = where + ": " + error_;
                return false;
            }
        }
        // Picks the node to read an attribute from: the template's object only when there is one
        // and the object itself lacks the attribute. The id, x and y are read from the object
        // alone, since they belong to the one placed in the map.
        auto from = [&](const char* attribute) {
            return tpl.object && !obj.attribute(attribute) ? tpl.object : obj;
        };
        long long id = 0, gid = 0, visible = 1;
        double x = 0, y = 0, w = 0, h = 0, rotation = 0;
        if (!intAttr(obj, "id", 0, 0x7fffffff, 0, id) || !floatAttr(obj, "x", 0, x) ||
            !floatAttr(obj, "y", 0, y) || !floatAttr(from("width"), "width", 0, w) ||
            !floatAttr(from("height"), "height", 0, h) ||
            !floatAttr(from("rotation"), "rotation", 0, rotation) ||
            !intAttr(from("gid"), "gid", 0, 0xffffffffll, 0, gid) ||
            !intAttr(from("visible"), "visible", 0, 1, 1, visible)) {
            error_ = where + ": " + error_;
            return false;
        }
        // Only a gid taken from the template needs translating; one written on the object is
        // already a gid of the map. The first argument is a copy and mapGid writes its result only
        // on success, so the message still shows the template's number.
        if (gid && from("gid") != obj && !tpl.mapGid(uint32_t(gid), gid)) {
            error_ = where + ": the template '" + tpl.path + "' shows gid " + std::to_string(gid) +
                     ", which is in no tileset it names";
            return false;
        }
        std::string name = from("name").attribute("name").value();
        std::string whereObject = "object '" + name + "' of " + where;
        // The template's properties go in first and the object's own after them, replacing those
        // of the same name.
        if ((tpl.object && !readProperties(tpl.object, whereObject, o)) ||
            !readProperties(obj, whereObject, o))
            return false;
        // The file is y-down with rectangles anchored top-left and tile objects bottom-left;
        // the game wants the lower-left corner with y up.
        double bottomDown = gid ? y : y + h;
        // The built-in keys are set after the properties, so a custom property called "id" or "x"
        // is replaced by the object's real value.
        o["id"] = int(id);
        o["name"] = name;
        // An object with either a type or a class of its own is used as it is; otherwise the
        // template's object is asked, if there is one. Looking for both before falling back keeps
        // a template's type from hiding a class on the object.
        pugi::xml_node typed = obj.attribute("type") || obj.attribute("class") ? obj : from("type");
        pugi::xml_attribute type = typed.attribute("type");
        o["type"] = std::string(type ? type.value() : typed.attribute("class").value());
        o["x"] = x + offset.x;
        o["y"] = double(mapHeightPx_) - bottomDown + offset.y;
        o["width"] = w;
        o["height"] = h;
        o["rotation"] = rotation;
        o["visible"] = visible != 0;
        // The key exists only on tile objects. The flip and rotate bits are dropped, and what is
        // left always fits an int.
        if (gid) o["gid"] = int(uint32_t(gid) & ~kTMXFlagsMask);
        group.objects.push_back(std::move(o));
    }
    map.objectGroups.push_back(std::move(group));
    return true;
}

// Appends to out.sets, so `out` has to be a fresh Template. The map's tilesets must all have been
// read, because the template's sets are looked up among them.
bool Reader::readTemplate(const std::string& source, const TMXMapInfo& map, Template& out) {
    out.path = resolvePath(mapDir_, source);
    // A reference to the map's own slot, so the document made below is stored for the next object
    // that names this file. A new slot is null, which means not read yet.
    auto& doc = templateFiles_[out.path];
    if (!doc) {
        std::optional<std::string> text = files_ ? files_(out.path) : std::nullopt;
        if (!text) return fail("object template '" + out.path + "' cannot be read");
        doc = std::make_unique<pugi::xml_document>();
        pugi::xml_parse_result r = doc->load_buffer(text->data(), text->size());
        if (!r)
            return fail("object template '" + out.path + "' is not valid XML: " + r.description() +
                        " at byte " + std::to_string(r.offset));
    }
    pugi::xml_node root = doc->child("template");
    out.object = root.child("object");
    if (!out.object) return fail("object template '" + out.path + "' has no <object>");
    for (pugi::xml_node ts : root.children("tileset")) {
        long long firstGid = 0;
        if (!requiredInt(ts, "firstgid", 1, kTMXFlagsMask - 1, firstGid)) return false;
        std::string tsx = ts.attribute("source").value();
        if (tsx.empty())
            return fail("object template '" + out.path +
                        "' has a tileset of its own; save it as an external tileset");
        // The two files may name one tileset by different relative paths, so the resolved forms
        // are compared. "../sets/t.tsx" in maps/a.tmx and "../../sets/t.tsx" in maps/tpl/x.tx both
        // become "sets/t.tsx".
        tsx = resolvePath(dirOf(out.path), tsx);
        auto same = std::find_if(map.tilesets.begin(), map.tilesets.end(),
                                 [&](const TMXTilesetInfo& t) { return t.sourcePath == tsx; });
        if (same == map.tilesets.end())
            return fail("object template '" + out.path + "' uses the tileset '" + tsx +
                        "', which the map does not have");
        out.sets.push_back({uint32_t(firstGid), same->firstGid});
    }
    // mapGid scans from the back and takes the first set not above the gid, which is right only in
    // ascending order.
    std::sort(out.sets.begin(), out.sets.end(), [](const Template::Set& a, const Template::Set& b) {
        return a.firstGid < b.firstGid;
    });
    return true;
}

// Flattens nested groups: their layers and object groups join the map's lists in document order,
// which is the drawing order, and carry the summed offsets. Elements with other tags are passed
// over without a fault.
bool Reader::readChildren(const pugi::xml_node& parent, Vec2 offset, int depth, TMXMapInfo& map) {
    for (pugi::xml_node n : parent.children()) {
        if (n.type() != pugi::node_element) continue;
        std::string_view tag = n.name();
        bool ok = true;
        if (tag == "layer") {
            ok = readLayer(n, offset, map);
        } else if (tag == "objectgroup") {
            ok = readObjectGroup(n, offset, map);
        } else if (tag == "group") {
            // Stops the recursion at a fixed depth, so a deeply nested file gives an error instead
            // of using up the stack.
            if (depth >= TMXParser::kMaxGroupDepth) return fail("group layers nest too deeply");
            double ox = 0, oy = 0;
            ok = floatAttr(n, "offsetx", 0, ox) && floatAttr(n, "offsety", 0, oy) &&
                 readChildren(n, offset + Vec2(float(ox), float(-oy)), depth + 1, map);
        }
        if (!ok) return false;
    }
    return true;
}

bool Reader::readMap(const pugi::xml_node& node, const std::string& path, TMXMapInfo& out) {
    // Starts from an empty map, so nothing of an earlier read into the same object is left over.
    out = TMXMapInfo{};
    out.filename = path;
    mapDir_ = dirOf(path);
    std::string orientation = node.attribute("orientation").value();
    if (!orientation.empty() && orientation != "orthogonal")
        return fail("the map is " + orientation + "; only orthogonal maps are supported");
    if (std::string_view(node.attribute("infinite").value()) == "1")
        return fail("the map is infinite; untick \"Infinite\" in the map properties and save");
    long long w = 0, h = 0, tw = 0, th = 0;
    if (!requiredInt(node, "width", 1, TMXParser::kMaxSide, w) ||
        !requiredInt(node, "height", 1, TMXParser::kMaxSide, h) ||
        !requiredInt(node, "tilewidth", 1, TMXParser::kMaxSide, tw) ||
        !requiredInt(node, "tileheight", 1, TMXParser::kMaxSide, th))
        return false;
    // The sides are long long, so the product of two allowed ones is taken in 64 bits before it is
    // compared.
    if (w * h > TMXParser::kMaxTilesPerLayer)
        return fail("the map has " + std::to_string(w * h) + " tiles, more than a map may have");
    // The sum over all layers is limited as well, since many layers that each pass their own limit
    // could together still take too much memory.
    if (long long claimed = claimedTiles(node, w, h); claimed > TMXParser::kMaxTilesPerMap)
        return fail("the layers have " + std::to_string(claimed) +
                    " tiles together, more than a map may have");
    out.width = int(w);
    out.height = int(h);
    out.tileSize = {float(tw), float(th)};
    // Must be set before readChildren, where readObjectGroup uses it to flip the y of each object.
    mapHeightPx_ = float(h * th);
    if (!readProperties(node, "the map", out.properties)) return false;
    // Tilesets first: layers check their gids against all of them, wherever they appear.
    for (pugi::xml_node ts : node.children("tileset"))
        if (!readTileset(ts, mapDir_, out)) return false;
    return readChildren(node, {}, 0, out);
}

}  // namespace

bool TMXParser::parse(const std::string& xml, const std::string& path, const FileReader& reader,
                      TMXMapInfo& out, std::string& error) {
    // The Reader works on nodes of this document, so it stays on the stack until readMap has
    // returned; the result holds copies.
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size());
    // When this or the <map> test fails, `out` is untouched; once readMap runs it is reset, so
    // after a later fault it should not be used.
    if (!r) {
        error = std::string("not valid XML: ") + r.description() + " at byte " +
                std::to_string(r.offset);
        return false;
    }
    pugi::xml_node map = doc.child("map");
    if (!map) {
        error = "no <map> element";
        return false;
    }
    Reader rd(reader, error);
    return rd.readMap(map, path, out);
}

}  // namespace eng
