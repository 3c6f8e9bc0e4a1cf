#pragma once
#include <cstdint>

namespace engine {

struct Image;

// Reads a framebuffer's colour into an Image: rows flipped to top-to-bottom, premultiplied colour turned
// back to straight alpha; a one-channel target reads as grey, opaque.
bool ReadFramebuffer(uint32_t framebuffer, int width, int height, bool singleChannel, Image& out);

} // namespace engine
