/*
 * Translates SDL events into game keys and touches, keeping state for the sticks, the mouse button
 * and the fingers. translate() covers keyboard, buttons and stick: bindings are asked first and
 * fixed meanings second, and a stick axis becomes an arrow through its remembered direction.
 * translateTouch() covers mouse and fingers, passing positions through the renderer into design
 * points. pads_ and sticks_ share the joystick instance id as their key, so unplugging a pad drops
 * both entries together.
 */
#include "host/SdlInput.h"

#include <algorithm>

#include "platform/Log.h"
#include "render/SdlRenderer.h"

namespace host {

namespace {

// The stick presses an arrow past half way and lets go under a third, so a stick resting
// near the threshold does not chatter.
constexpr int kStickPress = 16384;
constexpr int kStickRelease = 10923;

std::optional<eng::KeyCode> plainKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
            return eng::KeyCode::Escape;
        case SDLK_AC_BACK:
        case SDLK_BACKSPACE:
            return eng::KeyCode::Back;
        case SDLK_SPACE:
            return eng::KeyCode::Space;
        case SDLK_UP:
            return eng::KeyCode::Up;
        case SDLK_DOWN:
            return eng::KeyCode::Down;
        case SDLK_LEFT:
            return eng::KeyCode::Left;
        case SDLK_RIGHT:
            return eng::KeyCode::Right;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return eng::KeyCode::Enter;
        case SDLK_TAB:
            return eng::KeyCode::Tab;
        default:
            break;
    }
    // The key's number is passed on unchanged, which works only while eng::KeyCode gives letters
    // and digits the same values as SDL, whose codes for them are the ASCII ones ('a' is 97).
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
        return static_cast<eng::KeyCode>(key);
    return std::nullopt;
}

std::optional<eng::KeyCode> dpadKey(SDL_GameControllerButton button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return eng::KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return eng::KeyCode::Down;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return eng::KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return eng::KeyCode::Right;
        default:
            return std::nullopt;
    }
}

// Finger numbers start at 1 in freeFingerTouch(), so the mouse never shares an id with a finger.
constexpr int kMouseTouch = 0;

// A finger's place (0 to 1 across the window) in design points.
eng::Vec2 fingerPoint(const SDL_TouchFingerEvent& finger, const eng::SdlRenderer& renderer) {
    // The window's size wins over the output size because windowToDesign() is given window
    // coordinates by the mouse events too, and the two sizes can differ on high-density screens. A
    // finger at 0.5 across a 1280-wide window becomes x 640.
    float width = renderer.getOutputSize().width, height = renderer.getOutputSize().height;
    if (SDL_Window* window = renderer.getWindow()) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        width = float(w), height = float(h);
    }
    return renderer.windowToDesign(int(finger.x * width), int(finger.y * height));
}

// -1, 0 or 1 for an axis value, given the direction held before.
int stickDirection(int value, int held) {
    // From rest a value of 12000 gives 0, as it is under 16384, but with an arrow held it still
    // counts as 1, as it is over 10923. The held direction's sign is not looked at, so -12000
    // right after 1 gives -1.
    const int threshold = held != 0 ? kStickRelease : kStickPress;
    if (value >= threshold) return 1;
    if (value <= -threshold) return -1;
    return 0;
}

}  // namespace

SdlInput::SdlInput(Bindings bindings) : bindings_(std::move(bindings)) {}

