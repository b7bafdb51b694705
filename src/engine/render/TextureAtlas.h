#pragma once
// Pages of 32-bit ARGB pixels (0xAARRGGBB) that sprites and glyphs are packed onto, so most of a frame
// draws from one texture. The atlas lives in main memory; each back end uploads the pages it draws
// from and asks which part changed since its last upload. A back end holding a page whole in a
// texture of its own may have the page's pixels freed (ReleasePixels): what is added to it later
// lands in a fresh copy that holds only those additions, until they are uploaded and freed in turn.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// A packed image: its pixels on a page and its texture coordinates.
struct AtlasRegion {
    int page = -1;
    int x = 0, y = 0, w = 0, h = 0;  // content pixels on the page (the padding lies outside)
    float u0 = 0.0f, v0 = 0.0f, u1 = 0.0f, v1 = 0.0f;
    bool valid() const { return page >= 0; }
};

class TextureAtlas {
public:
    explicit TextureAtlas(int pageSize = 2048, int maxPages = 32);

    // Copies a w x h image (pitch in pixels) onto a page, with its edge pixels repeated one pixel
    // outward so filtering never reads a neighbour. An image wider or taller than half a page gets a
    // page of its own, of its own size. An invalid region when it cannot fit.
    AtlasRegion Add(int w, int h, const std::uint32_t* pixels, int pitch);
    // An opaque white patch on the page (page 0's for a page of one image), for untextured geometry
    // drawn in the same batch. Page 0 always exists.
    AtlasRegion White(int page) const;

    // The height of the shared pages, and their width but where that is a multiple of 1024 texels:
    // then they are 16 texels wider (see pageWidth). A page of one image is as large as the image.
    int pageSize() const { return pageSize_; }
    int pageWidth(int page) const { return pages_[static_cast<std::size_t>(page)]->width; }
    int pageHeight(int page) const { return pages_[static_cast<std::size_t>(page)]->height; }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Null while a released page has had nothing added since.
    const std::uint32_t* pagePixels(int page) const { return pages_[static_cast<std::size_t>(page)]->pixels.get(); }
    // Grows by one with every change to the page.
    std::uint64_t pageVersion(int page) const { return pages_[static_cast<std::size_t>(page)]->version; }
    // The rectangle holding every change made to the page after `version` (empty when none).
    ScreenRect ChangedSince(int page, std::uint64_t version) const;

    // Frees the page's pixels: a back end has them all, up to the page's version, in a texture. Later
    // additions are kept in a fresh copy that holds nothing else (what lies between them is empty):
    // such a page is uploaded change by change (Changes), never as a rectangle around them.
    void ReleasePixels(int page);
    // The page's pixels were freed at some version: they hold at most what was added after it.
    bool pageReleased(int page) const { return pages_[static_cast<std::size_t>(page)]->releasedAt != 0; }
    // The version at which a released page's pixels were freed (0: never).
    std::uint64_t pageReleasedAt(int page) const { return pages_[static_cast<std::size_t>(page)]->releasedAt; }
    // The changes of a released page since its pixels were freed, oldest first: its version after
    // each change and the rectangle it wrote.
    const std::vector<std::pair<std::uint64_t, ScreenRect>>& Changes(int page) const {
        return pages_[static_cast<std::size_t>(page)]->history;
    }

    // Forgets every region (a new pixel scale); back ends see the generation change and start over.
    // Generations are unique among all atlases of the run.
    void Reset();
    std::uint32_t generation() const { return generation_; }

private:
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        int width = 0, height = 0;
        bool single = false;  // holds one large image and no white patch
        // Zeroed by the system, so the untouched part of a page costs no memory until it is used.
        std::unique_ptr<std::uint32_t[], void (*)(void*)> pixels{nullptr, std::free};
        std::vector<Shelf> shelves;
        int nextShelfY = 0;
        std::uint64_t version = 1;
        std::vector<std::pair<std::uint64_t, ScreenRect>> history;  // recent changes, oldest first
        std::uint64_t oldestKnown = 1;  // changes before this version are no longer listed
        std::uint64_t releasedAt = 0;   // the version at which the pixels were last freed (0: never)
    };

    Page& NewPage(int width, int height, bool single);
    // Gives a released page an empty copy to write into.
    static void Reclaim(Page& page);
    AtlasRegion Region(int page, int x, int y, int w, int h) const;
    bool Place(Page& page, int w, int h, int& x, int& y);
    void Blit(Page& page, int x, int y, int w, int h, const std::uint32_t* pixels, int pitch);
    void Record(Page& page, ScreenRect rect);

    int pageSize_;
    int maxPages_;
    std::vector<std::unique_ptr<Page>> pages_;
    std::uint32_t generation_;
};

}  // namespace engine
