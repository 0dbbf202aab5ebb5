#pragma once

#include <string>

// What a screen says when its layout lacks a widget it looks up: one line per name and tag,
// since a screen looks some widgets up on every refresh.
namespace BASE {

// Logs under `tag` that there is no widget `name` (`where` says where it was looked for:
// "under 'Panel_root'"), unless that name was said under that tag before.
void reportMissingWidget(const std::string& tag, const std::string& name, const std::string& where);
// Forgets what was said, so the next miss of each name is said again: a test that drops one
// name from several layouts in turn expects a line for each.
void forgetMissingWidgets();

}  // namespace BASE
