/*
 * Stores the installed provider as a plain pointer, without owning it.
 */
#include "menus/ControlBindings.h"

namespace {
ControlBindings* installed = nullptr;
}

ControlBindings* controlBindings() {
    return installed;
}

void setControlBindings(ControlBindings* provider) {
    installed = provider;
}
