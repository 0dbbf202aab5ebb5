#pragma once

#include <memory>
#include <string>

#include "ui/Widget.h"

// Builds widget trees from our JSON layout files (described in docs/formats/layout.md).
//
// A damaged layout loads what it can: a widget of unknown or missing type becomes a plain panel
// (so its children still load), a field of the wrong kind keeps its default, a missing picture
// leaves its widget empty, and each problem is logged once with the file and the widget's
// path. Widgets nested deeper than 64 levels, and those beyond the first 4,096, are skipped. Only a
// file that is missing, is not JSON or has no root widget gives null (one line).
namespace eng::ui {

// Reads `jsonFile` through the search paths.
std::shared_ptr<Widget> loadLayout(const std::string& jsonFile);
// Builds from layout text; `sourceName` names it in log lines.
std::shared_ptr<Widget> loadLayoutFromString(const std::string& jsonText,
                                             const std::string& sourceName);

}  // namespace eng::ui
