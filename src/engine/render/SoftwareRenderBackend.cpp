#include "engine/render/SoftwareRenderBackend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "engine/core/WorkerPool.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {
using Texture = SoftwareRenderBackend::Texture;
using Clip = SoftwareRenderBackend::Clip;

// The picture is filled in bands whose height is a multiple of this many rows, each band on its own
// (possibly on several threads).
constexpr int kBandRows = 16;
// Bands per thread: enough that a thread which starts late or is held up leaves little for the rest.
constexpr int kBandsPerThread = 8;
// The most two vertex colours of a triangle may differ in any channel for it to be drawn in one colour.
constexpr int kCloseColours = 6;

// x / 255 for x in 0 .. 255 * 255, rounded.
inline std::uint32_t Div255(std::uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

// The red and blue bytes of two colours blended by a (0..255): both lanes in one multiply each.
inline std::uint32_t BlendRB(std::uint32_t src, std::uint32_t dst, std::uint32_t a) {
    std::uint32_t x = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * (255u - a);
    return ((x + 0x10001u + ((x >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
}

// How a span's colour changes the texels: not at all, only in alpha, or in every channel.
enum class Tint { NONE, ALPHA, FULL };

// One texel of the span, blended onto one pixel.
template <Tint T, BlendMode Mode>
inline void Blend(std::uint32_t& d, std::uint32_t s, Color32 c) {
    std::uint32_t a = s >> 24;
    if (T != Tint::NONE) a = Div255(a * c.a);
    if (a == 0) return;
    if (T == Tint::FULL)
        s = (Div255(((s >> 16) & 255u) * c.r) << 16) | (Div255(((s >> 8) & 255u) * c.g) << 8) | Div255((s & 255u) * c.b);
    if (Mode == BlendMode::ADDITIVE) {
        std::uint32_t r = std::min(255u, ((d >> 16) & 255u) + Div255(((s >> 16) & 255u) * a));
        std::uint32_t g = std::min(255u, ((d >> 8) & 255u) + Div255(((s >> 8) & 255u) * a));
        std::uint32_t b = std::min(255u, (d & 255u) + Div255((s & 255u) * a));
        d = 0xFF000000u | (r << 16) | (g << 8) | b;
    } else if (a == 255) {
        d = s | 0xFF000000u;
    } else {
        std::uint32_t g = Div255(((s >> 8) & 255u) * a + ((d >> 8) & 255u) * (255u - a));
        d = 0xFF000000u | BlendRB(s, d, a) | (g << 8);
    }
}

#if defined(__SSE2__)
// x / 255 in each 16-bit lane for x in 0 .. 255 * 255, rounded (the lanes' Div255).
inline __m128i Div255x8(__m128i x) {
    const __m128i one = _mm_set1_epi16(1);
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8);
}
#endif

#if defined(__SSE2__)
// Four texels blended onto four pixels at once; the scalar Blend above does the same one at a time.
template <Tint T, BlendMode Mode>
inline void Blend4(std::uint32_t* dst, __m128i src, Color32 c) {
    const __m128i zero = _mm_setzero_si128();
    __m128i a = _mm_srli_epi32(src, 24);
    if (T != Tint::NONE) {  // alpha * c.a / 255 in the low half of each lane
        __m128i x = _mm_mullo_epi16(a, _mm_set1_epi32(c.a));
        a = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(x, _mm_set1_epi32(1)), _mm_srli_epi32(x, 8)), 8);
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) return;  // all four transparent
    if (T != Tint::FULL && Mode == BlendMode::ALPHA && _mm_movemask_epi8(_mm_cmpeq_epi32(a, _mm_set1_epi32(255))) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), src);  // all four opaque
        return;
    }
    __m128i a16 = _mm_packs_epi32(a, a);
    a16 = _mm_unpacklo_epi16(a16, a16);
    __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
    __m128i sLo = _mm_unpacklo_epi8(src, zero), sHi = _mm_unpackhi_epi8(src, zero);
    if (T == Tint::FULL) {
        __m128i tint = _mm_setr_epi16(c.b, c.g, c.r, 255, c.b, c.g, c.r, 255);
        sLo = Div255x8(_mm_mullo_epi16(sLo, tint));
        sHi = Div255x8(_mm_mullo_epi16(sHi, tint));
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    __m128i out;
    if (Mode == BlendMode::ADDITIVE) {
        __m128i add = _mm_packus_epi16(Div255x8(_mm_mullo_epi16(sLo, aLo)), Div255x8(_mm_mullo_epi16(sHi, aHi)));
        out = _mm_adds_epu8(d, add);
    } else {
        const __m128i full = _mm_set1_epi16(255);
        __m128i dLo = _mm_unpacklo_epi8(d, zero), dHi = _mm_unpackhi_epi8(d, zero);
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(sLo, aLo), _mm_mullo_epi16(dLo, _mm_sub_epi16(full, aLo)));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(sHi, aHi), _mm_mullo_epi16(dHi, _mm_sub_epi16(full, aHi)));
        out = _mm_packus_epi16(Div255x8(lo), Div255x8(hi));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(out, _mm_set1_epi32(static_cast<int>(0xFF000000u))));
}
#endif

