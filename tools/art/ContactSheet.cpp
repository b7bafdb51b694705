// Rasterises every sprite SVG through SDL2_image (the loader the game uses) and writes review images:
//   sheet.png / sheet_grey.png  - every sprite on a checkerboard, labelled with its index and name
//   scene.png / scene_grey.png  - a play-field mock-up: sky, clouds, thirty missiles, enemies, the jet
// Exits non-zero when a sprite fails to load or rasterises to nothing.
//
// Usage: contact_sheet <sprite folder> <output folder> [--zoom name...]
//   --zoom also writes zoom.png with the named sprites enlarged, to judge their detail.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int CELL_W = 200;   // one sheet cell, pixels
constexpr int CELL_H = 170;
constexpr int LABEL_H = 34;   // room for the label under the sprite
constexpr int COLUMNS = 10;

// Filled in by main, which keeps only sprites that loaded with at least one covered pixel. Width
// and height are therefore at least 1, and the scale calculations in WriteSheet and WriteZoom rely
// on that when they divide by them.
struct Sprite {
    std::string name;
    fs::path file;
    int width = 0;   // natural size from the viewBox
    int height = 0;
};

// Loads one SVG at the given pixel size (0, 0 keeps the natural size). Null on failure.
SDL_Surface* LoadSvg(const fs::path& file, int w, int h) {
    // IMG_LoadSizedSVG_RW leaves the stream open, so it is closed here whether or not the load
    // worked.
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (rw == nullptr) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (s == nullptr) return nullptr;
    // CoveredPixels and ToGrey read pixels as 32-bit words, so every sprite is brought to ARGB8888
    // first. The caller owns the returned surface and must free it.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    return rgba;
}

// Counts pixels with any coverage, to catch sprites the rasteriser drew as nothing.
long CoveredPixels(SDL_Surface* s) {
    long n = 0;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        // The pitch is in bytes and may include padding, so the row offset is added to a byte
        // pointer before the cast to 32-bit pixels.
        const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        // Alpha is the top byte of an ARGB8888 pixel. Only values above 8 of 255 count, so an
        // image whose strongest pixel has alpha 8 is still reported as empty.
        for (int x = 0; x < s->w; ++x) n += (row[x] >> 24) > 8 ? 1 : 0;
    }
    SDL_UnlockSurface(s);
    return n;
}

// Fills the surface with opaque 10-pixel squares, so transparent parts of a sprite stand out. The
// colour follows the parity of the square's column plus row: (0, 0) is dark, (10, 0) is light.
// Squares that overhang the right or bottom edge are clipped by SDL_FillRect.
void Checkerboard(SDL_Surface* s) {
    for (int y = 0; y < s->h; y += 10) {
        for (int x = 0; x < s->w; x += 10) {
            bool dark = ((x / 10) + (y / 10)) % 2 == 0;
            SDL_Rect r{x, y, 10, 10};
            SDL_FillRect(s, &r, dark ? SDL_MapRGB(s->format, 150, 150, 160) : SDL_MapRGB(s->format, 196, 196, 204));
        }
    }
}

// Replaces the colours in place, so the colour image has to be saved before this is called. The
// surface must have 32-bit pixels.
void ToGrey(SDL_Surface* s) {
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(row[x], s->format, &r, &g, &b, &a);
            // Rec. 709 luma weights. They add up to 1, so white stays 255, while pure green (0,
            // 255, 0) becomes 182.
            auto l = static_cast<Uint8>(std::lround(0.2126 * r + 0.7152 * g + 0.0722 * b));
            row[x] = SDL_MapRGBA(s->format, l, l, l, a);
        }
    }
    SDL_UnlockSurface(s);
}

// Draws one line of text centred in a strip maxW wide that starts at x. Longer text is cut off on
// the right instead of running into the next cell. Without a font it does nothing, so the sheet is
// still written, only unlabelled.
void Label(SDL_Surface* target, TTF_Font* font, const std::string& text, int x, int y, int maxW) {
    if (font == nullptr) return;
    SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{20, 20, 30, 255});
    if (t == nullptr) return;
    SDL_Rect src{0, 0, std::min(t->w, maxW), t->h};
    SDL_Rect dst{x + (maxW - src.w) / 2, y, src.w, src.h};
    SDL_BlitSurface(t, &src, target, &dst);
    SDL_FreeSurface(t);
}

