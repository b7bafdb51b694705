#pragma once
// Draws a draw list into a picture in memory with no graphics device: headless screenshots, the
// benchmark and windows on SDL's software renderer use it. Each quad is scan-converted through its
// affine texture map (any rotation and scale, the nearest texel, or the four nearest blended for an
// upright sprite shown at twice its size or more; straight alpha like SDL's blending), so a frame
// costs what its pixels cost; other quads and triangles of one colour (or of colours within a few
// levels of each other, drawn in their mean) are filled a row at a time the same way, and
// triangles whose vertex colours differ more a row at a time with colour and texel changing pixel by
// pixel. A quad
// whose rows each read a single texel (a gradient stretched from a strip one texel wide, such as the
// sky) is filled a row at a time with one colour.
//
// The picture is filled in bands of rows, spread over a worker pool, several bands for each thread
// of the pool (one band on a single thread), handed out costliest first by an estimate of the pixels
// each has to fill; a band draws the geometry that touches it in list order, and no texel position
// depends on where a band starts, so the picture is the same on any number of threads. The pixel
// loops themselves are in PixelSpans.

#include <cstdint>
#include <vector>

#include "engine/render/PixelSpans.h"
#include "engine/render/RenderBackend.h"

namespace engine {
class WorkerPool;
}

namespace engine {

class SoftwareRenderBackend : public RenderBackend {
public:
    // `workers` shares out the bands (nullptr: all on the calling thread, as one band).
    SoftwareRenderBackend(int width, int height, WorkerPool* workers = DefaultWorkers());
    static WorkerPool* DefaultWorkers();

    void Clear(Color color) override;
    void Draw(const DrawList& list, const TextureAtlas& atlas) override;
    void Present() override {}

    int width() const { return width_; }
    int height() const { return height_; }
    // The picture, width x height pixels in rows top to bottom, 0xAARRGGBB, opaque.
    const std::uint32_t* pixels() const;
    // How many primitive-in-band pieces the last Draw skipped because an opaque quad over the whole
    // band came later in the list.
    int hiddenPieces() const;

    // The texture a batch samples: a page of the atlas.
    using Texture = pixels::Texture;
    // The part of the picture a batch may touch.
    struct Clip {
        int x0, y0, x1, y1;
    };

private:
    struct Batch {
        Texture texture;
        Clip clip;
        BlendMode blend;
    };
    // A quad (indices first .. first + 5, corners 0 1 2 0 2 3) or a triangle (first .. first + 2), and
    // the bands it may touch.
    struct Primitive {
        int batch, first;
        int firstBand, lastBand;
        bool quad;
        // Rows coverTop .. coverBottom - 1 this quad paints over across the whole picture width with
        // opaque texels at full alpha, so nothing drawn there before it shows (empty for most).
        int coverTop = 0, coverBottom = 0;
    };
    // Lists the geometry with the bands it touches; what lies off the picture is dropped.
    void Bin(const DrawList& list, const TextureAtlas& atlas);
    void DrawBand(const DrawList& list, int band);
    // Marks the rows a quad hides completely (Primitive::coverTop .. coverBottom), if any.
    void FindCover(const DrawList& list, const Batch& batch, BlendMode blend, Primitive& p) const;
    int bandCount() const;
    // Rows per band for a picture `height` tall filled by `threads` threads.
    static int BandRows(int height, int threads);
    // Lists each band's primitives (bandStart_, bandItems_) from their band ranges.
    void SortIntoBands();
    // Adds a primitive's share of the work to each band it touches: rows top .. bottom, `columns` wide.
    void AddCost(int firstBand, int lastBand, float top, float bottom, float columns);
    // Puts the bands in the order they are handed out: the costliest first.
    void OrderBands();
    template <typename Task>
    void ForEachBand(Task&& task);

    void DrawQuad(const Vertex* v[4], const Texture& texture, const Clip& clip, BlendMode blend, std::vector<std::uint32_t>& scratch);
    // A parallelogram quad whose sides run along x and y.
    void DrawRect(const Vertex* v[4], const Texture& texture, const Clip& clip, BlendMode blend, std::vector<std::uint32_t>& scratch);
    // Rows y0 .. y1 - 1, columns x0 .. x1 - 1, each one colour: the texel at column u, row v + dv * y.
    void FillRows(const Texture& texture, int x0, int x1, int y0, int y1, float u, float v, float dv, Color32 color, BlendMode blend);
    // A triangle of one colour, filled a row at a time.
    void FillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture& texture, const Clip& clip, BlendMode blend);
    // Any triangle; colours per vertex that differ by more than a few levels are blended pixel by pixel.
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture& texture, const Clip& clip,
                      BlendMode blend);

    int width_, height_;
    WorkerPool* workers_;
    int bandRows_;  // rows per band (the last band may be shorter)
    mutable std::vector<std::uint32_t> pixels_;  // filled with clearTo_ by the first Draw after a Clear
    std::uint32_t clearTo_ = 0xFF000000u;
    mutable bool clearPending_ = false;
    std::vector<Batch> batches_;                       // this frame's, by index of the list's batches
    std::vector<Primitive> primitives_;                // this frame's on the picture, in list order
    std::vector<int> bandStart_;  // per band (and one past the last): where its run of bandItems_ starts
    std::vector<int> bandItems_;  // indices into primitives_, band after band, each band's in list order
    std::vector<int> bandFill_;   // where the next index of each band goes while sorting
    std::vector<float> bandCost_;  // per band: the estimated pixels to fill, with a share for each primitive
    std::vector<int> bandOrder_;   // the bands, costliest first
    std::vector<int> bandHidden_;  // per band: the pieces the last Draw skipped under a covering quad
    std::vector<std::vector<std::uint32_t>> scratch_;  // per band: a row of texels for smooth enlargement
};

}  // namespace engine