SdlInput::~SdlInput() {
    // Each pad in the map holds one open reference, since a second open of the same pad is closed
    // at once.
    for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

std::optional<KeyChange> SdlInput::fromKey(SDL_Keycode key, bool down) const {
    if (auto action = bindings_.actionForKey(key)) return KeyChange{gameKeyFor(*action), down};
    auto plain = plainKey(key);
    if (!plain) return std::nullopt;
    for (Action a : kActions)
        if (gameKeyFor(a) == *plain) return std::nullopt;  // that action was bound elsewhere
    return KeyChange{*plain, down};
}

std::optional<KeyChange> SdlInput::fromButton(SDL_GameControllerButton button, bool down) const {
    if (auto action = bindings_.actionForButton(button))
        return KeyChange{gameKeyFor(*action), down};
    if (auto arrow = dpadKey(button)) return KeyChange{*arrow, down};
    return std::nullopt;
}

std::optional<KeyChange> SdlInput::fromStick(SDL_JoystickID pad, int axis, int value) {
    // The first event from a pad creates its entry with both axes at rest.
    StickState& stick = sticks_[pad];
    const bool horizontal = axis == SDL_CONTROLLER_AXIS_LEFTX;
    int& held = horizontal ? stick.x : stick.y;
    const int now = stickDirection(value, held);
    // Movement within the same zone ends here, so an arrow is pressed once and not on each axis
    // event.
    if (now == held) return std::nullopt;
    // One change per event: a flick from one side to the other first lets go.
    const int shown = held != 0 ? held : now;
    const bool down = held == 0;
    // With 1 held and the stick thrown to -20000, this event releases Right and stores 0; the next
    // event at that value finds nothing held and presses Left.
    held = down ? now : 0;
    using K = eng::KeyCode;
    // SDL's vertical axis grows downwards, so a positive value is Down.
    const K key = horizontal ? (shown > 0 ? K::Right : K::Left) : (shown > 0 ? K::Down : K::Up);
    return KeyChange{key, down};
}

int SdlInput::freeFingerTouch() const {
    // Ends after at most one more try than there are fingers down. With 1 and 3 in use the next
    // finger gets 2.
    for (int id = 1;; ++id)
        if (std::none_of(fingers_.begin(), fingers_.end(),
                         [id](const auto& f) { return f.second == id; }))
            return id;
}

std::optional<TouchChange> SdlInput::translateTouch(const SDL_Event& event,
                                                    const eng::SdlRenderer& renderer) {
    using Phase = TouchChange::Phase;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
                return std::nullopt;
            // Motion is reported as a touch only between this press and its release, so hovering
            // gives nothing.
            mouseDown_ = true;
            return TouchChange{Phase::Began, kMouseTouch,
                               renderer.windowToDesign(event.button.x, event.button.y)};
        case SDL_MOUSEMOTION:
            if (!mouseDown_ || event.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
            return TouchChange{Phase::Moved, kMouseTouch,
                               renderer.windowToDesign(event.motion.x, event.motion.y)};
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT || !mouseDown_ ||
                event.button.which == SDL_TOUCH_MOUSEID)
                return std::nullopt;
            mouseDown_ = false;
            return TouchChange{Phase::Ended, kMouseTouch,
                               renderer.windowToDesign(event.button.x, event.button.y)};
        case SDL_FINGERDOWN: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return std::nullopt;
            const int id = freeFingerTouch();
            fingers_[event.tfinger.fingerId] = id;
            return TouchChange{Phase::Began, id, fingerPoint(event.tfinger, renderer)};
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            auto it = fingers_.find(event.tfinger.fingerId);
            if (it == fingers_.end() || event.tfinger.touchId == SDL_MOUSE_TOUCHID)
                return std::nullopt;
            TouchChange change{event.type == SDL_FINGERUP ? Phase::Ended : Phase::Moved, it->second,
                               fingerPoint(event.tfinger, renderer)};
            // change has already copied the number out of the entry, so the entry can go, which
            // frees the number for the next finger.
            if (event.type == SDL_FINGERUP) fingers_.erase(it);
            return change;
        }
        default:
            return std::nullopt;
    }
}

std::optional<KeyChange> SdlInput::translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The system repeats a key that is held down; the game gets one press and one release.
            if (event.key.repeat) return std::nullopt;
            return fromKey(event.key.keysym.sym, event.type == SDL_KEYDOWN);
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
                // In an added event `which` is a device index, while the removal, button and axis
                // events carry the instance id, so the maps are keyed by the latter.
                SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
                if (pads_.contains(id)) {
                    SDL_GameControllerClose(pad);  // opened twice: SDL counts the references
                } else {
                    pads_[id] = pad;
                    const char* name = SDL_GameControllerName(pad);
                    eng::logInfo("input",
                                 std::string("gamepad connected: ") + (name ? name : "unnamed"));
                }
            }
            return std::nullopt;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
                SDL_GameControllerClose(it->second);
                pads_.erase(it);
                sticks_.erase(event.cdevice.which);
                eng::logInfo("input", "gamepad disconnected");
            }
            return std::nullopt;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return fromButton(static_cast<SDL_GameControllerButton>(event.cbutton.button),
                              event.type == SDL_CONTROLLERBUTTONDOWN);
        case SDL_CONTROLLERAXISMOTION:
            if (event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX &&
                event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTY)
                return std::nullopt;
            return fromStick(event.caxis.which, event.caxis.axis, event.caxis.value);
        default:
            return std::nullopt;
    }
}

}  // namespace host
