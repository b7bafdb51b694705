/*
 * Packs images onto shared pages in horizontal shelves and keeps, for each page, a version and a
 * list of the rectangles written, so that a reader can fetch just what is new. Add drives the
 * work: Place finds a spot, Reclaim brings back freed pixels, Blit copies the image, Record logs
 * the rectangle and Region turns the spot into texture coordinates. ChangedSince answers from that
 * log, which ReleasePixels empties along with the pixels. Reset drops all pages and takes a new
 * generation, so earlier regions no longer hold.
 */
#include "engine/render/TextureAtlas.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace engine {

namespace {
constexpr int kPad = 1;         // repeated edge pixels around every image
constexpr int kWhiteSize = 4;   // the white patch in the top-left corner of every page
constexpr std::size_t kHistory = 512;

// The width of a shared page. Rows a multiple of 4 KiB apart fall in the same few cache sets, so a
// sprite drawn turned, which reads down its columns, would keep evicting its own rows: such pages get
// a few more texels per row.
int SharedWidth(int pageSize) { return pageSize % 1024 == 0 ? pageSize + 16 : pageSize; }

// Generations are unique across atlases, so a cached sprite pointer can never match a new atlas.
std::uint32_t NextGeneration() {
    static std::uint32_t last = 0;
    return ++last;
}

// The box around both. An empty `a` is ignored, so a union started from an empty rectangle is not
// stretched to the origin.
ScreenRect Union(ScreenRect a, ScreenRect b) {
    if (a.w <= 0 || a.h <= 0) return b;
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

TextureAtlas::TextureAtlas(int pageSize, int maxPages)
    : pageSize_(pageSize), maxPages_(maxPages), generation_(NextGeneration()) {
    NewPage(SharedWidth(pageSize_), pageSize_, false);
}

TextureAtlas::Page& TextureAtlas::NewPage(int width, int height, bool single) {
    auto page = std::make_unique<Page>();
    page->width = width;
    page->height = height;
    page->single = single;
    page->pixels.reset(static_cast<std::uint32_t*>(std::calloc(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 4)));
    // calloc reports failure by returning null, so it is turned into an exception before the page
    // is listed.
    if (!page->pixels) throw std::bad_alloc();
    if (!single) {
        for (int y = 0; y < kWhiteSize + 2 * kPad; ++y)
            for (int x = 0; x < kWhiteSize + 2 * kPad; ++x) page->pixels[static_cast<std::size_t>(y * width + x)] = 0xFFFFFFFFu;
        // The patch takes the first 6 texels of a shelf 6 high, and small images may follow it
        // there. A single page gets no shelf, which makes Place refuse it.
        page->shelves.push_back({0, kWhiteSize + 2 * kPad, kWhiteSize + 2 * kPad});
        page->nextShelfY = kWhiteSize + 2 * kPad;
    }
    pages_.push_back(std::move(page));
    return *pages_.back();
}

AtlasRegion TextureAtlas::Region(int pageIndex, int x, int y, int w, int h) const {
    const Page& page = *pages_[static_cast<std::size_t>(pageIndex)];
    AtlasRegion r;
    r.page = pageIndex;
    r.x = x;
    r.y = y;
    r.w = w;
    r.h = h;
    // Divided by the page's real width, which for a shared page of 2048 is 2064: x = 1032 gives
    // 0.5.
    r.u0 = static_cast<float>(x) / static_cast<float>(page.width);
    r.v0 = static_cast<float>(y) / static_cast<float>(page.height);
    r.u1 = static_cast<float>(x + w) / static_cast<float>(page.width);
    r.v1 = static_cast<float>(y + h) / static_cast<float>(page.height);
    return r;
}

AtlasRegion TextureAtlas::White(int page) const {
    if (page < 0 || page >= pageCount() || pages_[static_cast<std::size_t>(page)]->single) page = 0;
    // Only the inner 2 x 2 texels are given out, so filtering at their edges still reads white.
    return Region(page, kPad + 1, kPad + 1, kWhiteSize - 2, kWhiteSize - 2);
}

bool TextureAtlas::Place(Page& page, int w, int h, int& x, int& y) {
    // The lowest shelf that fits without wasting more than a third of its height.
    Shelf* best = nullptr;
    // For h = 10, shelves 10 to 18 high qualify, since 18 * 2 = 10 * 3 + 6; the lowest of them
    // wins.
    for (Shelf& s : page.shelves)
        if (s.height >= h && s.height * 2 <= h * 3 + 6 && s.x + w <= page.width && (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (page.single || page.nextShelfY + h > page.height || w > page.width) return false;
        page.shelves.push_back({page.nextShelfY, h, 0});
        page.nextShelfY += h;
        best = &page.shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

void TextureAtlas::Blit(Page& page, int x, int y, int w, int h, const std::uint32_t* pixels, int pitch) {
    auto row = [&](int py) { return page.pixels.get() + static_cast<std::ptrdiff_t>(py) * page.width; };
    for (int r = -kPad; r < h + kPad; ++r) {
        // Clamping repeats the first and last rows: for h = 3, r runs from -1 to 3 and reads rows
        // 0, 0, 1, 2, 2. The corners of the border are filled by the same pass.
        const std::uint32_t* src = pixels + static_cast<std::ptrdiff_t>(std::clamp(r, 0, h - 1)) * pitch;
        std::uint32_t* dst = row(y + r) + x;
        std::memcpy(dst, src, static_cast<std::size_t>(w) * 4);
        for (int k = 1; k <= kPad; ++k) {  // the edge pixels repeated outward
            dst[-k] = src[0];
            dst[w - 1 + k] = src[w - 1];
        }
    }
}

void TextureAtlas::Record(Page& page, ScreenRect rect) {
    ++page.version;
    page.history.emplace_back(page.version, rect);
    // A released page's changes are its only record of what it holds: none is forgotten.
    if (page.history.size() > kHistory && page.releasedAt == 0) {
        // The 513th entry drops the oldest 256. On a new page those are versions 2 to 257, so
        // oldestKnown becomes 258.
        page.history.erase(page.history.begin(), page.history.begin() + static_cast<std::ptrdiff_t>(kHistory / 2));
        page.oldestKnown = page.history.front().first;
    }
}

AtlasRegion TextureAtlas::Add(int w, int h, const std::uint32_t* pixels, int pitch) {
    if (w <= 0 || h <= 0) return {};
    const int pw = w + 2 * kPad, ph = h + 2 * kPad;
    int x = 0, y = 0, pageIndex = -1;
    // The padding counts: with pages of 2048, an image 1022 wide can share a page and one of 1023
    // gets its own.
    if (pw > pageSize_ / 2 || ph > pageSize_ / 2) {
        NewPage(pw, ph, true);
        pageIndex = pageCount() - 1;
    } else {
        for (std::size_t i = 0; i < pages_.size() && pageIndex < 0; ++i)
            if (Place(*pages_[i], pw, ph, x, y)) pageIndex = static_cast<int>(i);
        if (pageIndex < 0) {
            if (static_cast<int>(pages_.size()) >= maxPages_) return {};
            if (!Place(NewPage(SharedWidth(pageSize_), pageSize_, false), pw, ph, x, y)) return {};
            pageIndex = pageCount() - 1;
        }
    }
    Page& page = *pages_[static_cast<std::size_t>(pageIndex)];
    // A released page keeps its shelves, so Place can choose it while it has no pixels; Blit needs
    // them back first.
    if (!page.pixels) Reclaim(page);
    Blit(page, x + kPad, y + kPad, w, h, pixels, pitch);
    // The logged rectangle includes the padding, so an upload carries the repeated edges too.
    Record(page, {x, y, pw, ph});
    return Region(pageIndex, x + kPad, y + kPad, w, h);
}

ScreenRect TextureAtlas::ChangedSince(int pageIndex, std::uint64_t version) const {
    const Page& page = *pages_[static_cast<std::size_t>(pageIndex)];
    if (version >= page.version) return {};
    // Some change the caller lacks is no longer listed, or it has nothing yet, so it gets the
    // whole page. With oldestKnown at 258, version 257 is still answered from the list and 256 is
    // not.
    if (version + 1 < page.oldestKnown || version == 0) return {0, 0, page.width, page.height};
    ScreenRect changed{};
    for (const auto& [v, rect] : page.history)
        if (v > version) changed = Union(changed, rect);
    return changed;
}

void TextureAtlas::Reclaim(Page& page) {
    page.pixels.reset(static_cast<std::uint32_t*>(std::calloc(static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height), 4)));
    if (!page.pixels) throw std::bad_alloc();
}

void TextureAtlas::ReleasePixels(int pageIndex) {
    Page& page = *pages_[static_cast<std::size_t>(pageIndex)];
    page.pixels.reset();
    page.history.clear();
    page.history.shrink_to_fit();
    // Versions start at 1, so this is never 0, the mark of a page not released. The version itself
    // stays, and a reader already at it is told only of later additions.
    page.releasedAt = page.version;
    page.oldestKnown = page.version + 1;
}

void TextureAtlas::Reset() {
    pages_.clear();
    NewPage(SharedWidth(pageSize_), pageSize_, false);
    generation_ = NextGeneration();
}

}  // namespace engine
