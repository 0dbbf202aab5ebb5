/*
 * Turns a JSON layout into a tree of widgets. loadLayout reads the file and passes its text to
 * loadLayoutFromString, which parses it, registers the sprite sheets and lets buildWidget descend
 * from "root". For each node buildWidget picks a builder by type name, and the builder reads its
 * optional fields through the read helpers. Those return false and leave their output untouched
 * when a field is absent or wrong, so a bad field costs a log line and keeps its default. Only
 * unreadable text or a missing root makes the whole load return null.
 */
#include "ui/LayoutReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/FileUtils.h"
#include "platform/Log.h"
#include "render/SpriteFrameCache.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LoadingBar.h"
#include "ui/ScrollView.h"
#include "ui/Slider.h"
#include "ui/Text.h"
#include "ui/TextArea.h"
#include "ui/TextAtlas.h"

namespace eng::ui {

namespace {

using json = nlohmann::json;

// Limits past which a value is a damaged (or hostile) file rather than a screen: texts and
// areas are rendered into pictures of their size, so an absurd size would exhaust memory.
constexpr int kMaxDepth = 64;
// The biggest shipped layout has under a hundred widgets; far more is a damaged or hostile file
// whose building alone would stall the game.
constexpr size_t kMaxWidgets = 4096;
// These limits are also spelled out as plain numbers in the wrongKind messages below, so change
// both together.
constexpr float kMaxSize = 16384.f;
constexpr float kMaxFontSize = 512.f;
constexpr int kMaxOutline = 32;
constexpr float kMaxShadowOffset = 64.f;

// Where we are in the file, for log lines: "ui/x.json: Panel_1/Button_2: ...".
struct Context {
    // Held by reference: the source name must outlive the context, which holds here because
    // contexts live only during the load call.
    const std::string& source;
    std::string path;

