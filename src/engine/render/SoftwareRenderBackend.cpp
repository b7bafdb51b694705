#include "engine/render/SoftwareRenderBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "engine/core/WorkerPool.h"
#include "engine/render/PixelSpans.h"

namespace engine {

namespace {
using Texture = SoftwareRenderBackend::Texture;
using Clip = SoftwareRenderBackend::Clip;
using pixels::PickSpan;
using pixels::SpanFn;
#if defined(__SSE2__)
using pixels::PickSmooth;
using pixels::SmoothFn;
#endif

// The picture is filled in bands whose height is a multiple of this many rows, each band on its own
// (possibly on several threads).
constexpr int kBandRows = 16;
// Bands per thread: enough that the last bands handed out are small, so no thread is left with a
// long one while the others wait.
constexpr int kBandsPerThread = 16;
// What setting up one primitive in one band costs, in pixels' worth of filling, for the estimate that
// orders the bands.
constexpr float kPrimitiveCost = 24.0f;
// The most two vertex colours of a triangle may differ in any channel for it to be drawn in one colour.
constexpr int kCloseColours = 6;
// The most texels a quad may read for the fill to check whether they are all opaque.
constexpr int kMostCoverTexels = 1 << 16;
// The most texels a quad may read for the fill to check whether they are all one, and how many pixels
// it must cover for each texel checked: the check pays only where it spares a large fill.
constexpr int kMostFlatTexels = 1 << 18;
constexpr int kFlatPixelsPerTexel = 4;

// True if every texel of columns u0 .. u1 - 1 and rows v0 .. v1 - 1 is fully opaque.
bool Opaque(const Texture& texture, int u0, int u1, int v0, int v1) {
    for (int v = v0; v < v1; ++v) {
        const std::uint32_t* row = texture.pixels + static_cast<std::ptrdiff_t>(v) * texture.width;
        for (int u = u0; u < u1; ++u)
            if ((row[u] >> 24) != 255u) return false;
    }
    return true;
}

// True if every texel of columns u0 .. u1 - 1 and rows v0 .. v1 - 1 is the first one.
bool OneTexel(const Texture& texture, int u0, int u1, int v0, int v1) {
    const std::uint32_t first = texture.pixels[static_cast<std::ptrdiff_t>(v0) * texture.width + u0];
    for (int v = v0; v < v1; ++v) {
        const std::uint32_t* row = texture.pixels + static_cast<std::ptrdiff_t>(v) * texture.width;
        for (int u = u0; u < u1; ++u)
            if (row[u] != first) return false;
    }
    return true;
}

// Narrows [lo, hi) to where f0 + df * x lies in [0, 1); invDf is 1 / df (0 when df is 0).
void Narrow(float f0, float df, float invDf, float& lo, float& hi) {
    if (std::fabs(df) < 1e-12f) {
        if (f0 < 0.0f || f0 >= 1.0f) hi = lo;
        return;
    }
    float a = -f0 * invDf, b = (1.0f - f0) * invDf;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
}
}  // namespace

SoftwareRenderBackend::SoftwareRenderBackend(int width, int height, WorkerPool* workers)
    : width_(width), height_(height), workers_(workers), bandRows_(BandRows(height, workers ? workers->threadCount() : 1)),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u),
      bandHidden_(static_cast<std::size_t>(bandCount()), 0), scratch_(static_cast<std::size_t>(bandCount())),
      bandShown_(static_cast<std::size_t>(bandCount())), bandNext_(static_cast<std::size_t>(bandCount())),
      bandKept_(static_cast<std::size_t>(bandCount()), 0) {}

void SoftwareRenderBackend::KeepUnchangedBands(bool keep) {
    keepBands_ = keep;
    bandsKnown_ = false;
}

int SoftwareRenderBackend::BandRows(int height, int threads) {
    if (threads <= 1) return std::max(kBandRows, (height + kBandRows - 1) / kBandRows * kBandRows);  // one band: no split to pay for
    const int bands = threads * kBandsPerThread;
    const int rows = (std::max(1, height) + bands - 1) / bands;
    return std::max(kBandRows, (rows + kBandRows - 1) / kBandRows * kBandRows);
}

WorkerPool* SoftwareRenderBackend::DefaultWorkers() { return &WorkerPool::Shared(); }

int SoftwareRenderBackend::hiddenPieces() const {
    int hidden = 0;
    for (int n : bandHidden_) hidden += n;
    return hidden;
}

int SoftwareRenderBackend::bandCount() const { return (height_ + bandRows_ - 1) / bandRows_; }