#if defined(__SSE2__)
// A blend of four pixels kept to the first `rest` (1 to 3), done on a copy: the pixels after them may
// belong to a band another thread is filling.
template <typename Blend>
inline void Tail(std::uint32_t* dst, int rest, Blend&& blend) {
    alignas(16) std::uint32_t four[4] = {};
    std::copy(dst, dst + rest, four);
    blend(four);
    std::copy(four, four + rest, dst);
}
#endif

// A row of pixels sampling the texture along a straight line of texel positions (16.16 fixed point).
// Without `Clamp` every position must lie on the texture.
template <Tint T, BlendMode Mode, bool Clamp>
void Span(std::uint32_t* dst, int n, const Texture& tex, std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv,
          Color32 c) {
    const std::int32_t maxU = (tex.width - 1) << 16, maxV = (tex.height - 1) << 16;
    auto at = [&](std::int32_t pu, std::int32_t pv) {
        if (Clamp) pu = std::clamp(pu, 0, maxU), pv = std::clamp(pv, 0, maxV);
        return tex.pixels[static_cast<std::ptrdiff_t>(pv >> 16) * tex.width + (pu >> 16)];
    };
    int i = 0;
#if defined(__SSE2__)
    const std::uint32_t* row = tex.pixels + static_cast<std::ptrdiff_t>(std::clamp(v, 0, maxV) >> 16) * tex.width;
    if (!Clamp && dv == 0 && du == 65536) {  // a sprite at its own size: texels side by side
        const std::uint32_t* first = row + (u >> 16);
        for (; i + 4 <= n; i += 4) Blend4<T, Mode>(dst + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + i)), c);
        u += i * du;
    } else if (!Clamp && dv == 0) {  // along one texture row, scaled
        for (; i + 4 <= n; i += 4, u += 4 * du) {
            __m128i src = _mm_setr_epi32(static_cast<int>(row[u >> 16]), static_cast<int>(row[(u + du) >> 16]),
                                         static_cast<int>(row[(u + 2 * du) >> 16]), static_cast<int>(row[(u + 3 * du) >> 16]));
            Blend4<T, Mode>(dst + i, src, c);
        }
    } else {
        for (; i + 4 <= n; i += 4, u += 4 * du, v += 4 * dv) {
            __m128i src = _mm_setr_epi32(static_cast<int>(at(u, v)), static_cast<int>(at(u + du, v + dv)),
                                         static_cast<int>(at(u + 2 * du, v + 2 * dv)), static_cast<int>(at(u + 3 * du, v + 3 * dv)));
            Blend4<T, Mode>(dst + i, src, c);
        }
    }
    if (i < n) {  // the last one to three pixels
        const int rest = n - i;
        auto texel = [&](int k) { return static_cast<int>(at(u + std::min(k, rest - 1) * du, v + std::min(k, rest - 1) * dv)); };
        __m128i src = _mm_setr_epi32(texel(0), texel(1), texel(2), texel(3));
        Tail(dst + i, rest, [&](std::uint32_t* d) { Blend4<T, Mode>(d, src, c); });
    }
