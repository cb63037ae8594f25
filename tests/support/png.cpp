/*
 * Decodes a PNG into RGBA bytes for tests that inspect screenshots. decodePng walks the chunks,
 * takes the size and colour type from IHDR and joins every IDAT payload. It inflates the result
 * with zlib into one buffer of rows, each led by a filter byte, has unfilter rebuild those rows in
 * place, then widens each pixel to four bytes. pixelsNear counts the decoded pixels close to a
 * colour.
 */
#include "support/png.h"

#include <zlib.h>

#include <cstdlib>
#include <cstring>

namespace ct::test {

namespace {

uint32_t bigEndian32(const uint8_t* at) {
    return uint32_t{at[0]} << 24 | uint32_t{at[1]} << 16 | uint32_t{at[2]} << 8 | uint32_t{at[3]};
}

// Paeth predictor: of left a, above b and upper left c, picks the one nearest a+b-c, preferring a
// then b on ties; for a=10, b=20, c=15, p=15 and pc=0, so c wins.
uint8_t paeth(int a, int b, int c) {
    int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : (pb <= pc ? b : c));
}

// Undoes the filter of each scan line in place; false on an unknown filter.
bool unfilter(std::vector<uint8_t>& data, size_t stride, size_t rows, size_t pixelBytes) {
    for (size_t y = 0; y < rows; ++y) {
        uint8_t* line = data.data() + y * (stride + 1);
        uint8_t filter = line[0];
        uint8_t* cur = line + 1;
        // Rows are rebuilt top down, so the line above is already unfiltered when it serves as a
        // predictor; the first row sees zeros above.
        const uint8_t* prev = y > 0 ? cur - (stride + 1) : nullptr;
        for (size_t x = 0; x < stride; ++x) {
            int a = x >= pixelBytes ? cur[x - pixelBytes] : 0;
            int b = prev ? prev[x] : 0;
            int c = prev && x >= pixelBytes ? prev[x - pixelBytes] : 0;
            int add = 0;
            switch (filter) {
                case 0: break;
                case 1: add = a; break;
                case 2: add = b; break;
                case 3: add = (a + b) / 2; break;
                case 4: add = paeth(a, b, c); break;
                default: return false;
            }
            // The sum wraps modulo 256, as the PNG filters define.
            cur[x] = static_cast<uint8_t>(cur[x] + add);
        }
    }
    return true;
}

}  // namespace

std::string decodePng(const std::vector<uint8_t>& file, Image& image) {
    static const uint8_t signature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
    if (file.size() < 8 || std::memcmp(file.data(), signature, 8) != 0) return "not a PNG file";
    std::vector<uint8_t> compressed;
    int colourType = -1;
    for (size_t at = 8; at + 12 <= file.size();) {
        uint32_t length = bigEndian32(&file[at]);
        // Written as a subtraction so a huge length cannot overflow; the loop bound keeps
        // file.size() - at - 12 from going below zero. The four CRC bytes are skipped, not
        // checked.
        if (length > file.size() - at - 12) return "a chunk runs past the end";
        std::string type(reinterpret_cast<const char*>(&file[at + 4]), 4);
        const uint8_t* data = &file[at + 8];
        if (type == "IHDR" && length >= 13) {
            image.width = static_cast<int>(bigEndian32(data));
            image.height = static_cast<int>(bigEndian32(data + 4));
            // Byte 8 of IHDR is the bit depth and byte 12 the interlace method.
            if (data[8] != 8 || data[12] != 0) return "not 8 bits a channel or interlaced";
            colourType = data[9];
        } else if (type == "IDAT") {
            compressed.insert(compressed.end(), data, data + length);
        }
        at += 12 + length;
    }
    if (colourType != 2 && colourType != 6) return "neither RGB nor RGBA";
    if (image.width <= 0 || image.height <= 0 || image.width > 20000 || image.height > 20000) return "odd size";
    const size_t pixelBytes = colourType == 6 ? 4 : 3;
    const size_t stride = static_cast<size_t>(image.width) * pixelBytes;
    const size_t rows = static_cast<size_t>(image.height);
    // Each row is one filter byte and stride bytes: a 2-pixel RGB image has stride 6 and rows of 7
    // bytes.
    std::vector<uint8_t> raw(rows * (stride + 1));
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, compressed.data(), compressed.size()) != Z_OK || rawSize != raw.size())
        return "the image data does not inflate";
    if (!unfilter(raw, stride, rows, pixelBytes)) return "an unknown line filter";
    image.rgba.resize(rows * static_cast<size_t>(image.width) * 4);
    for (size_t y = 0; y < rows; ++y)
        for (size_t x = 0; x < static_cast<size_t>(image.width); ++x) {
            const uint8_t* p = &raw[y * (stride + 1) + 1 + x * pixelBytes];
            uint8_t* q = &image.rgba[(y * static_cast<size_t>(image.width) + x) * 4];
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
            q[3] = pixelBytes == 4 ? p[3] : 255;
        }
    return "";
}

size_t pixelsNear(const Image& image, uint32_t rgb, int tolerance) {
    // rgb is read as 0xRRGGBB; alpha is ignored, and each of the three channels must lie within
    // tolerance.
    const int want[3] = {static_cast<int>(rgb >> 16 & 0xFF), static_cast<int>(rgb >> 8 & 0xFF),
                         static_cast<int>(rgb & 0xFF)};
    size_t count = 0;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
        bool near = true;
        for (int c = 0; c < 3 && near; ++c) near = std::abs(image.rgba[i + static_cast<size_t>(c)] - want[c]) <= tolerance;
        if (near) ++count;
    }
    return count;
}

}  // namespace ct::test
