#include "render/PictureHeader.h"

#include <algorithm>

namespace eng {

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian(const uint8_t* p, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | p[i];
    return v;
}

struct Declared {
    bool found = false;
    uint32_t width = 0, height = 0;
};

// PNG: the signature, then the IHDR chunk with width and height.
Declared pngSize(const std::vector<uint8_t>& b) {
    Declared d;
    if (b.size() < 24 || !std::equal(kPngSignature, kPngSignature + 8, b.begin())) return d;
    if (bigEndian(&b[12], 4) != bigEndian(reinterpret_cast<const uint8_t*>("IHDR"), 4)) return d;
    d.found = true;
    d.width = bigEndian(&b[16], 4);
    d.height = bigEndian(&b[20], 4);
    return d;
}

// Every chunk must lie inside the file, up to the closing IEND: the decoder reads a chunk's
// declared length even past the end of the data, so a 300-byte file naming a 1 GB chunk would
// keep it busy for minutes.
bool pngChunksFit(const std::vector<uint8_t>& b) {
    size_t at = 8;
    while (at + 12 <= b.size()) {
        uint32_t length = bigEndian(&b[at], 4);
        if (length > b.size() - at - 12) return false;
        bool last = std::equal(b.begin() + long(at) + 4, b.begin() + long(at) + 8, "IEND");
        at += 12 + size_t(length);
        if (last) return true;
    }
    return false;
}

bool isStartOfFrame(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// JPEG: walks the marker segments up to the first start-of-frame, which holds the size.
Declared jpegSize(const std::vector<uint8_t>& b) {
    Declared d;
    if (b.size() < 4 || b[0] != 0xFF || b[1] != 0xD8) return d;
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF) return d;
        uint8_t marker = b[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return d;  // scan data before any frame header
        size_t length = bigEndian(&b[at + 2], 2);
        if (length < 2) return d;
        if (isStartOfFrame(marker)) {
            if (at + 9 > b.size() || length < 7) return d;
            d.found = true;
            d.height = bigEndian(&b[at + 5], 2);
            d.width = bigEndian(&b[at + 7], 2);
            return d;
        }
        at += 2 + length;
    }
    return d;
}

}  // namespace

bool checkPictureHeader(const std::vector<uint8_t>& fileBytes, std::string& error) {
    int width = 0, height = 0;
    return checkPictureHeader(fileBytes, error, width, height);
}

bool checkPictureHeader(const std::vector<uint8_t>& fileBytes, std::string& error, int& width,
                        int& height) {
    Declared d = pngSize(fileBytes);
    if (d.found && !pngChunksFit(fileBytes)) {
        error = "damaged PNG: a chunk runs past the end of the file";
        return false;
    }
    if (!d.found) d = jpegSize(fileBytes);
    if (!d.found) {
        error = "not a PNG or JPEG picture";
        return false;
    }
    std::string size = std::to_string(d.width) + " x " + std::to_string(d.height) + " pixels";
    if (d.width == 0 || d.height == 0) {
        error = "picture of " + size;
        return false;
    }
    if (d.width > uint32_t(kMaxPictureSide) || d.height > uint32_t(kMaxPictureSide) ||
        uint64_t(d.width) * d.height * 4 > kMaxPictureBytes) {
        error = "picture of " + size + " is over the limit of " + std::to_string(kMaxPictureSide) +
                " pixels a side and " + std::to_string(kMaxPictureBytes >> 20) + " MB decoded";
        return false;
    }
    width = int(d.width);
    height = int(d.height);
    return true;
}

}  // namespace eng
