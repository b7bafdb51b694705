// Rasterises the application icon's SVG into square PNGs through SDL2_image, the loader the game
// draws its sprites with, so the desktop's icon matches the game's art.
//
// Usage: rasterise_icon <icon.svg> <output folder> <size>...
//   writes <output folder>/<size>x<size>/apps/<name of the svg>.png for each size.
// Exits non-zero when the SVG does not load, a size is not a number from 8 to 4096, or a PNG cannot be
// written.

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

bool ReadSize(std::string_view text, int& size) {
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), size);
    return error == std::errc{} && end == text.data() + text.size() && size >= 8 && size <= 4096;
}

// One PNG of `size` pixels a side; false with a message on stderr.
bool WriteSize(const fs::path& svg, const fs::path& folder, int size) {
    SDL_RWops* rw = SDL_RWFromFile(svg.string().c_str(), "rb");
    if (!rw) {
        std::fprintf(stderr, "rasterise_icon: cannot open %s: %s\n", svg.string().c_str(), SDL_GetError());
        return false;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    if (!picture) {
        std::fprintf(stderr, "rasterise_icon: cannot rasterise %s: %s\n", svg.string().c_str(), IMG_GetError());
        return false;
    }
    const std::string side = std::to_string(size);
    fs::path dir = folder / (side + "x" + side) / "apps";
    std::error_code ec;
    fs::create_directories(dir, ec);
    fs::path png = dir / (svg.stem().string() + ".png");
    bool written = !ec && picture->w == size && picture->h == size && IMG_SavePNG(picture, png.string().c_str()) == 0;
    if (!written)
        std::fprintf(stderr, "rasterise_icon: cannot write %s (%dx%d): %s\n", png.string().c_str(), picture->w,
                     picture->h, ec ? ec.message().c_str() : IMG_GetError());
    SDL_FreeSurface(picture);
    return written;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: rasterise_icon <icon.svg> <output folder> <size>...\n");
        return 2;
    }
    const fs::path svg = argv[1];
    const fs::path folder = argv[2];
    int status = 0;
    for (int i = 3; i < argc; ++i) {
        int size = 0;
        if (!ReadSize(argv[i], size)) {
            std::fprintf(stderr, "rasterise_icon: \"%s\" is not a size from 8 to 4096\n", argv[i]);
            return 2;
        }
        if (!WriteSize(svg, folder, size)) status = 1;
    }
    IMG_Quit();
    return status;
}
