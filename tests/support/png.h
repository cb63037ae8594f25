// Reading back a browser's screenshot: 8-bit RGB or RGBA PNG, not interlaced.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ct::test {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // 4 bytes a pixel, rows top down
};

// An empty text on success, otherwise what the file lacks.
std::string decodePng(const std::vector<uint8_t>& file, Image& image);

// Pixels within `tolerance` of the colour in every channel.
size_t pixelsNear(const Image& image, uint32_t rgb, int tolerance);

}  // namespace ct::test