void SoftwareRenderBackend::Clear(Color color) {
    drawCalls_ = 0;
    drawsSinceClear_ = 0;
    const Color32 c = Color32::From(color);
    clearTo_ = 0xFF000000u | (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
    clearPending_ = true;
}

void SoftwareRenderBackend::Draw(const DrawList& list, const TextureAtlas& atlas) {
    // Only the first list after a Clear is drawn from records: a second one lands on top of it, and
    // the picture then holds more than the records say, until a frame is drawn whole again.
    const bool first = drawsSinceClear_++ == 0 && clearPending_;
    recording_ = keepBands_ && first;
    keeping_ = recording_ && bandsKnown_;
    generation_ = atlas.generation();
    Bin(list, atlas);
    ForEachBand([this, &list](int b) { DrawBand(list, b); });
    clearPending_ = false;
    bandsKnown_ = recording_;
    NoteChangedRows(!first);
}

void SoftwareRenderBackend::NoteChangedRows(bool all) {
    keptBands_ = 0;
    changedTop_ = height_;
    changedBottom_ = 0;
    for (int band = 0; band < bandCount(); ++band) {
        if (!all && bandKept_[static_cast<std::size_t>(band)]) {
            ++keptBands_;
            continue;
        }
        changedTop_ = std::min(changedTop_, band * bandRows_);
        changedBottom_ = std::max(changedBottom_, std::min(height_, (band + 1) * bandRows_));
    }
    if (changedBottom_ <= changedTop_) changedTop_ = changedBottom_ = 0;
}

const std::uint32_t* SoftwareRenderBackend::pixels() const {
    if (clearPending_) {  // cleared and nothing drawn since
        std::fill(pixels_.begin(), pixels_.end(), clearTo_);
        clearPending_ = false;
        bandsKnown_ = false;
        changedTop_ = 0;
        changedBottom_ = height_;
    }
    return pixels_.data();
}

template <typename Task>
void SoftwareRenderBackend::ForEachBand(Task&& task) {
    auto inOrder = [this, &task](int i) { task(bandOrder_[static_cast<std::size_t>(i)]); };
    if (workers_) workers_->ForEach(bandCount(), inOrder);
    else for (int i = 0; i < bandCount(); ++i) inOrder(i);
}

void SoftwareRenderBackend::Bin(const DrawList& list, const TextureAtlas& atlas) {
    const std::vector<Vertex>& vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    batches_.clear();
    primitives_.clear();
    flatQuads_ = 0;
    bandCost_.assign(static_cast<std::size_t>(bandCount()), 0.0f);
    // As much room as the list could ever need, so the list growing is the only thing that grows it.
    primitives_.reserve(indices.capacity() / 3);
    batches_.reserve(list.batches().capacity());
    for (std::size_t b = 0; b < list.batches().size(); ++b) {
        const DrawBatch& batch = list.batches()[b];
        Batch& mine = batches_.emplace_back();  // one per batch of the list, so primitives can name theirs
        if (batch.page >= atlas.pageCount()) continue;
        Clip clip{0, 0, width_, height_};
        if (batch.clip >= 0) {
            const ScreenRect& r = list.clips()[static_cast<std::size_t>(batch.clip)];
            clip = {std::max(0, r.x), std::max(0, r.y), std::min(width_, r.x + r.w), std::min(height_, r.y + r.h)};
        }
        mine = {Texture{atlas.pagePixels(batch.page), atlas.pageWidth(batch.page), atlas.pageHeight(batch.page)}, clip, batch.blend,
                atlas.pageVersion(batch.page)};
        ++drawCalls_;
        if (clip.x1 <= clip.x0 || clip.y1 <= clip.y0) continue;
        const int end = batch.firstIndex + batch.indexCount;
        for (int i = batch.firstIndex; i + 2 < end;) {
            const int* k = indices.data() + i;
            // Quads are written as corners 0 1 2 0 2 3.
            const bool quad = i + 5 < end && k[3] == k[0] && k[4] == k[2];
            const int corners[4] = {k[0], k[1], k[2], quad ? k[5] : k[2]};
            float xLo = vertices[static_cast<std::size_t>(corners[0])].x, xHi = xLo;
            float yLo = vertices[static_cast<std::size_t>(corners[0])].y, yHi = yLo;
            for (int corner : corners) {
                const Vertex& v = vertices[static_cast<std::size_t>(corner)];
                xLo = std::min(xLo, v.x), xHi = std::max(xHi, v.x), yLo = std::min(yLo, v.y), yHi = std::max(yHi, v.y);
            }
            // Rows and columns a pixel centre of the shape may fall in, one more on each side.
            if (xHi + 1.0f >= static_cast<float>(clip.x0) && xLo - 1.0f < static_cast<float>(clip.x1) && yHi + 1.0f >= static_cast<float>(clip.y0) &&
                yLo - 1.0f < static_cast<float>(clip.y1)) {
                const float top = std::max(yLo, -2.0f), bottom = std::min(yHi, static_cast<float>(height_) + 2.0f);
                int first = std::max(clip.y0, static_cast<int>(std::floor(top)) - 1) / bandRows_;
                int last = std::min(clip.y1 - 1, static_cast<int>(std::ceil(bottom)) + 1) / bandRows_;
                primitives_.push_back({static_cast<int>(b), i, first, last, quad});
                if (quad) {
                    FindCover(list, mine, batch.blend, primitives_.back());
                    FindFlat(list, mine, primitives_.back());
                }
                const float columns = std::min(xHi, static_cast<float>(clip.x1)) - std::max(xLo, static_cast<float>(clip.x0)) + 1.0f;
                AddCost(first, last, top, bottom, std::max(1.0f, columns) * (quad ? 1.0f : 0.5f));
            }
            i += quad ? 6 : 3;
        }
    }
    SortIntoBands();
    OrderBands();
}

void SoftwareRenderBackend::FindCover(const DrawList& list, const Batch& batch, BlendMode blend, Primitive& p) const {
    // Only an upright quad of one colour at full alpha, blended normally, spanning the picture's width
    // and reading opaque texels alone, hides what lies under it; its rows are worked out as DrawRect
    // works out the rows it fills.
    if (blend != BlendMode::ALPHA || batch.clip.x0 > 0 || batch.clip.x1 < width_ || !batch.texture.pixels) return;
    const int* k = list.indices().data() + p.first;
    const std::vector<Vertex>& vertices = list.vertices();
    const Vertex &p0 = vertices[static_cast<std::size_t>(k[0])], &p1 = vertices[static_cast<std::size_t>(k[1])],
                 &p2 = vertices[static_cast<std::size_t>(k[2])], &p3 = vertices[static_cast<std::size_t>(k[5])];
    if (p0.color.a != 255 || !(p0.color == p1.color && p0.color == p2.color && p0.color == p3.color)) return;
    const bool upright = std::fabs(p1.y - p0.y) < 1e-4f && std::fabs(p3.x - p0.x) < 1e-4f && std::fabs(p2.x - p1.x) < 1e-4f &&
                         std::fabs(p2.y - p3.y) < 1e-4f && std::fabs(p1.x - p0.x) > 1e-6f && std::fabs(p3.y - p0.y) > 1e-6f;
    if (!upright) return;
    if (static_cast<int>(std::ceil(std::min(p0.x, p1.x) - 0.5f)) > 0 || static_cast<int>(std::ceil(std::max(p0.x, p1.x) - 0.5f)) < width_) return;
    const int top = std::max(batch.clip.y0, static_cast<int>(std::ceil(std::min(p0.y, p3.y) - 0.5f)));
    const int bottom = std::min(batch.clip.y1, static_cast<int>(std::ceil(std::max(p0.y, p3.y) - 0.5f)));
    if (bottom <= top) return;
    // Every texel the rows and columns on the picture may read, one more on each side for the blended
    // enlargement, on the texture: texel positions are affine in the pixel centre.
    const Texture& t = batch.texture;
    const float tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
    const float e1x = p1.x - p0.x, e2y = p3.y - p0.y;
    float uLo = 1e30f, uHi = -1e30f, vLo = 1e30f, vHi = -1e30f;
    for (float x : {0.5f, static_cast<float>(width_) - 0.5f})
        for (float y : {static_cast<float>(top) + 0.5f, static_cast<float>(bottom) - 0.5f}) {
            const float s = (x - p0.x) / e1x, r = (y - p0.y) / e2y;
            const float u = (p0.u + s * (p1.u - p0.u) + r * (p3.u - p0.u)) * tw, v = (p0.v + s * (p1.v - p0.v) + r * (p3.v - p0.v)) * th;
            uLo = std::min(uLo, u), uHi = std::max(uHi, u), vLo = std::min(vLo, v), vHi = std::max(vHi, v);
        }
    const int u0 = std::max(0, static_cast<int>(std::floor(uLo)) - 1), u1 = std::min(t.width, static_cast<int>(std::ceil(uHi)) + 1);
    const int v0 = std::max(0, static_cast<int>(std::floor(vLo)) - 1), v1 = std::min(t.height, static_cast<int>(std::ceil(vHi)) + 1);
    if (u1 <= u0 || v1 <= v0 || static_cast<std::int64_t>(u1 - u0) * (v1 - v0) > kMostCoverTexels) return;
    if (!Opaque(t, u0, u1, v0, v1)) return;
    p.coverTop = top;
    p.coverBottom = bottom;
}

void SoftwareRenderBackend::FindFlat(const DrawList& list, const Batch& batch, Primitive& p) {
    // Only a quad that DrawQuad hands to DrawRect: a parallelogram of one colour with sides along x
    // and y. Its rows and columns on the picture are worked out as DrawRect works them out.
    if (!batch.texture.pixels) return;
    const int* k = list.indices().data() + p.first;
    const std::vector<Vertex>& vertices = list.vertices();
    const Vertex &p0 = vertices[static_cast<std::size_t>(k[0])], &p1 = vertices[static_cast<std::size_t>(k[1])],
                 &p2 = vertices[static_cast<std::size_t>(k[2])], &p3 = vertices[static_cast<std::size_t>(k[5])];
    if (p0.color.a == 0 || !(p0.color == p1.color && p0.color == p2.color && p0.color == p3.color)) return;
    const bool parallelogram = std::fabs(p0.x + p2.x - p1.x - p3.x) < 0.01f && std::fabs(p0.y + p2.y - p1.y - p3.y) < 0.01f &&
                               std::fabs(p0.u + p2.u - p1.u - p3.u) < 1e-5f && std::fabs(p0.v + p2.v - p1.v - p3.v) < 1e-5f;
    const float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p3.x - p0.x, e2y = p3.y - p0.y;
    if (!parallelogram || !(std::fabs(e1y) < 1e-4f && std::fabs(e2x) < 1e-4f && std::fabs(e1x) > 1e-6f && std::fabs(e2y) > 1e-6f)) return;
    const Clip& clip = batch.clip;
    const int x0 = std::max(clip.x0, static_cast<int>(std::ceil(std::min(p0.x, p1.x) - 0.5f)));
    const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max(p0.x, p1.x) - 0.5f)));
    const int y0 = std::max(clip.y0, static_cast<int>(std::ceil(std::min(p0.y, p3.y) - 0.5f)));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max(p0.y, p3.y) - 0.5f)));
    if (x1 <= x0 || y1 <= y0) return;
    // Every texel the pixels may read, two more on each side for the blended enlargement and the
    // rounding of texel steps: texel positions are affine in the pixel centre.
    const Texture& t = batch.texture;
    const float tw = static_cast<float>(t.width), th = static_cast<float>(t.height);
    float uLo = 1e30f, uHi = -1e30f, vLo = 1e30f, vHi = -1e30f;
    for (float x : {static_cast<float>(x0) + 0.5f, static_cast<float>(x1) - 0.5f})
        for (float y : {static_cast<float>(y0) + 0.5f, static_cast<float>(y1) - 0.5f}) {
            const float s = (x - p0.x) / e1x, r = (y - p0.y) / e2y;
            const float u = (p0.u + s * (p1.u - p0.u) + r * (p3.u - p0.u)) * tw, v = (p0.v + s * (p1.v - p0.v) + r * (p3.v - p0.v)) * th;
            uLo = std::min(uLo, u), uHi = std::max(uHi, u), vLo = std::min(vLo, v), vHi = std::max(vHi, v);
        }
    const int u0 = std::clamp(static_cast<int>(std::floor(uLo)) - 2, 0, t.width - 1), u1 = std::clamp(static_cast<int>(std::ceil(uHi)) + 2, u0 + 1, t.width);
    const int v0 = std::clamp(static_cast<int>(std::floor(vLo)) - 2, 0, t.height - 1), v1 = std::clamp(static_cast<int>(std::ceil(vHi)) + 2, v0 + 1, t.height);
    const std::int64_t texels = static_cast<std::int64_t>(u1 - u0) * (v1 - v0);
    const std::int64_t pixels = static_cast<std::int64_t>(x1 - x0) * (y1 - y0);
    if (texels > kMostFlatTexels || texels * kFlatPixelsPerTexel > pixels) return;
    // The same texels of the same page at the same version were looked at in a recent frame: a still
    // mask or panel is checked once.
    const FlatCheck key{t.pixels, generation_, batch.version, u0, u1, v0, v1, false, 0};
    auto known = std::find_if(flatChecks_.begin(), flatChecks_.end(), [&](const FlatCheck& c) {
        return c.pixels == key.pixels && c.generation == key.generation && c.version == key.version && c.u0 == u0 && c.u1 == u1 &&
               c.v0 == v0 && c.v1 == v1;
    });
    if (known == flatChecks_.end()) {
        known = flatChecks_.begin() + static_cast<std::ptrdiff_t>(nextFlatCheck_);
        nextFlatCheck_ = (nextFlatCheck_ + 1) % flatChecks_.size();
        *known = key;
        known->flat = OneTexel(t, u0, u1, v0, v1);
        known->texel = t.pixels[static_cast<std::ptrdiff_t>(v0) * t.width + u0];
    }
    if (!known->flat) return;
    p.flat = true;
    p.texel = known->texel;
    ++flatQuads_;
}