#else
    for (; i < n; ++i, u += du, v += dv) Blend<T, Mode>(dst[i], at(u, v), c);
#endif
}

// Rows of spans one below the other; row r starts at (u + r * duRow, v + r * dvRow). One call fills a
// whole upright quad, so a small particle costs no call per row.
template <Tint T, BlendMode Mode, bool Clamp>
void Rows(std::uint32_t* dst, int pitch, int rows, int n, const Texture& tex, std::int32_t u, std::int32_t v, std::int32_t du,
          std::int32_t dv, std::int32_t duRow, std::int32_t dvRow, Color32 c) {
    for (int r = 0; r < rows; ++r, dst += pitch, u += duRow, v += dvRow) Span<T, Mode, Clamp>(dst, n, tex, u, v, du, dv, c);
}

using SpanFn = void (*)(std::uint32_t*, int, int, int, const Texture&, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                        std::int32_t, std::int32_t, Color32);

// Two texels blended by f/256 of the second, all four channels.
inline std::uint32_t Lerp2(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    std::uint32_t rb = (((a & 0xFF00FFu) * (256u - f) + (b & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    std::uint32_t ag = ((((a >> 8) & 0xFF00FFu) * (256u - f) + ((b >> 8) & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
    return rb | (ag << 8);
}

#if defined(__SSE2__)
// Four premultiplied texels (colour already times alpha) blended onto four pixels.
template <Tint T, BlendMode Mode>
inline void Blend4Premultiplied(std::uint32_t* dst, __m128i src, Color32 c) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(src, 24), zero)) == 0xFFFF) return;
    __m128i sLo = _mm_unpacklo_epi8(src, zero), sHi = _mm_unpackhi_epi8(src, zero);
    if (T != Tint::NONE) {  // a premultiplied colour scales in every channel, alpha included
        __m128i tint = T == Tint::FULL ? _mm_setr_epi16(c.b, c.g, c.r, c.a, c.b, c.g, c.r, c.a) : _mm_set1_epi16(c.a);
        if (T == Tint::FULL) {  // the colour channels also take the alpha's share
            __m128i ca = _mm_set1_epi16(c.a);
            tint = Div255x8(_mm_mullo_epi16(tint, ca));
            tint = _mm_or_si128(_mm_and_si128(tint, _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0)), _mm_setr_epi16(0, 0, 0, c.a, 0, 0, 0, c.a));
        }
        sLo = Div255x8(_mm_mullo_epi16(sLo, tint));
        sHi = Div255x8(_mm_mullo_epi16(sHi, tint));
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst));
    __m128i out;
    if (Mode == BlendMode::ADDITIVE) {
        out = _mm_adds_epu8(d, _mm_packus_epi16(sLo, sHi));
    } else {
        __m128i aLo = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i aHi = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i dLo = Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLo)));
        __m128i dHi = Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHi)));
        out = _mm_packus_epi16(_mm_add_epi16(sLo, dLo), _mm_add_epi16(sHi, dHi));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst), _mm_or_si128(out, _mm_set1_epi32(static_cast<int>(0xFF000000u))));
}

