/*
 * Reads a framebuffer back into an Image, turning the rows top-down and dividing premultiplied
 * colour by its alpha.
 */
#include "engine/render/FramebufferReader.h"

#include <vector>

#include "engine/assets/Image.h"
#include "engine/render/GL.h"

namespace engine {

// `out` is resized only once the read has succeeded, so a false return leaves it as it was.
bool ReadFramebuffer(uint32_t framebuffer, int width, int height, bool singleChannel, Image& out) {
    if (width <= 0 || height <= 0) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    std::vector<uint8_t> raw(static_cast<size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (gl::CheckError("ReadFramebuffer")) return false;
    out.Resize(width, height);
    for (int y = 0; y < height; ++y) {
        // GL hands over the bottom row first: with height 4, y = 0 takes source row 3.
        const uint8_t* src = &raw[static_cast<size_t>(height - 1 - y) * width * 4];
        uint8_t* dst = out.At(0, y);
        for (int x = 0; x < width; ++x, src += 4, dst += 4) {
            if (singleChannel) {
                dst[0] = dst[1] = dst[2] = src[0];
                dst[3] = 255;
                continue;
            }
            // Alpha 255 needs no division and alpha 0 would divide by zero, so both copy the
            // colour unchanged.
            uint8_t a = src[3];
            dst[3] = a;
            if (a == 255 || a == 0) {
                dst[0] = src[0], dst[1] = src[1], dst[2] = src[2];
            } else {
                for (int c = 0; c < 3; ++c) {
                    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives 128. Colour above its
                    // alpha overshoots, as 200 at alpha 100 gives 510, hence the cap.
                    int v = (src[c] * 255 + a / 2) / a;
                    dst[c] = static_cast<uint8_t>(v > 255 ? 255 : v);
                }
            }
        }
    }
    return true;
}

} // namespace engine
