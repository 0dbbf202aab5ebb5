#pragma once

#include <memory>

namespace eng {
class SdlRenderer;
}

namespace host {

// Lets go of a host's picture and sound in the order the engine needs: the director's
// renderer, the audio backend, the sheets and armatures that hold the renderer's textures,
// then the renderer itself. A later start in the same process loads them anew.
void releasePictureAndSound(std::unique_ptr<eng::SdlRenderer>& renderer);

}  // namespace host
