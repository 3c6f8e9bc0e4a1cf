/*
 * Stores RGBA pixels as bytes and converts them to and from PNG with libpng's simplified API. The
 * file functions are thin layers over the memory ones: loading reads all the bytes and decodes
 * them, saving encodes first and only then touches the disk. Errors come back as false, and
 * decoding fills in a reason when given a string for it.
 */
#include "engine/assets/Image.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

// Negative sizes become 0, giving an empty picture. The buffer starts as transparent black, so the
// fill loop is needed only for another colour.
void Image::Resize(int w, int h, uint32_t rgba) {
    width = w > 0 ? w : 0;
    height = h > 0 ? h : 0;
    pixels.assign(static_cast<size_t>(width) * height * 4, 0);
    if (rgba != 0)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) SetPixel(x, y, rgba);
}

// Assembled byte by byte with red highest, so the value does not depend on the machine's byte
// order: bytes 255, 128, 0, 255 read as 0xFF8000FF.
uint32_t Image::Pixel(int x, int y) const {
    const uint8_t* p = At(x, y);
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void Image::SetPixel(int x, int y, uint32_t rgba) {
    uint8_t* p = At(x, y);
    p[0] = uint8_t(rgba >> 24);
    p[1] = uint8_t(rgba >> 16);
    p[2] = uint8_t(rgba >> 8);
    p[3] = uint8_t(rgba);
}

bool DecodePng(const std::vector<uint8_t>& bytes, Image& out, std::string* error, int maxSide) {
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, bytes.data(), bytes.size())) {
        if (error) *error = std::string("not a readable PNG: ") + img.message;
        return false;
    }
    // Asking for RGBA makes libpng convert other PNG colour types, and PNG_IMAGE_SIZE below
    // depends on this format.
    img.format = PNG_FORMAT_RGBA;
    // The caller's limit is held between 1 and kMaxPngSide: 0 acts as 1, and 100000 as 16384.
    const png_uint_32 limit = png_uint_32(std::clamp(maxSide, 1, kMaxPngSide));
    if (img.width == 0 || img.height == 0 || img.width > limit || img.height > limit) {
        if (error)
            *error = "PNG size " + std::to_string(img.width) + "x" + std::to_string(img.height) + " out of range (at most " +
                     std::to_string(limit) + " a side)";
        // The read has begun but will not be finished, so libpng's state has to be released here.
        png_image_free(&img);
        return false;
    }
    Image result;
    result.width = int(img.width);
    result.height = int(img.height);
    result.pixels.resize(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, result.pixels.data(), 0, nullptr)) {
        if (error) *error = std::string("PNG decode failed: ") + img.message;
        png_image_free(&img);
        return false;
    }
    // `out` is assigned only after a full decode, so a failure leaves the caller's picture
    // untouched.
    out = std::move(result);
    return true;
}

bool EncodePng(const Image& image, std::vector<uint8_t>& out) {
    if (image.Empty()) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = png_uint_32(image.width);
    img.height = png_uint_32(image.height);
    img.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // With a null buffer libpng only reports the size needed; the second call writes the data, and
    // the last resize trims to what was written.
    if (!png_image_write_to_memory(&img, nullptr, &size, 0, image.pixels.data(), 0, nullptr)) return false;
    out.resize(size);
    if (!png_image_write_to_memory(&img, out.data(), &size, 0, image.pixels.data(), 0, nullptr)) return false;
    out.resize(size);
    return true;
}

bool LoadPngFile(const std::string& path, Image& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return DecodePng(bytes, out, error);
}

bool SavePngFile(const std::string& path, const Image& image) {
    std::vector<uint8_t> bytes;
    if (!EncodePng(image, bytes)) return false;
    std::string tmp = path + ".tmp";
    {
        // The inner scope closes the stream before the rename. Working on a neighbouring file
        // means a failed open or write leaves an existing picture at `path` as it was.
        std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
        if (!o) return false;
        o.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!o) return false;
    }
    return std::rename(tmp.c_str(), path.c_str()) == 0;
}

} // namespace engine