// Rasterises each sprite again at its display size instead of stretching the natural-size image,
// so a sprite that loaded in main can still fail here. The result is false if any did.
bool WriteSheet(const std::vector<Sprite>& sprites, const fs::path& out, TTF_Font* font) {
    // Rounds up, so a part-filled last row gets its space: 23 sprites give (23 + 9) / 10 = 3 rows.
    int rows = static_cast<int>((sprites.size() + COLUMNS - 1) / COLUMNS);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, COLUMNS * CELL_W, rows * CELL_H, 32, SDL_PIXELFORMAT_ARGB8888);
    Checkerboard(sheet);
    bool ok = true;
    for (size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& sp = sprites[i];
        // Cells fill left to right, then down: sprite 23 is in column 3 of row 2, at (600, 340).
        int cx = static_cast<int>(i % COLUMNS) * CELL_W;
        int cy = static_cast<int>(i / COLUMNS) * CELL_H;
        double boxW = CELL_W - 12, boxH = CELL_H - LABEL_H - 8;
        // The box is 188 x 128. The tighter side decides the scale, and enlargement stops at 2.5:
        // a 64 x 64 sprite is limited by height to 2.0 and becomes 128 x 128, while a 20 x 20 one
        // stops at 50 x 50.
        double scale = std::min({boxW / sp.width, boxH / sp.height, 2.5});
        // A very thin sprite could truncate to 0, which the SVG loader takes as "choose this side
        // yourself", so 1 pixel is the minimum.
        int w = std::max(1, static_cast<int>(sp.width * scale));
        int h = std::max(1, static_cast<int>(sp.height * scale));
        SDL_Surface* s = LoadSvg(sp.file, w, h);
        // A failed sprite leaves its cell as bare checkerboard, and the rest of the sheet is still
        // drawn.
        if (s == nullptr) {
            std::fprintf(stderr, "FAIL %s: %s\n", sp.name.c_str(), IMG_GetError());
            ok = false;
            continue;
        }
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        // Centres by the surface's real size, which can differ from the size asked for because the
        // loader keeps the aspect ratio. A 50 x 50 image lands 75 pixels from the cell's left edge
        // and 43 from its top.
        SDL_Rect dst{cx + (CELL_W - s->w) / 2, cy + 4 + (static_cast<int>(boxH) - s->h) / 2, s->w, s->h};
        SDL_BlitSurface(s, nullptr, sheet, &dst);
        SDL_FreeSurface(s);
        SDL_Rect frame{cx, cy + CELL_H - LABEL_H, CELL_W, LABEL_H};
        SDL_FillRect(sheet, &frame, SDL_MapRGB(sheet->format, 235, 235, 240));
        Label(sheet, font, std::to_string(i) + " " + sp.name, cx, cy + CELL_H - LABEL_H + 1, CELL_W - 4);
        // Second label line, the natural size, starting halfway down the label strip.
        Label(sheet, font, std::to_string(sp.width) + "x" + std::to_string(sp.height), cx,
              cy + CELL_H - LABEL_H / 2, CELL_W - 4);
    }
    // The colour version has to be saved first, because ToGrey overwrites the same surface.
    IMG_SavePNG(sheet, out.string().c_str());
    ToGrey(sheet);
    fs::path grey = out.parent_path() / (out.stem().string() + "_grey.png");
    IMG_SavePNG(sheet, grey.string().c_str());
    SDL_FreeSurface(sheet);
    return ok;
}

// The pointer refers into the vector, so it is valid only while the vector is left unchanged. Null
// means no sprite of that name was loaded.
const Sprite* Find(const std::vector<Sprite>& sprites, const std::string& name) {
    for (const Sprite& s : sprites)
        if (s.name == name) return &s;
    return nullptr;
}