void SoftwareRenderBackend::AddCost(int firstBand, int lastBand, float top, float bottom, float columns) {
    for (int band = firstBand; band <= lastBand; ++band) {
        const float rows = std::min(bottom, static_cast<float>((band + 1) * bandRows_)) - std::max(top, static_cast<float>(band * bandRows_));
        bandCost_[static_cast<std::size_t>(band)] += kPrimitiveCost + std::max(0.0f, rows) * columns;
    }
}

void SoftwareRenderBackend::OrderBands() {
    // The costliest bands go first and the cheap ones fill in at the end, so the threads finish close
    // together (a band of stacked sprites handed out last would keep one thread busy alone).
    bandOrder_.resize(bandCost_.size());
    for (std::size_t band = 0; band < bandOrder_.size(); ++band) bandOrder_[band] = static_cast<int>(band);
    std::sort(bandOrder_.begin(), bandOrder_.end(), [this](int a, int b) {
        const float ca = bandCost_[static_cast<std::size_t>(a)], cb = bandCost_[static_cast<std::size_t>(b)];
        return ca != cb ? ca > cb : a < b;
    });
}

void SoftwareRenderBackend::SortIntoBands() {
    // Each band's primitives in list order, so a band visits only what touches it: counts, then
    // where each band's run starts, then the runs.
    const auto bands = static_cast<std::size_t>(bandCount());
    bandStart_.assign(bands + 1, 0);
    for (const Primitive& p : primitives_)
        for (int band = p.firstBand; band <= p.lastBand; ++band) ++bandStart_[static_cast<std::size_t>(band) + 1];
    for (std::size_t band = 0; band < bands; ++band) bandStart_[band + 1] += bandStart_[band];
    const auto entries = static_cast<std::size_t>(bandStart_[bands]);
    // Room to spare, so a frame a little busier than any before does not grow it.
    if (entries > bandItems_.capacity()) bandItems_.reserve(entries + entries / 2 + 4 * bands);
    bandItems_.resize(entries);
    bandFill_.assign(bandStart_.begin(), bandStart_.end() - 1);
    for (std::size_t i = 0; i < primitives_.size(); ++i)
        for (int band = primitives_[i].firstBand; band <= primitives_[i].lastBand; ++band)
            bandItems_[static_cast<std::size_t>(bandFill_[static_cast<std::size_t>(band)]++)] = static_cast<int>(i);
}