// A row of an upright sprite drawn at least twice its size: each pixel blends the four texels around
// it (bilinear), so enlarged soft shapes keep smooth edges. `scratch` holds the row's texels blended
// between the two texture rows, one more than the row reaches.
template <Tint T, BlendMode Mode>
void SmoothSpan(std::uint32_t* dst, int n, const Texture& tex, std::int32_t u, std::int32_t v, std::int32_t du, Color32 c,
                std::vector<std::uint32_t>& scratch) {
    u = std::max(0, u - 32768);  // sample between texel centres
    v = std::clamp(v - 32768, 0, (tex.height - 1) << 16);
    const std::uint32_t* top = tex.pixels + static_cast<std::ptrdiff_t>(v >> 16) * tex.width;
    const std::uint32_t* bottom = tex.pixels + static_cast<std::ptrdiff_t>(std::min((v >> 16) + 1, tex.height - 1)) * tex.width;
    const std::uint32_t fy = (static_cast<std::uint32_t>(v) >> 8) & 255u;
    const int first = std::clamp(u >> 16, 0, tex.width - 1);
    const int last = std::clamp(((u + du * (n - 1)) >> 16) + 1, first, tex.width - 1);
    const int count = last - first + 1;
    scratch.resize(static_cast<std::size_t>(count + 4));
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256);
    const __m128i alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    auto premultiply = [&](__m128i half) {  // two texels in 16-bit lanes: colour times alpha, alpha kept
        __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(half, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        __m128i pm = Div255x8(_mm_mullo_epi16(half, a));
        const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, -1, 0, 0, 0, -1);
        return _mm_or_si128(_mm_andnot_si128(alphaLanes, pm), _mm_and_si128(alphaLanes, half));
    };
    auto mix = [&](__m128i a, __m128i b, __m128i w) {  // (a * (256 - w) + b * w) / 256 per lane
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(full, w)), _mm_mullo_epi16(b, w)), 8);
    };
    // The row's texels blended between the two texture rows, premultiplied so a clear texel's colour
    // never bleeds into a visible one; four at a time, the last group reading into the padding.
    const __m128i wy = _mm_set1_epi16(static_cast<short>(fy));
    for (int k = 0; k < count; k += 4) {
        int at = std::min(first + k, tex.width - 4 > 0 ? tex.width - 4 : 0);
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(top + at));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bottom + at));
        __m128i lo = mix(premultiply(_mm_unpacklo_epi8(t, zero)), premultiply(_mm_unpacklo_epi8(b, zero)), wy);
        __m128i hi = mix(premultiply(_mm_unpackhi_epi8(t, zero)), premultiply(_mm_unpackhi_epi8(b, zero)), wy);
        alignas(16) std::uint32_t four[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(four), _mm_packus_epi16(lo, hi));
        for (int j = 0; j < 4 && k + j < count; ++j) scratch[static_cast<std::size_t>(k + j)] = four[j + first + k - at];
    }
    scratch[static_cast<std::size_t>(count)] = scratch[static_cast<std::size_t>(count - 1)];
    // Positions within the row: from `first` on, never past one beyond `last`.
    const std::uint32_t* row = scratch.data() - first;
    __m128i uv = _mm_setr_epi32(u, u + du, u + 2 * du, u + 3 * du);
    const __m128i step = _mm_set1_epi32(4 * du), byte = _mm_set1_epi32(255);
    int i = 0;
    for (; i + 4 <= n; i += 4, uv = _mm_add_epi32(uv, step)) {
        alignas(16) std::int32_t x[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(x), _mm_srai_epi32(uv, 16));
        __m128i left = _mm_setr_epi32(static_cast<int>(row[x[0]]), static_cast<int>(row[x[1]]), static_cast<int>(row[x[2]]),
                                      static_cast<int>(row[x[3]]));
        __m128i right = _mm_setr_epi32(static_cast<int>(row[x[0] + 1]), static_cast<int>(row[x[1] + 1]), static_cast<int>(row[x[2] + 1]),
                                       static_cast<int>(row[x[3] + 1]));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(_mm_or_si128(left, right), alpha), zero)) == 0xFFFF) continue;
        __m128i w = _mm_and_si128(_mm_srli_epi32(uv, 8), byte);
        __m128i w16 = _mm_packs_epi32(w, w);
        w16 = _mm_unpacklo_epi16(w16, w16);
        __m128i lo = mix(_mm_unpacklo_epi8(left, zero), _mm_unpacklo_epi8(right, zero), _mm_unpacklo_epi32(w16, w16));
        __m128i hi = mix(_mm_unpackhi_epi8(left, zero), _mm_unpackhi_epi8(right, zero), _mm_unpackhi_epi32(w16, w16));
        Blend4Premultiplied<T, Mode>(dst + i, _mm_packus_epi16(lo, hi), c);
    }
    if (i < n) {  // the last one to three pixels
        u += i * du;
        alignas(16) std::uint32_t texels[4];
        const int rest = n - i;
        for (int k = 0; k < 4; ++k) {
            std::int32_t pu = u + std::min(k, rest - 1) * du;
            texels[k] = Lerp2(row[pu >> 16], row[(pu >> 16) + 1], (static_cast<std::uint32_t>(pu) >> 8) & 255u);
        }
        __m128i src = _mm_load_si128(reinterpret_cast<const __m128i*>(texels));
        Tail(dst + i, rest, [&](std::uint32_t* d) { Blend4Premultiplied<T, Mode>(d, src, c); });
    }
}

