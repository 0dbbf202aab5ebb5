#pragma once

// The in-memory picture type (eng::Image, declared with the renderer interface) together with
// the functions that decode, encode and grey it.
#include "core/Renderer.h"
#include "render/ImageLoader.h"