// Draws one sprite at its natural size times scale, centred on (x, y), rotated by deg (counter-clockwise).
void Put(SDL_Renderer* r, const std::vector<Sprite>& sprites, const std::string& name, double x, double y,
         double deg, double scale = 1.0, Uint8 alpha = 255) {
    const Sprite* sp = Find(sprites, name);
    // A missing sprite is left out of the scene without a message and does not affect the exit
    // code.
    if (sp == nullptr) return;
    int w = static_cast<int>(sp->width * scale), h = static_cast<int>(sp->height * scale);
    // Scaling happens in the rasteriser, so an enlarged sprite keeps sharp edges.
    SDL_Surface* s = LoadSvg(sp->file, w, h);
    if (s == nullptr) return;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_FRect dst{static_cast<float>(x - s->w / 2.0), static_cast<float>(y - s->h / 2.0),
                  static_cast<float>(s->w), static_cast<float>(s->h)};
    // SDL turns clockwise for positive angles, hence the minus sign. The null centre means
    // rotation about the middle of dst, which keeps the sprite centred on (x, y).
    SDL_RenderCopyExF(r, t, nullptr, &dst, -deg, nullptr, SDL_FLIP_NONE);
    SDL_DestroyTexture(t);
    SDL_FreeSurface(s);
}

// A 720 x 1280 play-field mock-up to judge contrast the way a player sees it.
void WriteScene(const std::vector<Sprite>& sprites, const fs::path& out, bool night) {
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_ARGB8888);
    // The software renderer draws straight into surf, so no window is needed and the result can be
    // saved as an ordinary surface.
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surf);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    if (const Sprite* sky = Find(sprites, "Sky")) {  // a strip one unit wide, stretched over the screen as the game does
        if (SDL_Surface* s = LoadSvg(sky->file, 1, static_cast<int>(sky->height))) {
            SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
            SDL_RenderCopy(r, t, nullptr, nullptr);
            SDL_DestroyTexture(t);
            SDL_FreeSurface(s);
        }
    }
    // Modulation multiplies what is already drawn by the colour / 255, so a white sky becomes (30,
    // 60, 90). It runs before the sprites are placed, so only the sky darkens and they keep their
    // full colours.
    if (night) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(r, 30, 60, 90, 255);
        SDL_RenderFillRect(r, nullptr);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    }
    Put(r, sprites, "Cloud1_0", 260, 500, 0, 1.0, 160);
    Put(r, sprites, "Cloud2_1", 620, 1150, 0, 1.0, 160);
    // The fixed seed is set anew on each call, so the day and night scenes get the same missile
    // layout and can be compared directly.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> ux(20, 700), uy(20, 1260), ua(0, 360);
    // Every third missile, 10 of the 30, is a missile_D.
    for (int i = 0; i < 30; ++i) Put(r, sprites, i % 3 == 0 ? "missile_D" : "missile_C", ux(rng), uy(rng), ua(rng));
    Put(r, sprites, "EnemyFighter", 180, 300, -40);
    Put(r, sprites, "EnemyFighter", 560, 900, 150);
    Put(r, sprites, "Item_Shield", 120, 1000, 0);
    Put(r, sprites, "Item_SpeedUp", 600, 260, 0);
    Put(r, sprites, "Item_Fever", 400, 1120, 0);
    Put(r, sprites, "Item_Coin", 250, 760, 0);
    Put(r, sprites, "Warning", 360, 30, 0);
    Put(r, sprites, "Warning", 30, 640, 90);
    Put(r, sprites, "Particle_Smoke", 330, 700, 0, 1.2, 170);
    Put(r, sprites, "Fighter0", 360, 620, 90);
    // Same centre as Fighter0 and drawn after it, so the bubble lies over the jet. Call order is
    // the stacking order throughout the scene.
    Put(r, sprites, "ShieldBubble", 360, 620, 0, 1.0, 220);
    Put(r, sprites, "Fighter7", 520, 560, 60);
    Put(r, sprites, "Flash", 480, 420, 0);
    // Drawn last and faint, to show a cloud passing in front of the jet.
    Put(r, sprites, "Cloud3_0", 360, 640, 0, 1.0, 70);
    // Flushes any queued drawing into surf, which must happen before its pixels are saved.
    SDL_RenderPresent(r);
    IMG_SavePNG(surf, out.string().c_str());
    ToGrey(surf);
    fs::path grey = out.parent_path() / (out.stem().string() + "_grey.png");
    IMG_SavePNG(surf, grey.string().c_str());
    // The renderer draws into surf, so it is destroyed before the surface is freed.
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(surf);
}