void SoftwareRenderBackend::DrawBand(const DrawList& list, int band) {
    const std::vector<Vertex>& vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    const int rowLo = band * bandRows_, rowHi = std::min(height_, rowLo + bandRows_);
    std::vector<std::uint32_t>& scratch = scratch_[static_cast<std::size_t>(band)];
    const auto b = static_cast<std::size_t>(band);
    // The last quad that hides the whole band: nothing before it (the clear included) can show.
    int from = bandStart_[b];
    bool hidden = false;
    for (int item = bandStart_[b + 1] - 1; item >= bandStart_[b] && !hidden; --item) {
        const Primitive& p = primitives_[static_cast<std::size_t>(bandItems_[static_cast<std::size_t>(item)])];
        hidden = p.coverTop <= rowLo && p.coverBottom >= rowHi;
        if (hidden) from = item;
    }
    bandHidden_[b] = from - bandStart_[b];
    bandKept_[b] = 0;
    if (recording_) {  // what the band is drawn from: the clear where it shows, then every piece drawn
        std::vector<std::uint32_t>& record = bandNext_[b];
        record.clear();
        record.push_back(generation_);
        record.push_back(clearPending_ && !hidden ? clearTo_ : 0u);
        record.push_back(clearPending_ && !hidden ? 1u : 0u);
        for (int item = from; item < bandStart_[b + 1]; ++item) {
            const Primitive& p = primitives_[static_cast<std::size_t>(bandItems_[static_cast<std::size_t>(item)])];
            Clip clip = batches_[static_cast<std::size_t>(p.batch)].clip;
            clip.y0 = std::max(clip.y0, rowLo);
            clip.y1 = std::min(clip.y1, rowHi);
            if (clip.y1 > clip.y0) Record(record, list, p, clip);
        }
        const bool same = keeping_ && record == bandShown_[b];
        std::swap(record, bandShown_[b]);
        if (same) {  // its pixels are what this frame would draw
            bandKept_[b] = 1;
            return;
        }
    }
    if (clearPending_ && !hidden)  // the clear is done band by band, just before the band is drawn
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(rowLo) * width_, pixels_.begin() + static_cast<std::ptrdiff_t>(rowHi) * width_,
                  clearTo_);
    for (int item = from; item < bandStart_[b + 1]; ++item) {
        const Primitive& p = primitives_[static_cast<std::size_t>(bandItems_[static_cast<std::size_t>(item)])];
        const Batch& batch = batches_[static_cast<std::size_t>(p.batch)];
        Clip clip = batch.clip;
        clip.y0 = std::max(clip.y0, rowLo);
        clip.y1 = std::min(clip.y1, rowHi);
        if (clip.y1 <= clip.y0) continue;
        const int* k = indices.data() + p.first;
        auto at = [&](int corner) -> const Vertex& { return vertices[static_cast<std::size_t>(corner)]; };
        if (p.quad) {
            const Vertex* q[4] = {&at(k[0]), &at(k[1]), &at(k[2]), &at(k[5])};
            DrawQuad(q, batch.texture, clip, batch.blend, scratch, p.flat ? &p.texel : nullptr);
        } else {
            DrawTriangle(at(k[0]), at(k[1]), at(k[2]), batch.texture, clip, batch.blend);
        }
    }
}

