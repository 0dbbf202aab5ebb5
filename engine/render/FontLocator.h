#pragma once

#include <string>

// Where the default font lives on this machine.
namespace eng {

// Path of DejaVuSans.ttf, found at run time: a copy along the asset search paths (the phone's
// package ships one), else a search of /usr/share/fonts, else fc-match; the empty text when
// there is none. Looked up once per process.
std::string defaultFontPath();

}  // namespace eng