using SmoothFn = void (*)(std::uint32_t*, int, const Texture&, std::int32_t, std::int32_t, std::int32_t, Color32,
                          std::vector<std::uint32_t>&);

template <BlendMode Mode>
SmoothFn PickSmoothTint(Color32 c) {
    if (c.r == 255 && c.g == 255 && c.b == 255) return c.a == 255 ? SmoothSpan<Tint::NONE, Mode> : SmoothSpan<Tint::ALPHA, Mode>;
    return SmoothSpan<Tint::FULL, Mode>;
}

SmoothFn PickSmooth(Color32 c, BlendMode blend) {
    return blend == BlendMode::ADDITIVE ? PickSmoothTint<BlendMode::ADDITIVE>(c) : PickSmoothTint<BlendMode::ALPHA>(c);
}
#endif

template <BlendMode Mode, bool Clamp>
SpanFn PickTint(Color32 c) {
    if (c.r == 255 && c.g == 255 && c.b == 255) return c.a == 255 ? Rows<Tint::NONE, Mode, Clamp> : Rows<Tint::ALPHA, Mode, Clamp>;
    return Rows<Tint::FULL, Mode, Clamp>;
}

SpanFn PickSpan(Color32 c, BlendMode blend, bool clamp) {
    if (blend == BlendMode::ADDITIVE) return clamp ? PickTint<BlendMode::ADDITIVE, true>(c) : PickTint<BlendMode::ADDITIVE, false>(c);
    return clamp ? PickTint<BlendMode::ALPHA, true>(c) : PickTint<BlendMode::ALPHA, false>(c);
}

// A row of pixels all blended with one texel s under the colour c.
template <BlendMode Mode>
void FillRow(std::uint32_t* dst, int n, std::uint32_t s, Color32 c) {
    const std::uint32_t a = Div255((s >> 24) * c.a);  // the texel tinted once for the whole row
    if (a == 0) return;
    s = (a << 24) | (Div255(((s >> 16) & 255u) * c.r) << 16) | (Div255(((s >> 8) & 255u) * c.g) << 8) | Div255((s & 255u) * c.b);
    if (Mode == BlendMode::ALPHA && a == 255) {
        std::fill_n(dst, n, s);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(s));
    for (; i + 4 <= n; i += 4) Blend4<Tint::NONE, Mode>(dst + i, four, c);
#endif
    for (; i < n; ++i) Blend<Tint::NONE, Mode>(dst[i], s, c);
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
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0xFF000000u), scratch_(static_cast<std::size_t>(bandCount())) {}

int SoftwareRenderBackend::BandRows(int height, int threads) {
    if (threads <= 1) return std::max(kBandRows, (height + kBandRows - 1) / kBandRows * kBandRows);  // one band: no split to pay for
    const int bands = threads * kBandsPerThread;
    const int rows = (std::max(1, height) + bands - 1) / bands;
    return std::max(kBandRows, (rows + kBandRows - 1) / kBandRows * kBandRows);
}

WorkerPool* SoftwareRenderBackend::DefaultWorkers() { return &WorkerPool::Shared(); }

int SoftwareRenderBackend::bandCount() const { return (height_ + bandRows_ - 1) / bandRows_; }

void SoftwareRenderBackend::Clear(Color color) {
    drawCalls_ = 0;
    const Color32 c = Color32::From(color);
    clearTo_ = 0xFF000000u | (static_cast<std::uint32_t>(c.r) << 16) | (static_cast<std::uint32_t>(c.g) << 8) | c.b;
    clearPending_ = true;
}

