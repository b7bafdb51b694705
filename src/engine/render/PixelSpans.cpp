#include "engine/render/PixelSpans.h"

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::pixels {

namespace {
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
#endif
    // The last pixels (one to three after the groups of four), one at a time: the pixels after them may
    // belong to a band another thread is filling.
    for (; i < n; ++i, u += du, v += dv) Blend<T, Mode>(dst[i], at(u, v), c);
}

// Rows of spans one below the other; row r starts at (u + r * duRow, v + r * dvRow). One call fills a
// whole upright quad, so a small particle costs no call per row.
template <Tint T, BlendMode Mode, bool Clamp>
void Rows(std::uint32_t* dst, int pitch, int rows, int n, const Texture& tex, std::int32_t u, std::int32_t v, std::int32_t du,
          std::int32_t dv, std::int32_t duRow, std::int32_t dvRow, Color32 c) {
    for (int r = 0; r < rows; ++r, dst += pitch, u += duRow, v += dvRow) Span<T, Mode, Clamp>(dst, n, tex, u, v, du, dv, c);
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
        // Four pixels between texels that are all one (inside a shape of one colour, or clear around
        // it) blend that texel whatever their weights: no gathering, no mixing.
        const std::uint32_t one = row[x[0]];
        bool flat = true;
        for (int k = x[0] + 1; k <= x[3] + 1 && flat; ++k) flat = row[k] == one;
        if (flat) {
            if ((one >> 24) != 0) Blend4Premultiplied<T, Mode>(dst + i, _mm_set1_epi32(static_cast<int>(one)), c);
            continue;
        }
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

// What a smooth row comes to over texels that are all one premultiplied texel: every pixel blends it,
// four at a time and then the last one to three, as SmoothSpan goes.
// The colour is taken into the texel once, as Blend4Premultiplied takes it into each group of four.
template <BlendMode Mode>
void FlatSmoothRowOf(std::uint32_t* dst, int n, std::uint32_t premultiplied, Color32 c) {
    std::uint32_t tint[4] = {c.b, c.g, c.r, c.a};  // by channel, blue first as in the texel
    if (c.r == 255 && c.g == 255 && c.b == 255) {
        tint[0] = tint[1] = tint[2] = c.a;  // only the alpha: every premultiplied channel scales by it
    } else {
        for (int k = 0; k < 3; ++k) tint[k] = Div255(tint[k] * c.a);  // the colour channels also take the alpha's share
    }
    std::uint32_t s = 0;
    for (int k = 0; k < 4; ++k) s |= Div255(((premultiplied >> (8 * k)) & 255u) * tint[k]) << (8 * k);
    if ((s >> 24) == 0) return;
    const __m128i src = _mm_set1_epi32(static_cast<int>(s));
    int i = 0;
    for (; i + 4 <= n; i += 4) Blend4Premultiplied<Tint::NONE, Mode>(dst + i, src, c);
    if (i < n) Tail(dst + i, n - i, [&](std::uint32_t* d) { Blend4Premultiplied<Tint::NONE, Mode>(d, src, c); });
}

template <BlendMode Mode>
SmoothFn PickSmoothTint(Color32 c) {
    if (c.r == 255 && c.g == 255 && c.b == 255) return c.a == 255 ? SmoothSpan<Tint::NONE, Mode> : SmoothSpan<Tint::ALPHA, Mode>;
    return SmoothSpan<Tint::FULL, Mode>;
}

#endif

template <BlendMode Mode, bool Clamp>
SpanFn PickTint(Color32 c) {
    if (c.r == 255 && c.g == 255 && c.b == 255) return c.a == 255 ? Rows<Tint::NONE, Mode, Clamp> : Rows<Tint::ALPHA, Mode, Clamp>;
    return Rows<Tint::FULL, Mode, Clamp>;
}

// A row of pixels all blended with one texel s under the colour c.
template <BlendMode Mode>
void FillRowOf(std::uint32_t* dst, int n, std::uint32_t s, Color32 c) {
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

// A row of a triangle whose colour and texel position change across it: f holds the texel column and
// row and the red, green, blue and alpha at the first pixel, d what each gains a pixel to the right.
template <BlendMode Mode>
void ShadeRowOf(std::uint32_t* dst, int n, const Texture& tex, std::array<float, 6> f, const std::array<float, 6>& d) {
    const std::int32_t maxU = (tex.width - 1) << 16, maxV = (tex.height - 1) << 16;
    auto byte = [](float x) { return static_cast<std::uint8_t>(std::clamp(x + 0.5f, 0.0f, 255.0f)); };
    for (int i = 0; i < n; ++i) {
        const std::int32_t u = std::clamp(static_cast<std::int32_t>(f[0] * 65536.0f), 0, maxU);
        const std::int32_t v = std::clamp(static_cast<std::int32_t>(f[1] * 65536.0f), 0, maxV);
        const std::uint32_t texel = tex.pixels[static_cast<std::ptrdiff_t>(v >> 16) * tex.width + (u >> 16)];
        Blend<Tint::FULL, Mode>(dst[i], texel, Color32{byte(f[2]), byte(f[3]), byte(f[4]), byte(f[5])});
        for (std::size_t k = 0; k < f.size(); ++k) f[k] += d[k];
    }
}
}  // namespace

SpanFn PickSpan(Color32 c, BlendMode blend, bool clamp) {
    if (blend == BlendMode::ADDITIVE) return clamp ? PickTint<BlendMode::ADDITIVE, true>(c) : PickTint<BlendMode::ADDITIVE, false>(c);
    return clamp ? PickTint<BlendMode::ALPHA, true>(c) : PickTint<BlendMode::ALPHA, false>(c);
}

#if defined(__SSE2__)
SmoothFn PickSmooth(Color32 c, BlendMode blend) {
    return blend == BlendMode::ADDITIVE ? PickSmoothTint<BlendMode::ADDITIVE>(c) : PickSmoothTint<BlendMode::ALPHA>(c);
}

std::uint32_t Premultiply(std::uint32_t texel) {
    const std::uint32_t a = texel >> 24;
    return (a << 24) | (Div255(((texel >> 16) & 255u) * a) << 16) | (Div255(((texel >> 8) & 255u) * a) << 8) | Div255((texel & 255u) * a);
}

void FillSmoothRow(BlendMode blend, std::uint32_t* dst, int n, std::uint32_t premultiplied, Color32 c) {
    if (blend == BlendMode::ADDITIVE) FlatSmoothRowOf<BlendMode::ADDITIVE>(dst, n, premultiplied, c);
    else FlatSmoothRowOf<BlendMode::ALPHA>(dst, n, premultiplied, c);
}
#endif

void FillRow(BlendMode blend, std::uint32_t* dst, int n, std::uint32_t s, Color32 c) {
    if (blend == BlendMode::ADDITIVE) FillRowOf<BlendMode::ADDITIVE>(dst, n, s, c);
    else FillRowOf<BlendMode::ALPHA>(dst, n, s, c);
}

void ShadeRow(BlendMode blend, std::uint32_t* dst, int n, const Texture& tex, const std::array<float, 6>& f, const std::array<float, 6>& d) {
    if (blend == BlendMode::ADDITIVE) ShadeRowOf<BlendMode::ADDITIVE>(dst, n, tex, f, d);
    else ShadeRowOf<BlendMode::ALPHA>(dst, n, tex, f, d);
}

}  // namespace engine::pixels
