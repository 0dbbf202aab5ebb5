/*
 * Shows the bindings as rows of text and replaces one of them with the next key or button pressed.
 * listen() starts a wait, capture() feeds it events, and a take() overload cancels it, refuses the
 * input or rebinds; changed() then ends the wait, passes the bindings to the input translator and
 * saves them. The wait itself is waiting_ together with device_, while outcome_ holds the message
 * for the player. Releases are tracked apart from the wait, because they arrive after it may have
 * ended.
 */
#include "host/BindingsEditor.h"

#include <algorithm>
#include <cctype>

#include "host/SdlInput.h"

namespace host {

namespace {

size_t slot(Action action) {
    return static_cast<size_t>(action);
}

// Shared by keys and buttons. With Jump on Space and Attack on X, giving X to Jump puts Space in
// X's place in Attack's list, sets Jump to X and returns Attack. A value held by no other action
// returns nothing.
template <class T, size_t N>
std::optional<Action> rebind(std::array<std::vector<T>, N>& table, Action action, T value) {
    auto& mine = table[slot(action)];
    std::optional<Action> swapped;
    for (Action other : kActions) {
        if (other == action) continue;
        auto& theirs = table[slot(other)];
        auto held = std::find(theirs.begin(), theirs.end(), value);
        if (held == theirs.end()) continue;
        if (mine.empty())
            theirs.erase(held);
        else
            *held = mine.front();
        swapped = other;
    }
    // Assigned only after the loop, since the exchange above hands over the old first value. The
    // whole list is replaced, so an action that had several values keeps just the new one.
    mine = {value};
    return swapped;
}

std::string capitalised(std::string name) {
    if (!name.empty())
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name;
}

std::string title(Action action) {
    return capitalised(actionName(action));
}

// Two keys read as "Space / X", and an empty list reads as "-" so that the cell is not blank.
template <class T, class Name>
std::string joined(const std::vector<T>& values, Name name) {
    std::string text;
    for (const T& v : values) text += (text.empty() ? "" : " / ") + name(v);
    return text.empty() ? "-" : text;
}

std::string buttonTitle(SDL_GameControllerButton button) {
    return capitalised(padButtonName(button));
}

}  // namespace

std::optional<Action> rebindKey(Bindings& bindings, Action action, SDL_Keycode key) {
    return rebind(bindings.keys, action, key);
}

std::optional<Action> rebindButton(Bindings& bindings, Action action,
                                   SDL_GameControllerButton button) {
    return rebind(bindings.buttons, action, button);
}

BindingsEditor::BindingsEditor(Settings& settings, SdlInput& input, std::string path)
    : settings_(settings), input_(input), path_(std::move(path)) {}

// Rows follow the order of kActions; listen() relies on this when it turns a row number back into
// an action.
std::vector<ControlRow> BindingsEditor::rows() const {
    std::vector<ControlRow> rows;
    for (Action a : kActions) {
        ControlRow row{title(a), joined(settings_.bindings.keys[slot(a)], sdlKeyName),
                       joined(settings_.bindings.buttons[slot(a)], buttonTitle)};
        // An empty waiting_ equals no action, so the dots appear only during a wait, and only in
        // the column of the awaited device.
        if (waiting_ == a) (device_ == ControlDevice::Keyboard ? row.key : row.button) = "...";
        rows.push_back(std::move(row));
    }
    return rows;
}

void BindingsEditor::listen(size_t row, ControlDevice device) {
    // A row out of range changes nothing, and a wait already running goes on.
    if (row >= kActions.size()) return;
    waiting_ = kActions[row];
    device_ = device;
    if (device == ControlDevice::Keyboard) {
        outcome_ = "Press a key for " + title(*waiting_) + " (Escape cancels)";
    } else {
        // Names the first Back button as the way out. With none bound it names Escape, which
        // take() accepts on the keyboard even while a gamepad button is awaited.
        const auto& back = settings_.bindings.buttons[slot(Action::Back)];
        outcome_ = "Press a button for " + title(*waiting_) + " (" +
                   (back.empty() ? std::string("Escape") : buttonTitle(back.front())) + " cancels)";
    }
}

void BindingsEditor::stopListening() {
    // The message is cleared only if a wait was running, so the result of a finished rebind stays
    // readable when this is called later.
    if (waiting_) outcome_.clear();
    waiting_.reset();
}

bool BindingsEditor::capture(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
            if (!waiting_) return false;
            // A key held since before the wait keeps sending repeats. They are swallowed here but
            // not bound, so only a fresh press counts.
            if (!event.key.repeat) take(event.key.keysym.sym);
            // Noted even when take() has just ended the wait, so that the matching release is
            // swallowed too and the game never sees a release without its press.
            heldKey_ = event.key.keysym.sym;
            return true;
        case SDL_KEYUP:
            // With no key held the optional is empty and differs from every key, so ordinary
            // releases pass through.
            if (heldKey_ != event.key.keysym.sym) return false;
            heldKey_.reset();
            return true;
        case SDL_CONTROLLERBUTTONDOWN: {
            if (!waiting_) return false;
            const auto button = static_cast<SDL_GameControllerButton>(event.cbutton.button);
            take(button);
            heldButton_ = button;
            return true;
        }
        case SDL_CONTROLLERBUTTONUP:
            if (heldButton_ != static_cast<SDL_GameControllerButton>(event.cbutton.button))
                return false;
            heldButton_.reset();
            return true;
        default:
            return false;
    }
}

void BindingsEditor::take(SDL_Keycode key) {
    const auto& back = settings_.bindings.keys[slot(Action::Back)];
    // Tested before the device, so the keyboard can also cancel a wait for a gamepad button. It
    // also means Back's current key cannot be given to another action here.
    if (key == SDLK_ESCAPE || std::find(back.begin(), back.end(), key) != back.end()) {
        stopListening();
        return;
    }
    if (device_ != ControlDevice::Keyboard) return;  // waiting for a gamepad button
    if (isReservedKey(key)) {
        // waiting_ stays set after a refusal, so the player can try another key straight away.
        outcome_ = sdlKeyName(key) + " moves through the menus; press another key";
        return;
    }
    const Action action = *waiting_;
    // The rebind runs while the arguments are evaluated, so settings_ already holds the new
    // binding when changed() passes it on and saves it.
    changed(action, rebindKey(settings_.bindings, action, key), sdlKeyName(key));
}

void BindingsEditor::take(SDL_GameControllerButton button) {
    const auto& back = settings_.bindings.buttons[slot(Action::Back)];
    if (std::find(back.begin(), back.end(), button) != back.end()) {
        stopListening();
        return;
    }
    if (device_ != ControlDevice::Gamepad) return;  // waiting for a key
    if (isReservedButton(button)) {
        outcome_ = buttonTitle(button) + " moves through the menus; press another button";
        return;
    }
    const Action action = *waiting_;
    changed(action, rebindButton(settings_.bindings, action, button), buttonTitle(button));
}

// Builds a message such as "Jump: X (swapped with Attack)". The translator gets the bindings
// before the save is tried, so a failed save only adds a note and the new key still works in this
// run.
void BindingsEditor::changed(Action action, const std::optional<Action>& swapped,
                             const std::string& name) {
    waiting_.reset();
    outcome_ = title(action) + ": " + name;
    if (swapped) outcome_ += " (swapped with " + title(*swapped) + ")";
    input_.setBindings(settings_.bindings);
    if (!path_.empty() && !saveSettings(path_, settings_)) outcome_ += " - not saved";
}

}  // namespace host
