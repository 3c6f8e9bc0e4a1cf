#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Image.h"

namespace engine {

class BackgroundJob;
template <class T>
class BackgroundJobOf;

enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };

// A picture on the GPU. Pixel coordinates of a texture have their origin at the bottom-left (texture
// space), unlike Image rows. Colour is kept premultiplied on the GPU so filtering never darkens edges.
class Texture {
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    std::string name;
    int width() const { return width_; }
    int height() const { return height_; }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode f);
    TextureWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode w);

    // Makes the GL texture current on `unit`, uploading what changed first.
    void Bind(int unit);
    // The GL name, creating and uploading as needed.
    uint32_t NativeHandle();
    // Reads what the GPU holds (rows top to bottom, straight alpha).
    virtual bool ReadPixels(Image& out);
    // A stable number for batching: textures with the same id are the same texture.
    uint64_t uniqueId() const { return uniqueId_; }
    // Whether every pixel is known to be fully opaque (then drawing it needs no blending).
    virtual bool opaque() const { return false; }
    // Whether every texel that sampling inside the texture-space box u0..u1, v0..v1 (0..1, v up) can
    // read is known to be fully opaque, the filter's neighbours included.
    virtual bool OpaqueIn(float u0, float v0, float u1, float v1) const;
    // A framebuffer that reads this texture's pixels, for copying them whole (0: it has none yet).
    virtual uint32_t copyFramebuffer() const { return 0; }
    // A change to a known part of one texture's pixels: the texture's id and the texture-space box
    // (0..1, v up) that may read differently now, widened by a texel for filtering.
    struct RegionChange {
        uint64_t texture = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    // The parts of textures changed since the last ClearRegionChanges, one box per texture. They do
    // not count in contentVersion: a frame drawn from the same geometry draws again only where those
    // parts are shown. Too many textures changed at once count as a change anywhere instead.
    static std::vector<RegionChange> RegionChanges();
    static bool HasRegionChanges();
    static void ClearRegionChanges();
    // Counts changes to any texture's pixels or sampling (uploads, edits, drawing into a render
    // texture): a frame drawn from the same geometry under the same count looks the same.
    static uint64_t contentVersion();
    static void NoteContentChanged();
    // Bytes of pixels every live texture holds on the GPU (what the driver keeps for us).
    static size_t LiveBytes();
    struct Live {
        std::string name;
        int width = 0, height = 0;
        size_t bytes = 0;
    };
    // The live textures holding the most GPU bytes, most first.
    static std::vector<Live> Largest(size_t count);

protected:
    Texture(int w, int h);
    // Creates storage and uploads content into the bound texture.
    virtual void Upload() = 0;
    virtual void UploadChanges() {}
    virtual bool singleChannel() const { return false; }
    void ApplyParameters();
    // Texels x0..x1, y0..y1 of texture space (bottom-left origin, ends exclusive) changed.
    void NoteRegionChanged(int x0, int y0, int x1, int y1) const;
    bool Stale() const;
    void Forget();

    int width_ = 0, height_ = 0;
    uint32_t id_ = 0;
    uint32_t generation_ = 0;
    bool paramsDirty_ = true;

private:
    void NoteStorage();
    size_t storedBytes_ = 0; // counted in LiveBytes

private:
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    uint64_t uniqueId_;
};

