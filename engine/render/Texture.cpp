/*
 * Keeps pictures in CPU memory and mirrors them lazily into GL textures. Edits only change the CPU
 * copy and mark a dirty box or the whole picture; the next Bind then creates, refills or patches
 * the GL texture, so binding needs a current GL context. A texture whose device generation has
 * passed counts as stale and is built again from its picture. Changes are also reported to shared
 * state, either as a bump of one global counter or as a box in a global list. Image rows run top
 * down with straight alpha, GPU rows bottom up and premultiplied, so y is flipped wherever the two
 * meet.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "engine/core/BackgroundJob.h"
#include "engine/core/Log.h"
#include "engine/render/FramebufferReader.h"
#include "engine/render/GL.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {
// Ids start at 1, so the 0 a default RegionChange holds matches no texture.
std::atomic<uint64_t> g_nextTextureId{1};
std::atomic<uint64_t> g_contentVersion{0};
std::atomic<size_t> g_liveBytes{0};
// Textures holding GPU storage, for the memory report.
std::mutex g_liveMutex;
// Keyed by address, so an entry must go before its object does; the destructor sees to that
// through Forget and NoteStorage.
std::unordered_map<const Texture*, size_t> g_live;

// Rows of `src` (top to bottom) from (x0, y0), w x h, into GL order (bottom row first), premultiplied.
std::vector<uint8_t> ToGpu(const Image& src, int x0, int y0, int w, int h) {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        // The lowest source row comes out first: y0 = 2 and h = 3 read rows 4, 3, 2.
        const uint8_t* s = src.At(x0, y0 + h - 1 - row);
        uint8_t* d = &out[static_cast<size_t>(row) * w * 4];
        for (int x = 0; x < w; ++x, s += 4, d += 4) {
            uint8_t a = s[3];
            // Adding 127 rounds to nearest: colour 201 at alpha 128 gives 25855 / 255 = 101, where
            // plain division would give 100.
            d[0] = static_cast<uint8_t>((s[0] * a + 127) / 255);
            d[1] = static_cast<uint8_t>((s[1] * a + 127) / 255);
            d[2] = static_cast<uint8_t>((s[2] * a + 127) / 255);
            d[3] = a;
        }
    }
    return out;
}
} // namespace

uint64_t Texture::contentVersion() { return g_contentVersion.load(std::memory_order_relaxed); }
void Texture::NoteContentChanged() { g_contentVersion.fetch_add(1, std::memory_order_relaxed); }

namespace {
// Guards g_regions. g_hasRegions is written under it too, but read without it, so asking whether
// anything changed costs no lock.
std::mutex g_regionMutex;
std::vector<Texture::RegionChange> g_regions;
std::atomic<bool> g_hasRegions{false};
// Textures changed in parts between two frames before the changes count as changes anywhere.
constexpr size_t kMaxRegionTextures = 32;
} // namespace

// Turns a texel box into a widened 0..1 box: in a texture 64 wide, columns 16..32 become 15/64 to
// 33/64. An empty box or texture reports nothing.
void Texture::NoteRegionChanged(int x0, int y0, int x1, int y1) const {
    if (width_ <= 0 || height_ <= 0 || x0 >= x1 || y0 >= y1) return;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // A texel more on each side: filtering reads the neighbours of what it samples.
    RegionChange c{uniqueId_, std::max(0.f, static_cast<float>(x0 - 1) / w), std::max(0.f, static_cast<float>(y0 - 1) / h),
                   std::min(1.f, static_cast<float>(x1 + 1) / w), std::min(1.f, static_cast<float>(y1 + 1) / h)};
    std::lock_guard<std::mutex> lock(g_regionMutex);
    // A second change to a texture grows its box to the union, which may take in untouched texels
    // but never misses a changed one.
    for (RegionChange& r : g_regions)
        if (r.texture == c.texture) {
            r.u0 = std::min(r.u0, c.u0), r.v0 = std::min(r.v0, c.v0), r.u1 = std::max(r.u1, c.u1), r.v1 = std::max(r.v1, c.v1);
            return;
        }
    // A 33rd texture empties the list and bumps the global count, which covers the dropped boxes
    // and this one alike. NoteContentChanged touches only an atomic, so calling it under the lock
    // cannot deadlock.
    if (g_regions.size() >= kMaxRegionTextures) {
        g_regions.clear();
        g_hasRegions = false;
        NoteContentChanged();
        return;
    }
    g_regions.push_back(c);
    g_hasRegions = true;
}

std::vector<Texture::RegionChange> Texture::RegionChanges() {
    std::lock_guard<std::mutex> lock(g_regionMutex);
    return g_regions;
}

bool Texture::HasRegionChanges() { return g_hasRegions.load(std::memory_order_relaxed); }

void Texture::ClearRegionChanges() {
    std::lock_guard<std::mutex> lock(g_regionMutex);
    g_regions.clear();
    g_hasRegions = false;
}

// The base class knows nothing about parts, so a box is opaque only when the whole texture is.
bool Texture::OpaqueIn(float, float, float, float) const { return opaque(); }
size_t Texture::LiveBytes() { return g_liveBytes.load(std::memory_order_relaxed); }

std::vector<Texture::Live> Texture::Largest(size_t count) {
    std::vector<Live> all;
    {
        std::lock_guard<std::mutex> lock(g_liveMutex);
        // A listed texture must take this lock to leave the map while being destroyed, so the
        // pointers stay valid during the copy.
        for (const auto& [t, bytes] : g_live) all.push_back({t->name, t->width_, t->height_, bytes});
    }
    std::sort(all.begin(), all.end(), [](const Live& a, const Live& b) { return a.bytes > b.bytes; });
    if (all.size() > count) all.resize(count);
    return all;
}

void Texture::NoteStorage() {
    // 256 x 256 counts as 262144 bytes, or 65536 with one channel. During destruction id_ is
    // already 0, so the virtual singleChannel() is not reached.
    size_t bytes = id_ ? static_cast<size_t>(width_) * static_cast<size_t>(height_) * (singleChannel() ? 1 : 4) : 0;
    if (bytes == storedBytes_) return;
    g_liveBytes.fetch_add(bytes, std::memory_order_relaxed);
    g_liveBytes.fetch_sub(storedBytes_, std::memory_order_relaxed);
    storedBytes_ = bytes;
    std::lock_guard<std::mutex> lock(g_liveMutex);
    if (bytes) g_live[this] = bytes;
    else g_live.erase(this);
}

// Makes no GL call, so a texture can be constructed before there is a context.
Texture::Texture(int w, int h) : width_(std::max(w, 0)), height_(std::max(h, 0)), uniqueId_(g_nextTextureId++) {}

Texture::~Texture() { Forget(); }

void Texture::Forget() {
    // The name is deleted only under the generation that created it; after a device change the
    // same number may belong to another texture.
    if (id_ && GraphicsDevice::Instance() && generation_ == GraphicsDevice::generation()) {
        GLuint id = id_;
        glDeleteTextures(1, &id);
    }
    // A zero id makes the texture stale, so the next Bind creates it afresh, and lets NoteStorage
    // drop its bytes from the totals.
    id_ = 0;
    NoteStorage();
}

bool Texture::Stale() const { return id_ == 0 || generation_ != GraphicsDevice::generation(); }

void Texture::SetFilterMode(FilterMode f) {
    // GL is not called here: the new mode waits for the next Bind, while the count goes up at once
    // because the same geometry will now sample differently.
    if (f != filter_) paramsDirty_ = true, NoteContentChanged();
    filter_ = f;
}

void Texture::SetWrapMode(TextureWrapMode w) {
    if (w != wrap_) paramsDirty_ = true, NoteContentChanged();
    wrap_ = w;
}

// Works on whatever texture is bound to the active unit, so it must follow glBindTexture.
void Texture::ApplyParameters() {
    GLint filter = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint wrap = wrap_ == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (singleChannel()) {
        // One channel reads as premultiplied white with that coverage.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_RED);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    }
    paramsDirty_ = false;
}

// Leaves the texture bound on `unit` and that unit active. The steps after glBindTexture act on
// the bound texture, so the order matters.
void Texture::Bind(int unit) {
    glActiveTexture(GL_TEXTURE0 + unit);
    if (Stale()) {
        GLuint id = 0;
        glGenTextures(1, &id);
        id_ = id;
        generation_ = GraphicsDevice::generation();
        glBindTexture(GL_TEXTURE_2D, id_);
        Upload();
        // Needed whatever paramsDirty_ says: a new GL name starts with a mipmapping filter, under
        // which a texture of one level is incomplete.
        ApplyParameters();
        NoteStorage();
        return;
    }
    glBindTexture(GL_TEXTURE_2D, id_);
    UploadChanges();
    if (paramsDirty_) ApplyParameters();
    NoteStorage();
}

uint32_t Texture::NativeHandle() {
    if (!GraphicsDevice::Ensure()) return 0;
    GLint previous = 0;
    // The binding belongs to a unit, so unit 0 is selected before its texture is saved. That
    // texture is put back afterwards, but unit 0 stays active.
    glActiveTexture(GL_TEXTURE0);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    Bind(0);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    return id_;
}

bool Texture::ReadPixels(Image& out) {
    // Pending edits are uploaded by this call, so the read sees them. It gives 0 when there is no
    // device.
    GLuint tex = NativeHandle();
    if (!tex) return false;
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE &&
              ReadFramebuffer(fbo, width_, height_, singleChannel(), out);
    glDeleteFramebuffers(1, &fbo);
    // The screen framebuffer is bound afterwards, not the one that was bound on entry; a caller
    // drawing elsewhere must bind its target again.
    if (auto* d = GraphicsDevice::Instance()) glBindFramebuffer(GL_FRAMEBUFFER, d->screenFramebuffer());
    return ok;
}

Texture2D::Texture2D(int w, int h, uint32_t rgba)
    : Texture(w, h), image_(std::make_shared<Image>(std::max(w, 0), std::max(h, 0), rgba)) {}

// The base is initialised before image_, so the size is read before the image is moved away.
Texture2D::Texture2D(Image image) : Texture(image.width, image.height), image_(std::make_shared<Image>(std::move(image))) {}

// owned_ = false makes the first edit copy the picture instead of writing into the one others
// hold.
Texture2D::Texture2D(std::shared_ptr<const Image> image)
    : Texture(image ? image->width : 0, image ? image->height : 0),
      image_(image ? std::move(image) : std::make_shared<const Image>()), owned_(false) {}

std::shared_ptr<Texture2D> Texture2D::FromImage(Image image, std::string name) {
    auto t = std::make_shared<Texture2D>(std::move(image));
    t->name = std::move(name);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::FromShared(std::shared_ptr<const Image> image, std::string name) {
    auto t = std::make_shared<Texture2D>(std::move(image));
    t->name = std::move(name);
    return t;
}

std::shared_ptr<Texture2D> Texture2D::FromPainting(int w, int h, PaintJob job, std::string name) {
    auto t = std::make_shared<Texture2D>(std::shared_ptr<const Image>());
    t->width_ = std::max(w, 0);
    t->height_ = std::max(h, 0);
    // The constructor put an empty picture here for the null; it must go, or TakePainting would
    // return early and never ask the job.
    t->image_.reset();
    t->painting_ = std::move(job);
    t->name = std::move(name);
    return t;
}

std::vector<uint8_t> Texture2D::GpuPixels(const Image& image) { return ToGpu(image, 0, 0, image.width, image.height); }

bool Texture2D::painting() const { return painting_ && !painting_->Done(); }

// Const because plain reads may trigger it; Get() blocks until the job is done. A picture is
// judged by its size. GPU pixels alone are accepted only when redraw_ is set and their length
// fits, for example 8192 bytes for 64 x 32, so the redraw must be given before the painting is
// taken.
void Texture2D::TakePainting() const {
    if (image_ || !painting_) return;
    Painted& painted = painting_->Get();
    const size_t gpuBytes = static_cast<size_t>(width_) * height_ * 4;
    bool sized = painted.image ? painted.image->width == width_ && painted.image->height == height_
                               : redraw_ && painted.gpu.size() == gpuBytes;
    if (sized) {
        image_ = std::move(painted.image);
        if (painted.gpu.size() == gpuBytes) gpuPixels_ = std::move(painted.gpu);
    } else {
        Log::Warning("Texture \"" + name + "\" was painted at another size than promised; it reads as clear");
        image_ = std::make_shared<const Image>(width_, height_);
        gpuPixels_ = {};
    }
    // `painted` refers into the job, so the job is released only after its contents have been
    // moved out.
    painting_.reset();
}

// Looks for the picture in order: the one held, the painter's, one drawn again, and last a clear
// one, so image_ is set on return. The reference lasts only until the picture is replaced or
// dropped by an upload.
const Image& Texture2D::Picture() const {
    TakePainting();
    if (!image_) {
        auto again = redraw_ ? redraw_() : nullptr;
        if (!again || again->width != width_ || again->height != height_) {
            Log::Warning("Texture \"" + name + "\" could not draw its picture again; it reads as clear");
            again = std::make_shared<const Image>(width_, height_);
        }
        image_ = std::move(again);
    }
    return *image_;
}

void Texture2D::DropPictureAfterUpload(Redraw redraw) { redraw_ = std::move(redraw); }

// Copy on write: the first edit copies the shared picture, later ones reuse that copy. Once owned_
// is true, Upload no longer drops the picture, since redraw_ could not reproduce the edits.
Image& Texture2D::Own() {
    if (!owned_) {
        image_ = std::make_shared<Image>(Picture());
        owned_ = true;
    }
    // What is written now makes the painted pixels out of date.
    gpuPixels_ = {};
    // Made here as a non-const Image and never handed out as shared.
    return const_cast<Image&>(*image_);
}

namespace {
bool AllOpaque(const Image& image, int x0, int y0, int x1, int y1) {
    for (int y = y0; y < y1; ++y) {
        const uint8_t* p = image.At(x0, y);
        for (int x = x0; x < x1; ++x, p += 4)
            if (p[3] != 255) return false;
    }
    return true;
}
} // namespace

// The answer is cached and outlives the picture. While a painting is unfinished this returns false
// without waiting and leaves opaque_ at -1, so a later call looks again.
bool Texture2D::opaque() const {
    // Found while the picture is here (at the latest when it is uploaded); a dropped one is not drawn
    // again only to answer.
    if (opaque_ < 0 && !image_ && painting_ && painting_->Done()) TakePainting();
    // Painted in the background, it may have come as GPU pixels alone.
    const bool gpuOnly = !image_ && gpuPixels_.size() == static_cast<size_t>(width_) * height_ * 4;
    if (opaque_ < 0 && (image_ || gpuOnly)) {
        // The size test matters because scanning an empty box finds no transparent texel and would
        // answer true.
        opaque_ = width_ > 0 && height_ > 0 && AllOpaqueRows(0, 0, width_, height_);
        opaqueTiles_.clear();
        if (opaque_ == 0) FindOpaqueTiles(0, 0, width_, height_);
    }
    return opaque_ == 1;
}

// In a texture 100 high, rows 0..16 from the bottom are Image rows 84..100.
bool Texture2D::AllOpaqueRows(int x0, int y0, int x1, int y1) const {
    // Texture rows y0..y1 from the bottom: Image rows counted from the top, or GPU rows as they are.
    if (image_) return AllOpaque(*image_, x0, height_ - y1, x1, height_ - y0);
    for (int y = y0; y < y1; ++y) {
        const uint8_t* p = &gpuPixels_[(static_cast<size_t>(y) * width_ + x0) * 4];
        for (int x = x0; x < x1; ++x, p += 4)
            if (p[3] != 255) return false;
    }
    return true;
}

void Texture2D::FindOpaqueTiles(int x0, int y0, int x1, int y1) const {
    const bool pixels = image_ || gpuPixels_.size() == static_cast<size_t>(width_) * height_ * 4;
    if (!pixels || width_ <= 0 || height_ <= 0) {
        opaqueTiles_.clear();
        return;
    }
    // Rounded up so a partial tile counts: a width of 40 gives 55 / 16 = 3 tiles, the last 8
    // texels wide.
    const int tw = (width_ + kOpaqueTile - 1) / kOpaqueTile, th = (height_ + kOpaqueTile - 1) / kOpaqueTile;
    // A table of another size holds nothing to keep, so the box is widened to the whole texture.
    if (opaqueTiles_.size() != static_cast<size_t>(tw) * th) {
        opaqueTiles_.assign(static_cast<size_t>(tw) * th, 0);
        x0 = y0 = 0, x1 = width_, y1 = height_;
    }
    // Visits the tiles the box touches: columns 20..33 reach tiles 1 and 2. Each is scanned whole,
    // since its unchanged texels count too.
    for (int ty = std::max(0, y0) / kOpaqueTile; ty < th && ty * kOpaqueTile < y1; ++ty)
        for (int tx = std::max(0, x0) / kOpaqueTile; tx < tw && tx * kOpaqueTile < x1; ++tx) {
            const int rx0 = tx * kOpaqueTile, rx1 = std::min(width_, rx0 + kOpaqueTile);
            const int ry0 = ty * kOpaqueTile, ry1 = std::min(height_, ry0 + kOpaqueTile);
            opaqueTiles_[static_cast<size_t>(ty) * tw + tx] = AllOpaqueRows(rx0, ry0, rx1, ry1);
        }
}

bool Texture2D::OpaqueIn(float u0, float v0, float u1, float v1) const {
    // Called first also because it fills opaqueTiles_ when nothing has been looked at yet.
    if (opaque()) return true;
    if (opaqueTiles_.empty() || width_ <= 0 || height_ <= 0) return false;
    // A wrapping texture repeats out there; a clamped one reads its edge.
    if (wrapMode() == TextureWrapMode::Repeat && (u0 < 0 || v0 < 0 || u1 > 1 || v1 > 1)) return false;
    const float w = static_cast<float>(width_), h = static_cast<float>(height_);
    // Filtering reads the texels on both sides of a sample's place; one more for rounding.
    const int x0 = std::clamp(static_cast<int>(std::floor(u0 * w - 0.5f)) - 1, 0, width_ - 1);
    // With a width of 64, u 0.25..0.5 gives texels 14 to 33, hence tiles 0 to 2. Clamping maps
    // places outside the texture to the edge texels that clamped sampling reads.
    const int x1 = std::clamp(static_cast<int>(std::floor(u1 * w - 0.5f)) + 2, 0, width_ - 1);
    const int y0 = std::clamp(static_cast<int>(std::floor(v0 * h - 0.5f)) - 1, 0, height_ - 1);
    const int y1 = std::clamp(static_cast<int>(std::floor(v1 * h - 0.5f)) + 2, 0, height_ - 1);
    const int tw = (width_ + kOpaqueTile - 1) / kOpaqueTile;
    for (int ty = y0 / kOpaqueTile; ty <= y1 / kOpaqueTile; ++ty)
        for (int tx = x0 / kOpaqueTile; tx <= x1 / kOpaqueTile; ++tx)
            if (!opaqueTiles_[static_cast<size_t>(ty) * tw + tx]) return false;
    return true;
}

// Must run after the pixels are written, as it reads the new alpha. While opaque_ is -1 there is
// nothing to correct; the first opaque() call scans everything.
void Texture2D::RegionChanged(int x0, int y0, int x1, int y1) {
    // Image rows y0..y1 are texture rows height - y1 .. height - y0.
    NoteRegionChanged(x0, height_ - y1, x1, height_ - y0);
    if (opaque_ == 1 && (!image_ || !AllOpaque(*image_, x0, y0, x1, y1))) {
        // Only the new part is looked at: an opaque picture stays so while opaque parts come in; one
        // that was not is left taken as not (painting a picture opaque bit by bit keeps it blended),
        // though its tiles say where it is opaque.
        opaque_ = 0;
        opaqueTiles_.clear();
        FindOpaqueTiles(0, 0, width_, height_);
    } else if (opaque_ == 0) {
        FindOpaqueTiles(x0, height_ - y1, x1, height_ - y0);
    }
}

void Texture2D::SetImage(Image image) {
    painting_.reset();
    // Upload prefers gpuPixels_ to the picture, so leftovers would be shown in place of the new
    // image.
    gpuPixels_ = {};
    bool resized = image.width != width_ || image.height != height_;
    opaque_ = -1;
    opaqueTiles_.clear();
    image_ = std::make_shared<Image>(std::move(image));
    owned_ = true;
    width_ = image_->width;
    height_ = image_->height;
    dirtyAll_ = true;
    NoteContentChanged();
    // Patching needs storage of the same size, so a resize discards the GL texture. That is a GL
    // call when one exists, so the context must then be current.
    if (resized) Forget();
}

void Texture2D::UpdateRegion(int x, int y, const Image& part) {
    // Clips to the texture: a part 10 wide at x = -4 covers columns 0..6 and is read from its own
    // column 4.
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + part.width, width_), y1 = std::min(y + part.height, height_);
    if (x0 >= x1 || y0 >= y1) return;
    // Taken before any write, so a picture shared with others is never altered.
    Image& image = Own();
    for (int yy = y0; yy < y1; ++yy)
        std::copy_n(part.At(x0 - x, yy - y), static_cast<size_t>(x1 - x0) * 4, image.At(x0, yy));
    RegionChanged(x0, y0, x1, y1);
    MarkDirty(x0, y0, x1, y1);
}

// Keeps one box, so distant edits upload what lies between: 0..8 and 56..64 on both axes become 64
// x 64. Emptiness is tested on x alone, so callers must pass non-empty boxes.
void Texture2D::MarkDirty(int x0, int y0, int x1, int y1) {
    if (dirtyAll_) return;
    if (dirtyX1_ <= dirtyX0_) {
        dirtyX0_ = x0, dirtyY0_ = y0, dirtyX1_ = x1, dirtyY1_ = y1;
    } else {
        dirtyX0_ = std::min(dirtyX0_, x0), dirtyY0_ = std::min(dirtyY0_, y0);
        dirtyX1_ = std::max(dirtyX1_, x1), dirtyY1_ = std::max(dirtyY1_, y1);
    }
}

void Texture2D::SetShared(std::shared_ptr<const Image> image) {
    painting_.reset();
    gpuPixels_ = {};
    if (!image) image = std::make_shared<const Image>();
    bool resized = image->width != width_ || image->height != height_;
    opaque_ = -1;
    opaqueTiles_.clear();
    image_ = std::move(image);
    owned_ = false;
    width_ = image_->width;
    height_ = image_->height;
    dirtyAll_ = true;
    NoteContentChanged();
    if (resized) Forget();
}

// Call it after writing, since the alpha is read from the shared picture here and the pixels at
// the next Bind.
void Texture2D::SharedRegionChanged(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    if (x0 >= x1 || y0 >= y1) return;
    gpuPixels_ = {};
    RegionChanged(x0, y0, x1, y1);
    MarkDirty(x0, y0, x1, y1);
}

// Outside the texture it returns 0. Inside, it may wait for a painter or draw a dropped picture
// again, so a read can be slow.
uint32_t Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return Picture().Pixel(x, height_ - 1 - y);
}

void Texture2D::Upload() {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (width_ == 0 || height_ == 0) {
        // An empty texture still gets one clear texel, so that it is complete and samples as
        // transparent.
        const uint8_t clear[4] = {0, 0, 0, 0};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
    } else {
        // A picture painted off the main thread came with its GPU pixels (perhaps without the picture).
        TakePainting();
        // Asked before the GPU pixels are moved away: when they came without a picture, they are
        // the only place to read alpha from.
        opaque();
        std::vector<uint8_t> data = gpuPixels_.empty() ? ToGpu(Picture(), 0, 0, width_, height_) : std::move(gpuPixels_);
        gpuPixels_ = {};
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
        // Asked again for a picture that Picture() drew during this upload, before it may be
        // dropped; a known answer is just returned.
        opaque();
        // The GPU has the pixels; a picture that can be drawn again need not stay here too.
        if (redraw_ && !owned_) image_.reset();
    }
    dirtyAll_ = false;
    dirtyX0_ = dirtyX1_ = dirtyY0_ = dirtyY1_ = 0;
}

void Texture2D::UploadChanges() {
    if (dirtyAll_) {
        Upload();
        return;
    }
    if (dirtyX1_ <= dirtyX0_) return;
    int w = dirtyX1_ - dirtyX0_, h = dirtyY1_ - dirtyY0_;
    auto data = ToGpu(Picture(), dirtyX0_, dirtyY0_, w, h);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The box is in Image rows, so its bottom edge gives the GL offset: rows 10..20 of 100 go to y
    // = 80.
    glTexSubImage2D(GL_TEXTURE_2D, 0, dirtyX0_, height_ - dirtyY1_, w, h, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    dirtyX0_ = dirtyX1_ = dirtyY0_ = dirtyY1_ = 0;
}

} // namespace engine