void SoftwareRenderBackend::Record(std::vector<std::uint32_t>& record, const DrawList& list, const Primitive& p, const Clip& clip) const {
    const Batch& batch = batches_[static_cast<std::size_t>(p.batch)];
    const auto address = reinterpret_cast<std::uintptr_t>(batch.texture.pixels);
    const std::uint32_t head[] = {static_cast<std::uint32_t>(address), static_cast<std::uint32_t>(static_cast<std::uint64_t>(address) >> 32),
                                  static_cast<std::uint32_t>(batch.texture.width), static_cast<std::uint32_t>(batch.texture.height),
                                  static_cast<std::uint32_t>(batch.version), static_cast<std::uint32_t>(batch.version >> 32),
                                  static_cast<std::uint32_t>(batch.blend), p.quad ? 4u : 3u, static_cast<std::uint32_t>(clip.x0),
                                  static_cast<std::uint32_t>(clip.y0), static_cast<std::uint32_t>(clip.x1), static_cast<std::uint32_t>(clip.y1)};
    record.insert(record.end(), std::begin(head), std::end(head));
    // The corners as the fill reads them, byte for byte: equal bytes fill equal pixels.
    static_assert(sizeof(Vertex) == 5 * sizeof(std::uint32_t), "a vertex is five words with no padding");
    const int* k = list.indices().data() + p.first;
    for (int corner : {k[0], k[1], k[2], p.quad ? k[5] : -1}) {
        if (corner < 0) continue;
        std::uint32_t words[5];
        std::memcpy(words, &list.vertices()[static_cast<std::size_t>(corner)], sizeof words);
        record.insert(record.end(), std::begin(words), std::end(words));
    }
}

