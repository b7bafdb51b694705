#include "engine/render/PngFile.h"

#include <zlib.h>

#include <cstdio>
#include <vector>

#include "engine/core/RegularFile.h"

namespace engine {

namespace {

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

// One chunk: length, type, data and the CRC of type and data.
void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::uint8_t* data, std::size_t size) {
    PutBigEndian(out, static_cast<std::uint32_t>(size));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The rows as PNG scanlines: each row starts with filter 1 ("Sub"), every byte less the same channel
// of the pixel to its left, which shrinks the sky's gradients to runs of small numbers at no cost.
std::vector<std::uint8_t> Scanlines(const std::uint32_t* pixels, int width, int height) {
    const std::size_t stride = 1 + static_cast<std::size_t>(width) * 3;
    std::vector<std::uint8_t> rows(stride * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* out = rows.data() + stride * static_cast<std::size_t>(y);
        const std::uint32_t* in = pixels + static_cast<std::ptrdiff_t>(y) * width;
        *out++ = 1;
        std::uint32_t left = 0;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = in[x];
            for (int shift : {16, 8, 0}) *out++ = static_cast<std::uint8_t>((p >> shift) - (left >> shift));
            left = p;
        }
    }
    return rows;
}

}  // namespace

bool SavePngFile(const std::uint32_t* pixels, int width, int height, const std::string& path, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "an empty picture";
        return false;
    }
    const std::vector<std::uint8_t> rows = Scanlines(pixels, width, height);
    std::vector<std::uint8_t> packed(compressBound(static_cast<uLong>(rows.size())));
    uLongf packedSize = static_cast<uLongf>(packed.size());
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) != Z_OK) {
        error = "the picture could not be compressed";
        return false;
    }
    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(width));
    PutBigEndian(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, deflate, adaptive filters, no interlace
    PutChunk(file, "IHDR", header.data(), header.size());
    PutChunk(file, "IDAT", packed.data(), packedSize);
    PutChunk(file, "IEND", nullptr, 0);
    // Only a regular file (or a new one) is written: a named pipe or a device there is left alone.
    std::string why;
    std::FILE* out = OpenRegularStream(path, FILE_ACCESS::REPLACE, why);
    if (!out) {
        error = why;
        return false;
    }
    bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    if (std::fclose(out) != 0) written = false;
    if (!written) error = "the picture could not be written whole";
    return written;
}

}  // namespace engine