// A texture made from an Image, uploaded lazily on first use. Keeps the Image on the CPU side too; a
// picture shared with a cache is not copied until the texture's pixels change. A texture given a way to
// draw its picture again keeps it only until uploaded (the GPU holds the pixels): reading it back draws
// it again.
class Texture2D : public Texture {
public:
    using Redraw = std::function<std::shared_ptr<const Image>()>;
    // A picture painted off the main thread, with its pixels already in GPU order (`gpu`, may be empty).
    // A texture that can draw its picture again may be handed the GPU pixels alone: it uploads them and
    // draws the picture again only if it is read.
    struct Painted {
        std::shared_ptr<const Image> image;
        std::vector<uint8_t> gpu;
    };
    using PaintJob = std::shared_ptr<BackgroundJobOf<Painted>>;
    Texture2D(int w, int h, uint32_t rgba = 0);
    explicit Texture2D(Image image);
    explicit Texture2D(std::shared_ptr<const Image> image);
    static std::shared_ptr<Texture2D> FromImage(Image image, std::string name = {});
    static std::shared_ptr<Texture2D> FromShared(std::shared_ptr<const Image> image, std::string name = {});
    // A w x h texture whose picture `job` is painting: it is waited for (or painted here) only when
    // first uploaded or read.
    static std::shared_ptr<Texture2D> FromPainting(int w, int h, PaintJob job, std::string name = {});
    // An Image's pixels as the GPU takes them: rows bottom to top, colour premultiplied.
    static std::vector<uint8_t> GpuPixels(const Image& image);
    // Whether the picture is still being painted.
    bool painting() const;

    const Image& image() const { return Picture(); }
    // After each whole upload of an unedited picture, lets it go; `redraw` makes the same picture again.
    void DropPictureAfterUpload(Redraw redraw);
    // Whether the picture is on the CPU side now (false once dropped, until asked for).
    bool holdsPicture() const { return image_ != nullptr || painting_ != nullptr || !gpuPixels_.empty(); }
    // Replaces the whole picture (the size may change).
    void SetImage(Image image);
    // Replaces the part starting at (x, y) in Image coordinates (top-left origin); clipped to the texture.
    void UpdateRegion(int x, int y, const Image& part);
    // Draws from `image` from now on, shared rather than copied (the size may change).
    void SetShared(std::shared_ptr<const Image> image);
    // The shared picture's owner wrote into it in x0..x1, y0..y1 (Image coordinates, x1 and y1 past the
    // end): that part is uploaded again, with nothing copied here.
    void SharedRegionChanged(int x0, int y0, int x1, int y1);
    // Texture-space read of the CPU copy: (0, 0) is the bottom-left pixel.
    uint32_t GetPixel(int x, int y) const;
    bool opaque() const override;
    bool OpaqueIn(float u0, float v0, float u1, float v1) const override;

protected:
    void Upload() override;
    void UploadChanges() override;

private:
    // The picture, writable; a copy first while a cache shares it.
    Image& Own();
    const Image& Picture() const;
    // Takes what the painter made (waiting for it): the picture, its GPU pixels, or both.
    void TakePainting() const;
    void MarkDirty(int x0, int y0, int x1, int y1);

    mutable std::shared_ptr<const Image> image_; // null while dropped after an upload, or still painted
    mutable PaintJob painting_;                  // set until its picture is taken
    mutable std::vector<uint8_t> gpuPixels_;     // the painted picture in GPU order, until uploaded
    Redraw redraw_;
    bool owned_ = true; // image_ was made here (not const), and nobody else holds it
    bool dirtyAll_ = true;
    int dirtyX0_ = 0, dirtyY0_ = 0, dirtyX1_ = 0, dirtyY1_ = 0; // image coordinates, x1/y1 exclusive
    // Image rows y0..y1 changed: the change is noted for the frame, and its tiles' opacity found again.
    void RegionChanged(int x0, int y0, int x1, int y1);
    // Whether all alpha is 255: -1 not looked at yet (found on first ask), else 0 or 1.
    mutable int8_t opaque_ = -1;
    // Of a picture that is not opaque throughout: per tile of kOpaqueTile x kOpaqueTile texels (texture
    // space rows), whether all its alpha is 255; found with opaque_, empty while not known.
    static constexpr int kOpaqueTile = 16;
    mutable std::vector<uint8_t> opaqueTiles_;
    // Whether every texel of texture columns x0..x1 and rows y0..y1 (from the bottom) is opaque, read
    // from the picture or, painted in the background, from its GPU pixels; one of them must be here.
    bool AllOpaqueRows(int x0, int y0, int x1, int y1) const;
    void FindOpaqueTiles(int x0, int y0, int x1, int y1) const; // texture-space texels, ends exclusive
};

} // namespace engine