// Draws the named sprites into one image 1200 wide, up to four a row, each fitted into its cell.
void WriteZoom(const std::vector<Sprite>& sprites, const std::vector<std::string>& names, const fs::path& out) {
    // The names must not be empty, or the divisions by ZC would be by zero; main checks this
    // before calling. Three names give cells of 400 x 320, five give two rows of 300 x 240 cells.
    const int ZC = static_cast<int>(std::min<size_t>(4, names.size()));
    const int ZW = 1200 / ZC, ZH = ZW * 4 / 5;
    int rows = static_cast<int>((names.size() + ZC - 1) / ZC);
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, ZC * ZW, rows * ZH, 32, SDL_PIXELFORMAT_ARGB8888);
    Checkerboard(sheet);
    for (size_t i = 0; i < names.size(); ++i) {
        const Sprite* sp = Find(sprites, names[i]);
        // An unknown name leaves its cell blank.
        if (sp == nullptr) continue;
        // Leaves about 5 pixels free on each side and, unlike WriteSheet, sets no upper limit on
        // the enlargement.
        double scale = std::min((ZW - 10.0) / sp->width, (ZH - 10.0) / sp->height);
        SDL_Surface* s = LoadSvg(sp->file, static_cast<int>(sp->width * scale), static_cast<int>(sp->height * scale));
        if (s == nullptr) continue;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
        SDL_Rect dst{static_cast<int>(i % ZC) * ZW + (ZW - s->w) / 2, static_cast<int>(i / ZC) * ZH + (ZH - s->h) / 2,
                     s->w, s->h};
        SDL_BlitSurface(s, nullptr, sheet, &dst);
        SDL_FreeSurface(s);
    }
    IMG_SavePNG(sheet, out.string().c_str());
    SDL_FreeSurface(sheet);
}

}  // namespace

// Loads each SVG once at natural size to check it and record its dimensions, then passes the
// sorted list to the writers, which rasterise again at the sizes they need. Exits with 0 on
// success, 1 when a sprite failed and 2 on wrong usage.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <sprite folder> <output folder> [--zoom name...]\n", argv[0]);
        return 2;
    }
    fs::path folder = argv[1], outDir = argv[2];
    std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::vector<std::string> zoom;
    // Any argument after the two folders that is not the flag itself counts as a sprite name,
    // wherever the flag stands.
    for (int i = 3; i < argc; ++i)
        if (std::string(argv[i]) != "--zoom") zoom.emplace_back(argv[i]);
    // No subsystem is started, since all drawing goes to surfaces in memory.
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    TTF_Init();
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), 12);

    std::vector<Sprite> sprites;
    bool ok = true;
    for (const auto& entry : fs::directory_iterator(folder)) {
        // Subfolders are not searched, and the comparison is case-sensitive, so "A.SVG" is
        // skipped.
        if (entry.path().extension() != ".svg") continue;
        Sprite sp{entry.path().stem().string(), entry.path()};
        SDL_Surface* s = LoadSvg(sp.file, 0, 0);
        // The null test must come first, because CoveredPixels dereferences the surface.
        if (s == nullptr || CoveredPixels(s) == 0) {
            std::fprintf(stderr, "FAIL %s: %s\n", sp.name.c_str(), s == nullptr ? IMG_GetError() : "empty image");
            ok = false;
            if (s != nullptr) SDL_FreeSurface(s);
            continue;
        }
        sp.width = s->w;
        sp.height = s->h;
        SDL_FreeSurface(s);
        sprites.push_back(sp);
    }
    // Directory order is unspecified. Sorting keeps the index printed on each label the same
    // between runs on the same set of files.
    std::sort(sprites.begin(), sprites.end(), [](const Sprite& a, const Sprite& b) { return a.name < b.name; });
    fs::create_directories(outDir);
    // WriteSheet stands on the left of && so that it runs even when a sprite has already failed.
    ok = WriteSheet(sprites, outDir / "sheet.png", font) && ok;
    WriteScene(sprites, outDir / "scene.png", false);
    WriteScene(sprites, outDir / "scene_night.png", true);
    if (!zoom.empty()) WriteZoom(sprites, zoom, outDir / "zoom.png");
    std::printf("%zu sprites rasterised%s\n", sprites.size(), ok ? "" : " (with failures)");
    if (font != nullptr) TTF_CloseFont(font);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return ok ? 0 : 1;
}
