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
//
// A picture drawn in place frame after frame (a window's) may keep its unchanged bands: each band
// then remembers what it was drawn from (the clear showing through, and each primitive's vertices,
// clip, blend and texture page at its version), and a band whose next frame is drawn from the same
// is left as it is. A still screen, or the still rows of one, costs no fill.

#include <array>
#include <cstddef>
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
    // How many quads the last Draw filled in one colour because every texel they read was one.
    int flatQuads() const { return flatQuads_; }

    // Keeps what each band was last drawn from, and leaves a band as it is when the first list drawn
    // after the next Clear would draw it from the same (see above). A second list drawn over the first
    // in a frame is drawn whole, and the frame after it whole again. Off by default.
    void KeepUnchangedBands(bool keep);
    // The rows the last frame changed, top .. bottom - 1 (none when top == bottom).
    int changedTop() const { return changedTop_; }
    int changedBottom() const { return changedBottom_; }
    // The bands the last frame left as they were, and all the bands.
    int keptBands() const { return keptBands_; }
    int bands() const { return bandCount(); }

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
        std::uint64_t version = 0;  // of the atlas page, when the list was binned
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
        // An upright quad of one colour whose texels on the picture are all this one (a mask or a
        // panel's middle stretched over the screen): filled in one colour, without reading them.
        bool flat = false;
        std::uint32_t texel = 0;
    };
    // Lists the geometry with the bands it touches; what lies off the picture is dropped.
    void Bin(const DrawList& list, const TextureAtlas& atlas);
    void DrawBand(const DrawList& list, int band);
    // Adds what a primitive drawn in a band is drawn from to the band's record.
    void Record(std::vector<std::uint32_t>& record, const DrawList& list, const Primitive& p, const Clip& clip) const;
    // After a frame: the rows it changed, from the bands it kept.
    void NoteChangedRows(bool all);
    // Marks the rows a quad hides completely (Primitive::coverTop .. coverBottom), if any.
    void FindCover(const DrawList& list, const Batch& batch, BlendMode blend, Primitive& p) const;
    // Marks a large upright quad that reads one texel wherever it is on the picture (Primitive::flat).
    void FindFlat(const DrawList& list, const Batch& batch, Primitive& p);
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

    // `flat`: the one texel the quad reads (Primitive::flat), or null.
    void DrawQuad(const Vertex* v[4], const Texture& texture, const Clip& clip, BlendMode blend, std::vector<std::uint32_t>& scratch,
                  const std::uint32_t* flat);
    // A parallelogram quad whose sides run along x and y.
    void DrawRect(const Vertex* v[4], const Texture& texture, const Clip& clip, BlendMode blend, std::vector<std::uint32_t>& scratch,
                  const std::uint32_t* flat);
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
    int flatQuads_ = 0;
    // The last texel rectangles FindFlat looked at, and what it found.
    struct FlatCheck {
        const std::uint32_t* pixels;
        std::uint32_t generation;
        std::uint64_t version;
        int u0, u1, v0, v1;
        bool flat;
        std::uint32_t texel;
    };
    std::array<FlatCheck, 16> flatChecks_{};
    std::size_t nextFlatCheck_ = 0;

    bool keepBands_ = false;
    mutable bool bandsKnown_ = false;  // the picture holds what bandShown_ says each band was drawn from
    int drawsSinceClear_ = 0;
    bool recording_ = false;    // this Draw records what each band is drawn from
    bool keeping_ = false;      // this Draw leaves the bands drawn from what they were drawn from
    std::uint32_t generation_ = 0;  // the atlas's, this Draw
    std::vector<std::vector<std::uint32_t>> bandShown_;  // per band: what its pixels were drawn from
    std::vector<std::vector<std::uint32_t>> bandNext_;   // per band: what this Draw draws it from
    std::vector<char> bandKept_;                         // per band: this Draw left it as it was
    int keptBands_ = 0;
    mutable int changedTop_ = 0, changedBottom_ = 0;
};

}  // namespace engine