void SoftwareRenderBackend::Draw(const DrawList& list, const TextureAtlas& atlas) {
    Bin(list, atlas);
    ForEachBand([this, &list](int b) { DrawBand(list, b); });
    clearPending_ = false;
}

const std::uint32_t* SoftwareRenderBackend::pixels() const {
    if (clearPending_) {  // cleared and nothing drawn since
        std::fill(pixels_.begin(), pixels_.end(), clearTo_);
        clearPending_ = false;
    }
    return pixels_.data();
}

template <typename Task>
void SoftwareRenderBackend::ForEachBand(Task&& task) {
    if (workers_) workers_->ForEach(bandCount(), task);
    else for (int b = 0; b < bandCount(); ++b) task(b);
}

void SoftwareRenderBackend::Bin(const DrawList& list, const TextureAtlas& atlas) {
    const std::vector<Vertex>& vertices = list.vertices();
    const std::vector<int>& indices = list.indices();
    batches_.clear();
    primitives_.clear();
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
        mine = {Texture{atlas.pagePixels(batch.page), atlas.pageWidth(batch.page), atlas.pageHeight(batch.page)}, clip, batch.blend};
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
            }
            i += quad ? 6 : 3;
        }
    }
    SortIntoBands();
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
    if (clearPending_)  // the clear is done band by band, just before the band is drawn
        std::fill(pixels_.begin() + static_cast<std::ptrdiff_t>(rowLo) * width_, pixels_.begin() + static_cast<std::ptrdiff_t>(rowHi) * width_,
                  clearTo_);
    const auto b = static_cast<std::size_t>(band);
    for (int item = bandStart_[b]; item < bandStart_[b + 1]; ++item) {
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
            DrawQuad(q, batch.texture, clip, batch.blend, scratch);
        } else {
            DrawTriangle(at(k[0]), at(k[1]), at(k[2]), batch.texture, clip, batch.blend);
        }
    }
}

void SoftwareRenderBackend::DrawQuad(const Vertex* q[4], const Texture& texture, const Clip& clip, BlendMode blend,
                                     std::vector<std::uint32_t>& scratch) {
    const Vertex &p0 = *q[0], &p1 = *q[1], &p2 = *q[2], &p3 = *q[3];
    bool parallelogram = std::fabs(p0.x + p2.x - p1.x - p3.x) < 0.01f && std::fabs(p0.y + p2.y - p1.y - p3.y) < 0.01f &&
                         std::fabs(p0.u + p2.u - p1.u - p3.u) < 1e-5f && std::fabs(p0.v + p2.v - p1.v - p3.v) < 1e-5f;
    bool uniform = p0.color == p1.color && p0.color == p2.color && p0.color == p3.color;
    if (!parallelogram || !uniform) {  // two triangles (of one colour: filled a row at a time)
        DrawTriangle(p0, p1, p2, texture, clip, blend);
        DrawTriangle(p0, p2, p3, texture, clip, blend);
        return;
    }
    if (p0.color.a == 0) return;
    // Screen point = p0 + s * e1 + t * e2 with (s, t) in [0, 1)^2.
    float e1x = p1.x - p0.x, e1y = p1.y - p0.y, e2x = p3.x - p0.x, e2y = p3.y - p0.y;
    if (std::fabs(e1y) < 1e-4f && std::fabs(e2x) < 1e-4f && std::fabs(e1x) > 1e-6f && std::fabs(e2y) > 1e-6f) {
        DrawRect(q, texture, clip, blend, scratch);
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
                                     std::vector<std::uint32_t>& scratch) {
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
    if (fdv == 0 && fdu > 0 && fdu <= 32768 && texture.width >= 4) {  // enlarged at least twice: smooth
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
            s = Lerp2(texel(row), texel(row + 1), static_cast<std::uint32_t>((below - static_cast<float>(row)) * 256.0f));
        } else {
            s = texel(static_cast<int>(std::floor(at)));
        }
        std::uint32_t* dst = pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x0;
        if (blend == BlendMode::ADDITIVE) FillRow<BlendMode::ADDITIVE>(dst, x1 - x0, s, color);
        else FillRow<BlendMode::ALPHA>(dst, x1 - x0, s, color);
    }
}

