// libFuzzer entry for pictures: any bytes either decode to an image within the size limits or
// are refused with a reason, without the decoder asking for more memory than the limit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "render/ImageLoader.h"
#include "render/PictureHeader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Image image;
    std::string error;
    if (eng::loadImage(std::vector<uint8_t>(data, data + size), image, &error)) {
        if (image.width <= 0 || image.height <= 0 || image.width > eng::kMaxPictureSide ||
            image.height > eng::kMaxPictureSide ||
            image.rgba.size() != size_t(image.width) * image.height * 4)
            std::abort();
        (void)eng::makeGreyImage(image);
    } else if (error.empty()) {
        std::abort();
    }
    return 0;
}
