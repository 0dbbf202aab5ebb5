#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The size a picture file declares, read from its header alone, so a file asking for more
// pixels than the game could ever use is refused before any decoder allocates for it.
namespace eng {

// Largest picture side and decoded size (RGBA8) accepted; far above any texture we ship.
constexpr int kMaxPictureSide = 8192;
constexpr size_t kMaxPictureBytes = size_t(64) << 20;

// Checks a PNG or JPEG header: true when it declares a size within the limits (and, for a
// PNG, every chunk lies inside the file). Otherwise false with `error` saying why ("picture of
// 46341 x 46341 pixels is over the limit ...", "not a PNG or JPEG picture", ...).
bool checkPictureHeader(const std::vector<uint8_t>& fileBytes, std::string& error);
// The same, giving the declared size when it is within the limits.
bool checkPictureHeader(const std::vector<uint8_t>& fileBytes, std::string& error, int& width,
                        int& height);

}  // namespace eng