void SoftwareRenderBackend::DrawQuad(const Vertex* q[4], const Texture& texture, const Clip& clip, BlendMode blend,
                                     std::vector<std::uint32_t>& scratch, const std::uint32_t* flat) {
    const Vertex &p0 = *q[0], &p1 = *q[1], &p2 = *q[2], &p3 = *q[3];
    bool parallelogram = std::fabs(p0.x + p2.x - p1.x - p3.x) < 0.01f && std::fabs(p0.y + p2.y - p1.y - p3.y) < 0.01f &&
                         std::fabs(p0.u + p2.u - p1.u - p3.u) < 1e-5f && std::fabs(p0.v + p2.v - p1.v - p3.v) < 1e-5f;
    bool uniform = p0.color == p1.color && p0.color == p2.color && p0.color == p3.color;
    if (!parallelogram && uniform) {  // two triangles of one colour, such as a piece of a ribbon
        FillTriangle(p0, p1, p2, texture, clip, blend);
        FillTriangle(p0, p2, p3, texture, clip, blend);
        return;
    }
    if (!uniform) {
        DrawTriangle(p0, p1, p2, texture, clip, blend);
        DrawTriangle(p0, p2, p3, texture, clip, blend);
        return;
    }
    if (p0.color.a == 0) return;
    // Screen point = p0 + s * e1 + t * e2 with (s, t) in [0, 1)^2.
    float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p3.x - p0.x, e2y = p3.y - p0.y;
    if (std::fabs(e1y) < 1e-4f && std::fabs(e2x) < 1e-4f && std::fabs(e1x) > 1e-6f && std::fabs(e2y) > 1e-6f) {
        DrawRect(q, texture, clip, blend, scratch, flat);
        return;
    }
    float det = e1x * e2y - e2x * e1y;
    if (std::fabs(det) < 1e-6f) return;
    float ySpanLo = std::min({p0.y, p1.y, p2.y, p3.y}), ySpanHi = std::max({p0.y, p1.y, p2.y, p3.y});
    float xSpanLo = std::min({p0.x, p1.x, p2.x, p3.x}), xSpanHi = std::max({p0.x, p1.x, p2.x, p3.x});
    int y0 = std::max(clip.y0, static_cast<int>(std::ceil(ySpanLo - 0.5f)));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(ySpanHi - 0.5f)));
    // s and t along a row: s = sRow + dsdx * qx; texel coordinates follow s and t linearly.
    const float inv = 1.0f / det;
    float dsdx = e2y * inv, dtdx = -e1y * inv;
    float invDs = std::fabs(dsdx) < 1e-12f ? 0.0f : 1.0f / dsdx, invDt = std::fabs(dtdx) < 1e-12f ? 0.0f : 1.0f / dtdx;
    float dsdy = -e2x * inv, dtdy = e1x * inv;
    float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    float u0 = p0.u * tw, v0 = p0.v * th, us = (p1.u - p0.u) * tw, vs = (p1.v - p0.v) * th, ut = (p3.u - p0.u) * tw,
          vt = (p3.v - p0.v) * th;
    SpanFn clamped = PickSpan(p0.color, blend, true), direct = PickSpan(p0.color, blend, false);
    const std::int32_t maxU = (texture.width - 1) << 16, maxV = (texture.height - 1) << 16;
    auto onTexture = [&](std::int32_t u, std::int32_t v) { return u >= 0 && v >= 0 && u <= maxU && v <= maxV; };
    for (int y = y0; y < y1; ++y) {
        float qy = static_cast<float>(y) + 0.5f - p0.y;
        float sRow = dsdy * qy - dsdx * p0.x, tRow = dtdy * qy - dtdx * p0.x;
        float lo = xSpanLo - 1.0f, hi = xSpanHi + 1.0f;
        Narrow(sRow, dsdx, invDs, lo, hi);
        Narrow(tRow, dtdx, invDt, lo, hi);
        int x0 = std::max(clip.x0, static_cast<int>(std::ceil(lo - 0.5f)));
        int x1 = std::min(clip.x1, static_cast<int>(std::ceil(hi - 0.5f)));
        if (x1 <= x0) continue;
        float qx = static_cast<float>(x0) + 0.5f;
        float s = sRow + dsdx * qx, t = tRow + dtdx * qx;
        float u = u0 + us * s + ut * t, v = v0 + vs * s + vt * t;
        float du = us * dsdx + ut * dtdx, dv = vs * dsdx + vt * dtdx;
        auto fu = static_cast<std::int32_t>(u * 65536.0f), fv = static_cast<std::int32_t>(v * 65536.0f);
        auto fdu = static_cast<std::int32_t>(du * 65536.0f), fdv = static_cast<std::int32_t>(dv * 65536.0f);
        int n = x1 - x0;
        // A step within half a texel of one texel over the row is a sprite at its own size.
        if (fdv == 0 && std::abs(fdu - 65536) * static_cast<std::int64_t>(n) < 32768) fdu = 65536;
        // Positions are linear along the row: both ends on the texture means every one is.
        bool inside = onTexture(fu, fv) && onTexture(fu + fdu * (n - 1), fv + fdv * (n - 1));
        (inside ? direct : clamped)(pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x0, width_, 1, n, texture, fu, fv, fdu,
                                    fdv, 0, 0, p0.color);
    }
}

void SoftwareRenderBackend::DrawRect(const Vertex* q[4], const Texture& texture, const Clip& clip, BlendMode blend,
                                     std::vector<std::uint32_t>& scratch, const std::uint32_t* flat) {
    // An upright quad: s runs along x, t along y, so every row covers the same columns. Texel
    // positions are worked out from the quad's own first row, so a band clipping it samples exactly
    // what the whole quad drawn at once would.
    const Vertex &p0 = *q[0], &p1 = *q[1], &p3 = *q[3];
    float e1x = p1.x - p0.x, e2y = p3.y - p0.y;
    int x0 = std::max(clip.x0, static_cast<int>(std::ceil(std::min(p0.x, p1.x) - 0.5f)));
    int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max(p0.x, p1.x) - 0.5f)));
    const int top = static_cast<int>(std::ceil(std::min(p0.y, p3.y) - 0.5f));
    int y0 = std::max(clip.y0, top);
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max(p0.y, p3.y) - 0.5f)));
    if (x1 <= x0 || y1 <= y0) return;
    float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    float us = (p1.u - p0.u) * tw / e1x, vs = (p1.v - p0.v) * th / e1x;  // per pixel along x
    float ut = (p3.u - p0.u) * tw / e2y, vt = (p3.v - p0.v) * th / e2y;  // per pixel along y
    float sx = static_cast<float>(x0) + 0.5f - p0.x;
    auto fdu = static_cast<std::int32_t>(us * 65536.0f), fdv = static_cast<std::int32_t>(vs * 65536.0f);
    const int n = x1 - x0;
    if (fdv == 0 && std::abs(fdu - 65536) * static_cast<std::int64_t>(n) < 32768) fdu = 65536;
    // Where the quad's first row starts on the texture.
    const float uTop = p0.u * tw + us * sx + ut * (static_cast<float>(top) + 0.5f - p0.y);
    const float vTop = p0.v * th + vs * sx + vt * (static_cast<float>(top) + 0.5f - p0.y);
    if (fdv == 0 && std::fabs((p1.u - p0.u) * tw) <= 1.0f) {  // every row reads one texel: a row is one colour
        FillRows(texture, x0, x1, y0, y1, uTop + us * 0.5f * static_cast<float>(n), vTop - vt * static_cast<float>(top), vt, p0.color,
                 blend);
        return;
    }
#if defined(__SSE2__)
    const bool enlarged = fdv == 0 && fdu > 0 && fdu <= 32768 && texture.width >= 4;
