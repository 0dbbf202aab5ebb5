#pragma once

#include <string>

// Where the default font lives on this machine.
namespace eng {

// Path of DejaVuSans.ttf, found at run time (fc-match, else a search of /usr/share/fonts);
// the empty text when the machine has none. Looked up once per process.
std::string defaultFontPath();

}  // namespace eng