    void warn(const std::string& message) const {
        logWarning("ui", source + ": " + (path.empty() ? "" : path + ": ") + message);
    }
};

// Returns a pointer into `o`, valid while that object is unchanged, or null when the key is
// absent. An explicit JSON null counts as present and then fails the readers' type checks.
const json* field(const json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

void wrongKind(const Context& c, const char* key, const char* kind) {
    c.warn(std::string("field \"") + key + "\" should be " + kind + "; ignored");
}

bool readNumber(const json& o, const char* key, float& out, const Context& c) {
    const json* v = field(o, key);
    if (!v) return false;
    // Checked after conversion to float, so a number such as 1e39, which fits a double but not a
    // float, is refused as well.
    if (!v->is_number() || !std::isfinite(v->get<float>())) {
        wrongKind(c, key, "a number");
        return false;
    }
    out = v->get<float>();
    return true;
}

bool readInt(const json& o, const char* key, int& out, const Context& c) {
    const json* v = field(o, key);
    if (!v) return false;
    // A number written with a fraction is refused even when it is whole, so 5 is accepted and 5.0
    // is not.
    if (!v->is_number_integer()) {
        wrongKind(c, key, "a whole number");
        return false;
    }
    // Read as 64 bits first, so that 3000000000 is reported instead of wrapping to a negative int.
    const auto n = v->get<int64_t>();
    if (n < INT32_MIN || n > INT32_MAX) {
        wrongKind(c, key, "a 32-bit whole number");
        return false;
    }
    out = int(n);
    return true;
}

bool readBool(const json& o, const char* key, bool& out, const Context& c) {
    const json* v = field(o, key);
    if (!v) return false;
    if (!v->is_boolean()) {
        wrongKind(c, key, "true or false");
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool readString(const json& o, const char* key, std::string& out, const Context& c) {
    const json* v = field(o, key);
    if (!v) return false;
    if (!v->is_string()) {
        wrongKind(c, key, "a text");
        return false;
    }
    out = v->get<std::string>();
    return true;
}

// [x, y] of numbers.
bool readPair(const json& o, const char* key, float& x, float& y, const Context& c) {
    const json* v = field(o, key);
    if (!v) return false;
    // Both entries are checked before either is stored, so x and y change together or not at all.
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number() ||
        !std::isfinite((*v)[0].get<float>()) || !std::isfinite((*v)[1].get<float>())) {
        wrongKind(c, key, "a pair of numbers [x, y]");
        return false;
    }
    x = (*v)[0].get<float>();
    y = (*v)[1].get<float>();
    return true;
}

bool readVec2(const json& o, const char* key, Vec2& out, const Context& c) {
    return readPair(o, key, out.x, out.y, c);
}

bool readSize(const json& o, const char* key, Size& out, const Context& c) {
    // Read into a local first, so a pair that is well formed but out of range does not reach
    // `out`. Zero is allowed on either side.
    Size s;
    if (!readPair(o, key, s.width, s.height, c)) return false;
    if (s.width < 0 || s.height < 0 || s.width > kMaxSize || s.height > kMaxSize) {
        wrongKind(c, key, "a size of 0..16384 points");
        return false;
    }
    out = s;
    return true;
}

// Value of one hexadecimal digit in either case, or -1 for any other character, which readColor
// takes as a bad colour.
int hexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

// [r, g, b], [r, g, b, a] (0..255) or "#RRGGBB" / "#RRGGBBAA"; alpha 255 when not given.
bool readColor(const json& o, const char* key, Color4B& out, const Context& c) {
    const json* v = field(o, key);
    if (!v) return false;
    // Alpha starts at 255, so the three-part forms need no separate case.
    uint8_t ch[4] = {0, 0, 0, 255};
    bool ok = false;
    if (v->is_array() && (v->size() == 3 || v->size() == 4)) {
        ok = true;
        for (size_t i = 0; i < v->size(); ++i) {
            // Range is checked on the 64-bit value before narrowing; otherwise 256 would end up as
            // 0 in a byte.
            if (!(*v)[i].is_number_integer() || (*v)[i].get<int64_t>() < 0 ||
                (*v)[i].get<int64_t>() > 255) {
                ok = false;
                break;
            }
            ch[i] = uint8_t((*v)[i].get<int>());
        }
    } else if (v->is_string()) {
        const std::string& s = v->get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            ok = true;
            // The accepted lengths 7 and 9 leave whole pairs after the '#', so s[i + 1] is always
            // inside the text. i runs 1, 3, 5 (and 7), and i / 2 gives channels 0, 1, 2 (and 3):
            // "#FF8000" becomes 255, 128, 0.
            for (size_t i = 1; i < s.size(); i += 2) {
                const int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
                if (hi < 0 || lo < 0) {
                    ok = false;
                    break;
                }
                ch[i / 2] = uint8_t(hi * 16 + lo);
            }
        }
    }
    if (!ok) {
        wrongKind(c, key, "a colour [r, g, b(, a)] of 0..255 or \"#RRGGBB(AA)\"");
        return false;
    }
    out = Color4B{ch[0], ch[1], ch[2], ch[3]};
    return true;
}

// Maps a text to one of the listed values, matching case exactly. An unknown text is logged with
// all accepted names, in alphabetical order because they come from the map's keys.
template <class E>
bool readChoice(const json& o, const char* key, const std::map<std::string, E>& choices, E& out,
                const Context& c) {
    std::string s;
    if (!readString(o, key, s, c)) return false;
    auto it = choices.find(s);
    if (it == choices.end()) {
        std::string names;
        for (const auto& [name, value] : choices) names += (names.empty() ? "" : ", ") + name;
        wrongKind(c, key, ("one of " + names).c_str());
        return false;
    }
    out = it->second;
    return true;
}

// Fields every widget has. `adaptsByDefault`: a size given without "adaptSize" turns adapting
// off, so a designer who writes a size gets that size.
void applyCommon(const json& o, Widget& w, const Context& c) {
    // Starts from the widget's present mode, so a file that mentions neither field leaves it as
    // its type set it.
    bool adapt = w.isIgnoreContentAdaptWithSize();
    const bool adaptGiven = readBool(o, "adaptSize", adapt, c);
    Size size;
    const bool sizeGiven = readSize(o, "size", size, c);
    // "size": [200, 80] alone turns adapting off; with "adaptSize": true beside it adapting stays
    // on. An "adaptSize" of the wrong kind counts as not given.
    if (sizeGiven && !adaptGiven) adapt = false;
    // The mode is settled before the size is applied, so setContentSize already runs under the
    // final one.
    if (adapt != w.isIgnoreContentAdaptWithSize()) w.ignoreContentAdaptWithSize(adapt);
    if (sizeGiven) w.setContentSize(size);

    Vec2 v;
    if (readVec2(o, "anchor", v, c)) w.setAnchorPoint(v);
    if (readVec2(o, "position", v, c)) w.setPosition(v);
    // One number scales both axes alike; anything else has to be an [x, y] pair, and readVec2 logs
    // it if it is not.
    if (const json* s = field(o, "scale")) {
        if (s->is_number())
            w.setScale(s->get<float>());
        else if (readVec2(o, "scale", v, c))
            w.setScale(v.x, v.y);
    }
    // This and the locals below start without a value and may be read only after their reader
    // returned true.
    float f;
    if (readNumber(o, "rotation", f, c)) w.setRotation(f);
    int n;
    if (readInt(o, "z", n, c)) w.setLocalZOrder(n);
    if (readInt(o, "tag", n, c)) w.setTag(n);
    bool b;
    if (readBool(o, "visible", b, c)) w.setVisible(b);
    if (readBool(o, "enabled", b, c)) w.setEnabled(b);
    if (readBool(o, "touchable", b, c)) w.setTouchEnabled(b);
    if (readBool(o, "bright", b, c)) w.setBright(b);
    Color4B color;
    // The alpha of "color" is dropped here; transparency comes from "opacity" alone.
    if (readColor(o, "color", color, c)) w.setColor(Color3B{color.r, color.g, color.b});
    // Clamped before the cast, since 300 would otherwise wrap to 44 instead of meaning fully
    // opaque.
    if (readInt(o, "opacity", n, c)) w.setOpacity(uint8_t(std::clamp(n, 0, 255)));
}

// Shared by plain panels and scroll views, which pass themselves in as a Layout. It includes
// applyCommon, so its callers must not apply the common fields again.
std::shared_ptr<Widget> buildPanelFields(const json& o, const std::shared_ptr<Layout>& panel,
                                         const Context& c) {
    Color4B bg;
    if (readColor(o, "backgroundColor", bg, c)) {
        // The colour's own alpha is the default opacity: "#00000080" gives 128 unless
        // "backgroundOpacity" replaces it. Without a valid "backgroundColor" the opacity field is
        // not looked at.
        int opacity = bg.a;
        if (readInt(o, "backgroundOpacity", opacity, c)) opacity = std::clamp(opacity, 0, 255);
        panel->setBackGroundColor(Color3B{bg.r, bg.g, bg.b}, uint8_t(opacity));
    }
    std::string picture;
    if (readString(o, "backgroundImage", picture, c)) panel->setBackGroundImage(picture);
    bool clip;
    if (readBool(o, "clip", clip, c)) panel->setClippingEnabled(clip);
    applyCommon(o, *panel, c);
    return panel;
}

std::shared_ptr<Widget> buildPanel(const json& o, const Context& c) {
    return buildPanelFields(o, Layout::create(), c);
}

std::shared_ptr<Widget> buildScrollView(const json& o, const Context& c) {
    auto view = ScrollView::create();
    buildPanelFields(o, view, c);
    static const std::map<std::string, ScrollView::Direction> kDirections = {
        {"none", ScrollView::Direction::NONE},
        {"vertical", ScrollView::Direction::VERTICAL},
        {"horizontal", ScrollView::Direction::HORIZONTAL},
        {"both", ScrollView::Direction::BOTH}};
    ScrollView::Direction d;
    if (readChoice(o, "direction", kDirections, d, c)) view->setDirection(d);
    bool bounce;
    if (readBool(o, "bounce", bounce, c)) view->setBounceEnabled(bounce);
    Size inner;
    if (readSize(o, "innerSize", inner, c)) view->setInnerContainerSize(inner);
    // The jumps run once size, direction and inner size are in place; buildWidget adds the
    // children only afterwards.
    view->jumpToTop();
    view->jumpToLeft();
    return view;
}

std::shared_ptr<Widget> buildImageView(const json& o, const Context& c) {
    auto view = ImageView::create();
    std::string picture;
    // The picture is loaded before the common fields, so a size from the file is applied to a view
    // that already has its picture.
    if (readString(o, "image", picture, c)) view->loadTexture(picture);
    applyCommon(o, *view, c);
    return view;
}

std::shared_ptr<Widget> buildButton(const json& o, const Context& c) {
    auto button = Button::create();
    // A name that is absent or of the wrong kind stays "", which loadTextures takes as no picture
    // for that state.
    std::string normal, pressed, disabled;
    readString(o, "normal", normal, c);
    readString(o, "pressed", pressed, c);
    readString(o, "disabled", disabled, c);
    button->loadTextures(normal, pressed, disabled);
    std::string s;
    if (readString(o, "titleFont", s, c)) button->setTitleFontName(s);
    float size;
    if (readNumber(o, "titleFontSize", size, c)) {
        // A size out of range is logged and the button keeps the title size it had.
        if (size > 0.f && size <= kMaxFontSize)
            button->setTitleFontSize(size);
        else
            wrongKind(c, "titleFontSize", "a size above 0 and up to 512");
    }
    Color4B color;
    if (readColor(o, "titleColor", color, c))
        button->setTitleColor(Color3B{color.r, color.g, color.b});
    // The title goes in after its font, size and colour: a button with an empty title has no label
    // yet that would need restyling.
    if (readString(o, "title", s, c)) button->setTitleText(s);
    applyCommon(o, *button, c);
    return button;
}

// Styling common to Text and TextArea. Both builders call it while the text is still empty and set
// the string afterwards.
void applyTextFields(const json& o, Text& text, const Context& c) {
    Color4B color;
    if (readColor(o, "textColor", color, c)) text.setTextColor(color);
    if (const json* outline = field(o, "outline")) {
        if (outline->is_object()) {
            // Defaults for an outline that leaves fields out: "outline": {} gives an opaque black
            // one of width 1.
            Color4B oc{0, 0, 0, 255};
            int width = 1;
            readColor(*outline, "color", oc, c);
            readInt(*outline, "width", width, c);
            // A width out of range falls back to 1 and the outline is still drawn, while 0 is
            // within range and passed on as given.
            if (width < 0 || width > kMaxOutline) {
                wrongKind(c, "width", "an outline width of 0..32");
                width = 1;
            }
            text.enableOutline(oc, width);
        } else {
            wrongKind(c, "outline", "an object {\"color\", \"width\"}");
        }
    }
    if (const json* shadow = field(o, "shadow")) {
        if (shadow->is_object()) {
            Color4B sc{0, 0, 0, 255};
            Vec2 offset(2.f, -2.f);
            readColor(*shadow, "color", sc, c);
            readVec2(*shadow, "offset", offset, c);
            // One axis too far resets both, so an offset of [100, 0] becomes (2, -2), not (64, 0).
            if (std::abs(offset.x) > kMaxShadowOffset || std::abs(offset.y) > kMaxShadowOffset) {
                wrongKind(c, "offset", "a shadow offset of at most 64 points");
                offset = Vec2(2.f, -2.f);
            }
            text.enableShadow(sc, Size(offset.x, offset.y));
        } else {
            wrongKind(c, "shadow", "an object {\"color\", \"offset\"}");
        }
    }
    static const std::map<std::string, TextHAlignment> kH = {{"left", TextHAlignment::Left},
                                                             {"center", TextHAlignment::Center},
                                                             {"right", TextHAlignment::Right}};
    static const std::map<std::string, TextVAlignment> kV = {{"top", TextVAlignment::Top},
                                                             {"center", TextVAlignment::Center},
                                                             {"bottom", TextVAlignment::Bottom}};
    TextHAlignment h;
    if (readChoice(o, "hAlign", kH, h, c)) text.setTextHorizontalAlignment(h);
    TextVAlignment v;
    if (readChoice(o, "vAlign", kV, v, c)) text.setTextVerticalAlignment(v);
    Size area;
    // buildTextArea reads the same field for its create call; for a Text this is the only place it
    // is applied.
    if (readSize(o, "areaSize", area, c)) text.setTextAreaSize(area);
}

// The values Text and TextArea need at creation. A font size that is missing, not a number or out
// of range stays at 20.
struct TextArgs {
    std::string text, font;
    float fontSize = 20.f;
};

TextArgs readTextArgs(const json& o, const Context& c) {
    TextArgs a;
    readString(o, "text", a.text, c);
    readString(o, "font", a.font, c);
    float size;
    if (readNumber(o, "fontSize", size, c)) {
        if (size > 0.f && size <= kMaxFontSize)
            a.fontSize = size;
        else
            wrongKind(c, "fontSize", "a size above 0 and up to 512");
    }
    return a;
}

std::shared_ptr<Widget> buildText(const json& o, const Context& c) {
    const TextArgs a = readTextArgs(o, c);
    // Styled while still empty, so the label draws its text once.
    auto text = Text::create("", a.font, a.fontSize);
    applyTextFields(o, *text, c);
    text->setString(a.text);
    applyCommon(o, *text, c);
    return text;
}

std::shared_ptr<Widget> buildTextArea(const json& o, const Context& c) {
    const TextArgs a = readTextArgs(o, c);
    Size area;
    readSize(o, "areaSize", area, c);
    // A missing or refused area is passed on as a default Size.
    auto text = TextArea::create("", a.font, a.fontSize, area);
    applyTextFields(o, *text, c);
    text->setString(a.text);
    applyCommon(o, *text, c);
    return text;
}

std::shared_ptr<Widget> buildTextAtlas(const json& o, const Context& c) {
    auto atlas = TextAtlas::create();
    std::string text;
    readString(o, "text", text, c);
    const json* map = field(o, "charMap");
    if (map && map->is_object()) {
        std::string file;
        int w = 0, h = 0, start = '0';
        // All three are read, so each bad one is logged, not just the first.
        const bool hasFile = readString(*map, "file", file, c);
        const bool hasWidth = readInt(*map, "itemWidth", w, c);
        const bool hasHeight = readInt(*map, "itemHeight", h, c);
        const bool ok = hasFile && hasWidth && hasHeight;
        // The first character may be given as a one-character text or as its code: "A" and 65 mean
        // the same. Anything else, a longer text included, is logged by readInt and '0' is used.
        if (const json* s = field(*map, "startChar")) {
            if (s->is_string() && s->get_ref<const std::string&>().size() == 1)
                start = static_cast<unsigned char>(s->get_ref<const std::string&>()[0]);
            else if (!readInt(*map, "startChar", start, c))
                start = '0';
        }
        // A width or height that could not be read is caught by `ok`, and zero or negative ones
        // here, so setProperty gets only positive cell sizes.
        if (ok && w > 0 && h > 0)
            atlas->setProperty(text, file, w, h, start);
        else
            c.warn("charMap needs \"file\" and positive \"itemWidth\" and \"itemHeight\"");
    } else {
        c.warn(map ? "field \"charMap\" should be an object" : "missing \"charMap\"");
    }
    // Needed on the paths above that skip setProperty, where the atlas would otherwise never
    // receive its text.
    atlas->setString(text);
    applyCommon(o, *atlas, c);
    return atlas;
}

std::shared_ptr<Widget> buildLoadingBar(const json& o, const Context& c) {
    auto bar = LoadingBar::create();
    static const std::map<std::string, LoadingBar::Direction> kDirections = {
        {"left", LoadingBar::Direction::LEFT}, {"right", LoadingBar::Direction::RIGHT}};
    LoadingBar::Direction d;
    if (readChoice(o, "direction", kDirections, d, c)) bar->setDirection(d);
    float percent;
    // Passed on as read, with no range check here. Fractions are accepted, unlike the slider's
    // percent.
    if (readNumber(o, "percent", percent, c)) bar->setPercent(percent);
    std::string picture;
    if (readString(o, "image", picture, c)) bar->loadTexture(picture);
    applyCommon(o, *bar, c);
    return bar;
}

std::shared_ptr<Widget> buildSlider(const json& o, const Context& c) {
    auto slider = Slider::create();
    std::string s, normal, pressed, disabled;
    if (readString(o, "bar", s, c)) slider->loadBarTexture(s);
    if (readString(o, "progressBar", s, c)) slider->loadProgressBarTexture(s);
    readString(o, "ballNormal", normal, c);
    readString(o, "ballPressed", pressed, c);
    readString(o, "ballDisabled", disabled, c);
    // The three ball pictures are set in one call even when none was named, the missing ones as
    // "".
    slider->loadSlidBallTextures(normal, pressed, disabled);
    int percent;
    // Read as a whole number, so 50.5 is refused and the slider keeps its own value.
    if (readInt(o, "percent", percent, c)) slider->setPercent(percent);
    applyCommon(o, *slider, c);
    return slider;
}

using Builder = std::shared_ptr<Widget> (*)(const json&, const Context&);

// The table from type names to builders; a new widget type needs an entry here. Some builders are
// listed under two names, such as "Text" and "Label". Lookup is case-sensitive, and an unknown
// name falls back to a panel in buildWidget.
const std::map<std::string, Builder>& builders() {
    static const std::map<std::string, Builder> kBuilders = {{"Panel", buildPanel},
                                                             {"Layout", buildPanel},
                                                             {"ScrollView", buildScrollView},
                                                             {"ImageView", buildImageView},
                                                             {"Button", buildButton},
                                                             {"Text", buildText},
                                                             {"Label", buildText},
                                                             {"TextArea", buildTextArea},
                                                             {"LabelAtlas", buildTextAtlas},
                                                             {"TextAtlas", buildTextAtlas},
                                                             {"LoadingBar", buildLoadingBar},
                                                             {"Slider", buildSlider}};
    return kBuilders;
}

// Builds one widget and, by recursion, its children. Null means this node was skipped with its
// subtree; the parent then carries on with the next sibling. `built` is one counter shared by the
// whole tree.
std::shared_ptr<Widget> buildWidget(const json& o, const std::string& source,
                                    const std::string& parentPath, size_t index, int depth,
                                    size_t& built) {
    Context c{source, parentPath};
    std::string name;
    if (o.is_object()) {
        // Looked up by hand because the path for log lines depends on the name; a name of the
        // wrong kind is reported further down, when the path is complete.
        auto it = o.find("name");
        if (it != o.end() && it->is_string()) name = it->get<std::string>();
    }
    // Unnamed widgets go by their zero-based place in the list: the third child of Panel_1 is
    // "Panel_1/#2".
    c.path = (parentPath.empty() ? "" : parentPath + "/") +
             (name.empty() ? "#" + std::to_string(index) : name);
    if (!o.is_object()) {
        c.warn("a widget should be an object; skipped");
        return nullptr;
    }
    // Bounds the recursion, and with it the stack a deeply nested file can use. The root has depth
    // 0, so depth 64 is still built.
    if (depth > kMaxDepth) {
        c.warn("widgets nested deeper than " + std::to_string(kMaxDepth) + " levels; skipped");
        return nullptr;
    }
    if (built >= kMaxWidgets) {
        // The increment moves the counter past the limit at the first refusal, so the warning
        // appears once and later widgets are dropped silently.
        if (built++ == kMaxWidgets)
            c.warn("more than " + std::to_string(kMaxWidgets) +
                   " widgets in one layout; this one and the rest are skipped");
        return nullptr;
    }
    ++built;
    std::string type;
    if (!readString(o, "type", type, c)) {
        // readString has already logged a type of the wrong kind, so only an absent one is
        // reported here.
        if (!field(o, "type")) c.warn("missing \"type\"; loaded as a Panel");
        type = "Panel";
    }
    Builder build = buildPanel;
    if (auto it = builders().find(type); it != builders().end())
        build = it->second;
    else
        c.warn("unknown type \"" + type + "\"; loaded as a Panel");
    std::shared_ptr<Widget> widget = build(o, c);
    if (!name.empty())
        widget->setName(name);
    else if (field(o, "name"))
        wrongKind(c, "name", "a text");

    if (const json* children = field(o, "children")) {
        if (!children->is_array()) {
            wrongKind(c, "children", "a list of widgets");
        } else {
            for (size_t i = 0; i < children->size(); ++i) {
                // The child is complete, with its own children, before it is added. Its "z" was
                // applied while building and is handed on to addChild.
                if (auto child = buildWidget((*children)[i], source, c.path, i, depth + 1, built))
                    widget->addChild(child, child->getLocalZOrder());
            }
        }
    }
    return widget;
}

}  // namespace

std::shared_ptr<Widget> loadLayoutFromString(const std::string& jsonText,
                                             const std::string& sourceName) {
    json doc;
    try {
        // Malformed text makes the parser throw; the exception ends here and callers see only
        // null.
        doc = json::parse(jsonText);
    } catch (const json::exception& e) {
        logError("ui", sourceName + ": not a layout (" + e.what() + ")");
        return nullptr;
    }
    Context c{sourceName, ""};
    // The order matters: on this non-const document doc["root"] would insert a null entry if the
    // key were absent, so its presence is checked first.
    if (!doc.is_object() || !field(doc, "root") || !doc["root"].is_object()) {
        logError("ui", sourceName + ": not a layout (no \"root\" widget)");
        return nullptr;
    }
    // Sheets are registered before any widget is built, so that "#frame" pictures can find their
    // frames. A bad entry is skipped and the rest are still loaded.
    if (const json* sheets = field(doc, "spriteSheets")) {
        if (!sheets->is_array()) {
            wrongKind(c, "spriteSheets", "a list of sheet files");
        } else {
            for (const json& sheet : *sheets) {
                if (sheet.is_string())
                    SpriteFrameCache::getInstance().addSpriteFramesWithFile(
                        sheet.get<std::string>());
                else
                    c.warn("a sprite sheet should be a file name; skipped");
            }
        }
    }
    size_t built = 0;
    return buildWidget(doc["root"], sourceName, "", 0, 0, built);
}

std::shared_ptr<Widget> loadLayout(const std::string& jsonFile) {
    auto text = FileUtils::getInstance().getStringFromFile(jsonFile);
    if (!text) {
        logError("ui", "layout \"" + jsonFile + "\" not found");
        return nullptr;
    }
    // The file name doubles as the source name that starts each log line about this layout.
    return loadLayoutFromString(*text, jsonFile);
}

}  // namespace eng::ui
