/*
 * Keeps a whole Ogg Vorbis file in memory and decodes it piece by piece as stereo floats. The
 * mixes lie one after another in the stream, all of one length, and each has its own decoder over
 * the shared bytes, so two can be read side by side during a cross-fade. Open checks the stream
 * and leaves every decoder at the start of its mix; after that Seek, Read and Position count
 * frames from that start. Nothing here locks, so one thread at a time may move the decoders.
 */
#include "engine/audio/MusicTrack.h"

#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/audio/ClipInfo.h"

namespace engine {

// One decoder over the track's bytes, with its own place in them.
struct MusicTrack::Decoder {
    const std::string* bytes = nullptr;
    std::size_t at = 0;        // the next byte the decoder reads
    OggVorbis_File file{};
    // Set only once ov_open_callbacks has succeeded, so the destructor does not clear a file that
    // never opened.
    bool open = false;
    std::int64_t start = 0;    // the mix's first frame in the stream
    std::int64_t position = 0; // frames from the loop's start

    ~Decoder() {
        if (open) ov_clear(&file);
    }

    // Follows fread: the result counts items, not bytes, and a short count means the end of the
    // data. With 10 bytes left, a request for 4096 items of size 1 gives 10.
    static size_t ReadBytes(void* into, size_t size, size_t count, void* self) {
        auto& d = *static_cast<Decoder*>(self);
        const std::size_t wanted = size * count;
        const std::size_t n = std::min(wanted, d.bytes->size() - d.at);
        std::memcpy(into, d.bytes->data() + d.at, n);
        d.at += n;
        return size ? n / size : 0;
    }
    // Follows fseek. Standing exactly at the end is allowed, as vorbisfile goes there to find the
    // stream's length. A target outside the bytes leaves the place as it was, so at never passes
    // the size and the subtraction in ReadBytes cannot wrap.
    static int SeekBytes(void* self, ogg_int64_t offset, int whence) {
        auto& d = *static_cast<Decoder*>(self);
        const auto size = static_cast<ogg_int64_t>(d.bytes->size());
        ogg_int64_t to = whence == SEEK_SET ? offset : whence == SEEK_CUR ? static_cast<ogg_int64_t>(d.at) + offset : size + offset;
        if (to < 0 || to > size) return -1;
        d.at = static_cast<std::size_t>(to);
        return 0;
    }
    static long TellBytes(void* self) { return static_cast<long>(static_cast<Decoder*>(self)->at); }
};

namespace {

// A comment's value by name (names are case-insensitive), or empty.
std::string Comment(vorbis_comment* comments, const char* wanted) {
    if (!comments) return {};
    const std::size_t length = std::strlen(wanted);
    for (int i = 0; i < comments->comments; ++i) {
        const char* text = comments->user_comments[i];
        const auto size = static_cast<std::size_t>(comments->comment_lengths[i]);
        // The size is checked first, so text[length] lies inside the comment. For MIXES=3 the name
        // has 5 characters and the comment 7, which leaves a value of 1 character.
        if (size <= length || text[length] != '=') continue;
        bool same = true;
        // Only the stream's side is turned to upper case, so wanted has to be given in capitals.
        for (std::size_t c = 0; c < length && same; ++c)
            same = std::toupper(static_cast<unsigned char>(text[c])) == static_cast<unsigned char>(wanted[c]);
        if (same) return std::string(text + length + 1, size - length - 1);
    }
    return {};
}

// The text has to be a number to its very end: "12" gives 12, while "12a", "-3" and an empty text
// give 0, which callers treat as not given.
std::int64_t Number(const std::string& text) {
    if (text.empty()) return 0;
    char* end = nullptr;
    const long long value = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0' && value > 0 ? value : 0;
}

const char* OpenError(int code) {
    switch (code) {
        case OV_ENOTVORBIS: return "not an Ogg Vorbis stream";
        case OV_EBADHEADER: return "a broken Vorbis header";
        case OV_EVERSION: return "an unknown Vorbis version";
        default: return "cannot be read as Ogg Vorbis";
    }
}

}  // namespace

// Defined here because destroying the decoders needs the full Decoder type.
MusicTrack::~MusicTrack() = default;

std::unique_ptr<MusicTrack> MusicTrack::Open(std::string bytes, std::string& error) {
    std::unique_ptr<MusicTrack> track(new MusicTrack());
    // The bytes move into the track before any decoder opens, since each decoder keeps a pointer
    // to them there.
    track->bytes_ = std::move(bytes);
    // No close callback: the bytes belong to the track, so ov_clear has nothing to close.
    const ov_callbacks callbacks{&Decoder::ReadBytes, &Decoder::SeekBytes, nullptr, &Decoder::TellBytes};
    auto first = std::make_unique<Decoder>();
    first->bytes = &track->bytes_;
    if (int code = ov_open_callbacks(first.get(), &first->file, nullptr, 0, callbacks); code != 0) {
        error = OpenError(code);
        return nullptr;
    }
    first->open = true;
    const vorbis_info* info = ov_info(&first->file, -1);
    const ogg_int64_t total = ov_pcm_total(&first->file, -1);
    if (!info || total <= 0) {
        error = "an Ogg Vorbis stream of no length";
        return nullptr;
    }
    // Nothing in this class resamples, so another rate would play at the wrong pitch and speed.
    if (info->rate != kRate) {
        error = "music is played at " + std::to_string(kRate) + " Hz, and this stream is at " + std::to_string(info->rate) + " Hz";
        return nullptr;
    }
    vorbis_comment* comments = ov_comment(&first->file, -1);
    std::int64_t mixes = Number(Comment(comments, "MIXES"));
    if (mixes < 1 || mixes > kMaxMixes) mixes = 1;  // as ClipInfo reads it
    // The mixes are found by length alone: 882000 frames in 2 mixes give 441000 each, while a
    // remainder would shift every later start.
    if (total % mixes != 0) {
        error = "its " + std::to_string(mixes) + " mixes are not of one length (" + std::to_string(total) + " frames in all)";
        return nullptr;
    }
    track->channels_ = info->channels;
    track->loopFrames_ = total / mixes;
    // 0 when the comment is missing, and then the player switches mixes without waiting for a bar.
    track->barFrames_ = Number(Comment(comments, "BARFRAMES"));
    track->decoders_.push_back(std::move(first));
    for (std::int64_t mix = 1; mix < mixes; ++mix) {
        auto decoder = std::make_unique<Decoder>();
        decoder->bytes = &track->bytes_;
        if (ov_open_callbacks(decoder.get(), &decoder->file, nullptr, 0, callbacks) != 0) {
            error = "cannot be opened a second time";
            return nullptr;
        }
        decoder->open = true;
        // With 441000 frames to a mix, the third (mix 2) starts at frame 882000.
        decoder->start = mix * track->loopFrames_;
        track->decoders_.push_back(std::move(decoder));
    }
    // Seeking now brings a stream that cannot be sought to light while loading, and spares the
    // first switch to a mix a search from the stream's beginning.
    for (int mix = 0; mix < track->mixes(); ++mix)
        if (!track->Seek(mix, 0)) {
            error = "cannot be sought to the start of mix " + std::to_string(mix + 1);
            return nullptr;
        }
    return track;
}

bool MusicTrack::Seek(int mix, std::int64_t frame) {
    // A frame equal to loopFrames_ is allowed: when a bar line falls on the loop's end, the new
    // mix is sent there before both go back to 0.
    if (mix < 0 || mix >= mixes() || frame < 0 || frame > loopFrames_) return false;
    Decoder& d = *decoders_[static_cast<std::size_t>(mix)];
    // A decoder standing there already (the first mix at its start, as opened) needs no seek.
    if (ov_pcm_tell(&d.file) != d.start + frame && ov_pcm_seek(&d.file, d.start + frame) != 0) return false;
    d.position = frame;
    return true;
}

std::int64_t MusicTrack::Position(int mix) const {
    return mix >= 0 && mix < mixes() ? decoders_[static_cast<std::size_t>(mix)]->position : 0;
}

// Gives the number of frames written, fewer than asked at the loop's end or when decoding fails.
// It does not wrap around; the caller seeks back to 0 for that.
int MusicTrack::Read(int mix, float* stereo, int frames) {
    if (mix < 0 || mix >= mixes() || frames <= 0) return 0;
    Decoder& d = *decoders_[static_cast<std::size_t>(mix)];
    int written = 0;
    int holes = 0;  // a gap in the stream is skipped; a stream of nothing but gaps ends
    while (written < frames && d.position < loopFrames_) {
        // Stops at the end of this mix; the stream itself runs straight on into the next one.
        const auto wanted = static_cast<int>(std::min<std::int64_t>(frames - written, loopFrames_ - d.position));
        float** pcm = nullptr;
        int link = 0;
        // Vorbis hands out at most one decoded block at a time, often less than wanted, hence the
        // loop. pcm points into the decoder's own buffers, one per channel, good only until the
        // next call.
        const long got = ov_read_float(&d.file, &pcm, wanted, &link);
        // Seven gaps in one call are skipped; the eighth, being negative, falls through to the
        // break below.
        if (got == OV_HOLE && ++holes < 8) continue;
        if (got <= 0) break;
        const float* left = pcm[0];
        // Mono goes to both sides; of more than two channels only the first two are used.
        const float* right = channels_ > 1 ? pcm[1] : pcm[0];
        float* out = stereo + static_cast<std::ptrdiff_t>(written) * 2;
        for (long i = 0; i < got; ++i) {
            out[2 * i] = left[i];
            out[2 * i + 1] = right[i];
        }
        written += static_cast<int>(got);
        d.position += got;
    }
    return written;
}

// Decodes every mix to its end and throws the sound away, to prove that the whole file can be
// read. It moves the same decoders that playback reads, so it must not run while the track plays.
bool MusicTrack::DecodeAll(std::string& error) {
    std::vector<float> buffer(4096 * 2);
    for (int mix = 0; mix < mixes(); ++mix) {
        if (!Seek(mix, 0)) {
            error = "cannot be sought to the start of mix " + std::to_string(mix + 1);
            return false;
        }
        while (Position(mix) < loopFrames_) {
            // Each pass either moves the position on or gives 0, so the loop ends even on a broken
            // stream.
            if (Read(mix, buffer.data(), 4096) == 0) {
                error = "does not decode past frame " + std::to_string(Position(mix)) + " of " + std::to_string(loopFrames_) +
                        (mixes() > 1 ? " of mix " + std::to_string(mix + 1) : "");
                Seek(mix, 0);
                return false;
            }
        }
        Seek(mix, 0);
    }
    return true;
}

}  // namespace engine