#else
    (void)scratch;  // only the smoothing of an enlarged quad, which needs SSE2, takes it
#endif
    if (flat) {  // every texel it reads is one: the same pixels as the paths below, in one colour
#if defined(__SSE2__)
        const std::uint32_t premultiplied = pixels::Premultiply(*flat);
#endif
        for (int y = y0; y < y1; ++y) {
            std::uint32_t* dst = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x0;
#if defined(__SSE2__)
            if (enlarged) {
                pixels::FillSmoothRow(blend, dst, n, premultiplied, p0.color);
                continue;
            }
#endif
            pixels::FillRow(blend, dst, n, *flat, p0.color);
        }
        return;
    }
#if defined(__SSE2__)
    if (enlarged) {  // enlarged at least twice: smooth
        SmoothFn smooth = PickSmooth(p0.color, blend);
        for (int y = y0; y < y1; ++y) {
            float k = static_cast<float>(y - top);
            smooth(pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x0, n, texture,
                   static_cast<std::int32_t>((uTop + ut * k) * 65536.0f), static_cast<std::int32_t>((vTop + vt * k) * 65536.0f), fdu,
                   p0.color, scratch);
        }
        return;
    }
#endif
    const auto duRow = static_cast<std::int32_t>(ut * 65536.0f), dvRow = static_cast<std::int32_t>(vt * 65536.0f);
    const std::int64_t skip = y0 - top, rows = y1 - y0;
    const std::int64_t uFirst = static_cast<std::int64_t>(uTop * 65536.0f) + skip * duRow;
    const std::int64_t vFirst = static_cast<std::int64_t>(vTop * 65536.0f) + skip * dvRow;
    const std::int64_t maxU = static_cast<std::int64_t>(texture.width - 1) << 16, maxV = static_cast<std::int64_t>(texture.height - 1) << 16;
    // Positions are linear along rows and columns: all four corners on the texture means every one is.
    auto onTexture = [&](std::int64_t u, std::int64_t v) {
        return u >= 0 && v >= 0 && u <= maxU && v <= maxV && u + fdu * (n - 1) >= 0 && u + fdu * (n - 1) <= maxU && v + fdv * (n - 1) >= 0 &&
               v + fdv * (n - 1) <= maxV;
    };
    const bool inside = onTexture(uFirst, vFirst) && onTexture(uFirst + (rows - 1) * duRow, vFirst + (rows - 1) * dvRow);
    PickSpan(p0.color, blend, !inside)(pixels_.data() + static_cast<std::ptrdiff_t>(y0) * width_ + x0, width_, static_cast<int>(rows), n,
                                       texture, static_cast<std::int32_t>(uFirst), static_cast<std::int32_t>(vFirst), fdu, fdv, duRow,
                                       dvRow, p0.color);
}

void SoftwareRenderBackend::FillRows(const Texture& texture, int x0, int x1, int y0, int y1, float u, float v, float dv, Color32 color,
                                     BlendMode blend) {
    // Texel row v + dv * y at the pixel centre of picture row y; enlarged at least twice, the two nearest
    // texel rows are blended, as the smooth path does, so a stretched gradient has no steps.
    const int column = std::clamp(static_cast<int>(std::floor(u)), 0, texture.width - 1);
    const bool smooth = std::fabs(dv) <= 0.5f;
    auto texel = [&](int row) { return texture.pixels[static_cast<std::ptrdiff_t>(std::clamp(row, 0, texture.height - 1)) * texture.width + column]; };
    for (int y = y0; y < y1; ++y) {
        const float at = v + dv * static_cast<float>(y);
        std::uint32_t s = 0;
        if (smooth) {
            const float below = std::clamp(at - 0.5f, 0.0f, static_cast<float>(texture.height - 1));
            const int row = static_cast<int>(below);
            s = pixels::Lerp2(texel(row), texel(row + 1), static_cast<std::uint32_t>((below - static_cast<float>(row)) * 256.0f));
        } else {
            s = texel(static_cast<int>(std::floor(at)));
        }
        std::uint32_t* dst = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x0;
        pixels::FillRow(blend, dst, x1 - x0, s, color);
    }
}

namespace {
// Calls row(y, x0, x1) for each row of the triangle with the columns x0 .. x1 - 1 it covers: the pixel
// centres from its left edge up to (not including) its right edge, rows from the top vertex up to the
// bottom one, so two triangles sharing an edge neither leave a gap nor blend a pixel twice.
template <typename Row>
void TriangleRows(const Vertex& a, const Vertex& b, const Vertex& c, const Clip& clip, Row&& row) {
    // Each edge from its upper end, so an edge two triangles share is worked out the same way twice:
    // the rows from top.y up to bottom.y, and x = top.x + (y - top.y) * slope along it.
    struct Edge {
        float topX, topY, bottomY, slope;
    };
    Edge edges[3];
    const Vertex* ends[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
    for (int k = 0; k < 3; ++k) {
        const Vertex *top = ends[k][0], *bottom = ends[k][1];
        if (bottom->y < top->y || (bottom->y == top->y && bottom->x < top->x)) std::swap(top, bottom);
        const float rise = bottom->y - top->y;
        edges[k] = {top->x, top->y, bottom->y, rise > 0.0f ? (bottom->x - top->x) / rise : 0.0f};
    }
    const int y0 = std::max(clip.y0, static_cast<int>(std::ceil(std::min({a.y, b.y, c.y}) - 0.5f)));
    const int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}) - 0.5f)));
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        float lo = 0.0f, hi = 0.0f;
        int found = 0;
        for (const Edge& e : edges) {
            if (py < e.topY || py >= e.bottomY) continue;
            const float x = e.topX + (py - e.topY) * e.slope;
            lo = found == 0 ? x : std::min(lo, x);
            hi = found == 0 ? x : std::max(hi, x);
            ++found;
        }
        if (found < 2) continue;
        const int x0 = std::max(clip.x0, static_cast<int>(std::ceil(lo - 0.5f)));
        const int x1 = std::min(clip.x1, static_cast<int>(std::ceil(hi - 0.5f)));
        if (x1 > x0) row(y, x0, x1);
    }
}
}  // namespace

