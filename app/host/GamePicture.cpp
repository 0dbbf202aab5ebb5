/*
 * Chooses an offscreen renderer or a window, both made at one fixed size; `resizable` has no
 * effect on a headless run.
 */
#include "host/GamePicture.h"

#include "render/SdlRenderer.h"

namespace host {

namespace {

constexpr int kWidth = 854;
constexpr int kHeight = 480;

}  // namespace

std::unique_ptr<eng::SdlRenderer> createGamePicture(bool headless, bool resizable) {
    return headless ? eng::SdlRenderer::createOffscreen(kWidth, kHeight)
                    : eng::SdlRenderer::createWindow("Brindleway", kWidth, kHeight, resizable);
}

}  // namespace host