void SoftwareRenderBackend::FillTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture& texture, const Clip& clip,
                                         BlendMode blend) {
    // A triangle of one colour, a row at a time: each row covers the pixel centres from its left edge
    // up to (not including) its right edge, and rows from the top vertex up to the bottom one, so two
    // triangles sharing an edge neither leave a gap nor blend a pixel twice. Texel positions are an
    // affine function of the pixel, worked out from the vertices alone.
    const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-6f || a.color.a == 0) return;
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    const float inv = 1.0f / area;
    const float dudx = ((b.u - a.u) * (c.y - a.y) - (c.u - a.u) * (b.y - a.y)) * inv * tw;
    const float dudy = ((c.u - a.u) * (b.x - a.x) - (b.u - a.u) * (c.x - a.x)) * inv * tw;
    const float dvdx = ((b.v - a.v) * (c.y - a.y) - (c.v - a.v) * (b.y - a.y)) * inv * th;
    const float dvdy = ((c.v - a.v) * (b.x - a.x) - (b.v - a.v) * (c.x - a.x)) * inv * th;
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
    SpanFn clamped = PickSpan(a.color, blend, true), direct = PickSpan(a.color, blend, false);
    const std::int32_t maxU = (texture.width - 1) << 16, maxV = (texture.height - 1) << 16;
    auto onTexture = [&](std::int32_t u, std::int32_t v) { return u >= 0 && v >= 0 && u <= maxU && v <= maxV; };
    const auto du = static_cast<std::int32_t>(dudx * 65536.0f), dv = static_cast<std::int32_t>(dvdx * 65536.0f);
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
        if (x1 <= x0) continue;
        const float qx = static_cast<float>(x0) + 0.5f - a.x, qy = py - a.y;
        const auto u = static_cast<std::int32_t>((a.u * tw + dudx * qx + dudy * qy) * 65536.0f);
        const auto v = static_cast<std::int32_t>((a.v * th + dvdx * qx + dvdy * qy) * 65536.0f);
        const int n = x1 - x0;
        // Positions are linear along the row: both ends on the texture means every one is.
        const bool inside = onTexture(u, v) && onTexture(u + du * (n - 1), v + dv * (n - 1));
        (inside ? direct : clamped)(pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x0, width_, 1, n, texture, u, v, du, dv, 0, 0,
                                    a.color);
    }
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
    float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
    if (std::fabs(area) < 1e-6f) return;
    int x0 = std::max(clip.x0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
    int x1 = std::min(clip.x1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
    int y0 = std::max(clip.y0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
    int y1 = std::min(clip.y1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
    const float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float w0 = ((b.x - px) * (c.y - py) - (c.x - px) * (b.y - py)) / area;
            float w1 = ((c.x - px) * (a.y - py) - (a.x - px) * (c.y - py)) / area;
            float w2 = 1.0f - w0 - w1;
            if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
            auto mix = [&](std::uint8_t ca, std::uint8_t cb, std::uint8_t cc) {
                return static_cast<std::uint8_t>(std::clamp(w0 * ca + w1 * cb + w2 * cc + 0.5f, 0.0f, 255.0f));
            };
            Color32 color{mix(a.color.r, b.color.r, c.color.r), mix(a.color.g, b.color.g, c.color.g),
                          mix(a.color.b, b.color.b, c.color.b), mix(a.color.a, b.color.a, c.color.a)};
            float u = (w0 * a.u + w1 * b.u + w2 * c.u) * tw, v = (w0 * a.v + w1 * b.v + w2 * c.v) * th;
            PickSpan(color, blend, true)(pixels_.data() + static_cast<std::ptrdiff_t>(y) * width_ + x, width_, 1, 1, texture,
                                         static_cast<std::int32_t>(u * 65536.0f), static_cast<std::int32_t>(v * 65536.0f), 0, 0, 0, 0, color);
        }
}

}  // namespace engine