void SoftwareRenderBackend::FillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture& texture, const Clip& clip,
                                         BlendMode blend) {
    // A triangle of one colour, a row at a time. Texel positions are an affine function of the pixel,
    // worked out from the vertices alone.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-6f || a.color.a == 0) return;
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    const float inv = 1.0f / area;
    const float dudx = ((b.u - a.u) * (c.y - a.y) - (c.u - a.u) * (b.y - a.y)) * inv * tw;
    const float dudy = ((c.u - a.u) * (b.x - a.x) - (b.u - a.u) * (c.x - a.x)) * inv * tw;
    const float dvdx = ((b.v - a.v) * (c.y - a.y) - (c.v - a.v) * (b.y - a.y)) * inv * th;
    const float dvdy = ((c.v - a.v) * (b.x - a.x) - (b.v - a.v) * (c.x - a.x)) * inv * th;
    SpanFn clamped = PickSpan(a.color, blend, true), direct = PickSpan(a.color, blend, false);
    const std::int32_t maxU = (texture.width - 1) << 16, maxV = (texture.height - 1) << 16;
    auto onTexture = [&](std::int32_t u, std::int32_t v) { return u >= 0 && v >= 0 && u <= maxU && v <= maxV; };
    const auto du = static_cast<std::int32_t>(dudx * 65536.0f), dv = static_cast<std::int32_t>(dvdx * 65536.0f);
    TriangleRows(a, b, c, clip, [&](int y, int x0, int x1) {
        const float qx = static_cast<float>(x0) + 0.5f - a.x, qy = static_cast<float>(y) + 0.5f - a.y;
        const auto u = static_cast<std::int32_t>((a.u * tw + dudx * qx + dudy * qy) * 65536.0f);
        const auto v = static_cast<std::int32_t>((a.v * th + dvdx * qx + dvdy * qy) * 65536.0f);
        const int n = x1 - x0;
        // Positions are linear along the row: both ends on the texture means every one is.
        const bool inside = onTexture(u, v) && onTexture(u + du * (n - 1), v + dv * (n - 1));
        (inside ? direct : clamped)(pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x0, width_, 1, n, texture, u, v, du, dv, 0, 0,
                                    a.color);
    });
}

void SoftwareRenderBackend::DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture& texture,
                                         const Clip& clip, BlendMode blend) {
    // Colours this close (a short piece of a ribbon fading along its length) look the same as their
    // mean over so small a triangle: it is filled a row at a time in that one colour.
    auto channels = [](const Vertex& v) { return std::array<int, 4>{v.color.r, v.color.g, v.color.b, v.color.a}; };
    const std::array<int, 4> ca = channels(a), cb = channels(b), cc = channels(c);
    int spread = 0;
    for (std::size_t k = 0; k < 4; ++k) spread = std::max(spread, std::max({ca[k], cb[k], cc[k]}) - std::min({ca[k], cb[k], cc[k]}));
    if (spread <= kCloseColours) {
        auto mean = [&](std::size_t k) { return static_cast<std::uint8_t>((ca[k] + cb[k] + cc[k] + 1) / 3); };
        Vertex one[3] = {a, b, c};
        for (Vertex& v : one) v.color = {mean(0), mean(1), mean(2), mean(3)};
        FillTriangle(one[0], one[1], one[2], texture, clip, blend);
        return;
    }
    // Otherwise colour and texel position follow the vertices across the triangle, each an affine
    // function of the pixel centre, blended pixel by pixel along the rows.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-6f) return;
    const float inv = 1.0f / area, tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    const std::array<float, 6> fa = {a.u * tw, a.v * th, static_cast<float>(ca[0]), static_cast<float>(ca[1]), static_cast<float>(ca[2]),
                                     static_cast<float>(ca[3])};
    const std::array<float, 6> fb = {b.u * tw, b.v * th, static_cast<float>(cb[0]), static_cast<float>(cb[1]), static_cast<float>(cb[2]),
                                     static_cast<float>(cb[3])};
    const std::array<float, 6> fc = {c.u * tw, c.v * th, static_cast<float>(cc[0]), static_cast<float>(cc[1]), static_cast<float>(cc[2]),
                                     static_cast<float>(cc[3])};
    std::array<float, 6> ddx{}, ddy{};  // what each value gains a pixel right and a pixel down
    for (std::size_t k = 0; k < fa.size(); ++k) {
        ddx[k] = ((fb[k] - fa[k]) * (c.y - a.y) - (fc[k] - fa[k]) * (b.y - a.y)) * inv;
        ddy[k] = ((fc[k] - fa[k]) * (b.x - a.x) - (fb[k] - fa[k]) * (c.x - a.x)) * inv;
    }
    TriangleRows(a, b, c, clip, [&](int y, int x0, int x1) {
        const float qx = static_cast<float>(x0) + 0.5f - a.x, qy = static_cast<float>(y) + 0.5f - a.y;
        std::array<float, 6> first{};
        for (std::size_t k = 0; k < fa.size(); ++k) first[k] = fa[k] + ddx[k] * qx + ddy[k] * qy;
        pixels::ShadeRow(blend, pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x0, x1 - x0, texture, first, ddx);
    });
}

}  // namespace engine
