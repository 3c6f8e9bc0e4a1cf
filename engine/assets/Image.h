#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// An RGBA8 picture in memory, straight (not premultiplied) alpha, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;

    Image() = default;
    Image(int w, int h, uint32_t rgba = 0) { Resize(w, h, rgba); }

    bool Empty() const { return width <= 0 || height <= 0; }
    void Resize(int w, int h, uint32_t rgba = 0);
    uint8_t* At(int x, int y) { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &pixels[(static_cast<size_t>(y) * width + x) * 4]; }
    // 0xRRGGBBAA
    uint32_t Pixel(int x, int y) const;
    void SetPixel(int x, int y, uint32_t rgba);
};

// The widest and tallest picture the decoder takes when its use does not say less.
inline constexpr int kMaxPngSide = 16384;

// PNG through libpng. Failures return false with a reason, never throw. The header is read first:
// a picture wider or taller than `maxSide` is refused before any pixel is decoded, so a small file
// that declares a huge picture costs nothing.
bool DecodePng(const std::vector<uint8_t>& bytes, Image& out, std::string* error = nullptr, int maxSide = kMaxPngSide);
bool EncodePng(const Image& image, std::vector<uint8_t>& out);
bool LoadPngFile(const std::string& path, Image& out, std::string* error = nullptr);
bool SavePngFile(const std::string& path, const Image& image);

} // namespace engine
