/*
 * Blends rows of 32-bit pixels in memory, clipping a sprite to a rectangle and handing each
 * visible stretch to a row routine picked by blend mode. The plain blend runs through up to three
 * stages, eight pixels at a time, then four, then one, each taking up where the last stopped.
 * coverageOf scans a raster once into runs, which blendSprite then uses to pass over clear pixels
 * and copy opaque ones. The row routines check neither bounds nor pixel format, so clipping and
 * canBlendOnto have to come first.
 */
#include "platform/sdl/blend.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// Eight pixels at a time where the processor has AVX2, chosen when blending
// (the build itself targets processors without it).
#if defined(__x86_64__) && defined(__GNUC__)
#define STORYBOOK_BLEND_AVX2 1
#include <immintrin.h>
#endif

namespace sdl {

namespace {

// x * y / 255 for bytes, rounded as SDL's blitters do near enough.
inline Uint32 mul255(Uint32 x, Uint32 y) {
    // Rounds to the nearest without dividing: 200 * 100 gives t = 20128, then (20128 + 78) >> 8 =
    // 78, where 20000 / 255 is 78.4. Multiplying by 255 gives x back unchanged.
    const Uint32 t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

// The modulation unpacked once for a whole run. `plain` speaks for the colour alone, so a caller
// that wants to copy pixels untouched must test `a` as well.
struct Mod {
    Uint32 r, g, b, a;
    bool plain;  // no colour modulation

    explicit Mod(SDL_Color c) : r(c.r), g(c.g), b(c.b), a(c.a), plain(c.r == 255 && c.g == 255 && c.b == 255) {}
    // The top byte comes back as 0, so that callers can OR an alpha into it.
    Uint32 rgb(Uint32 p) const {
        if (plain) return p & 0x00FFFFFFu;
        return mul255((p >> 16) & 0xFF, r) << 16 | mul255((p >> 8) & 0xFF, g) << 8 | mul255(p & 0xFF, b);
    }
    Uint32 alpha(Uint32 p) const { return a == 255 ? p >> 24 : mul255(p >> 24, a); }
};

#if defined(__SSE2__)
// x * y / 255 in each 16-bit lane, rounded as mul255 does (x, y at most 255).
inline __m128i mul255(__m128i x, __m128i y) {
    // The largest sum, 255 * 255 + 128 + 254 = 65407, still fits an unsigned 16-bit lane. Lanes
    // may pass 32767, so the shifts must be the logical ones.
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, y), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// The same sums as blendSpan, four pixels at a time: in 16-bit lanes
// s a + d (255 - a) stays below 65536, and a = 0 or 255 come out exact, so
// clear and opaque pixels need no case of their own.
int blendSpan4(Uint32* d, const Uint32* s, int n, const Mod& m, bool keepsAlpha) {
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(0xFF);
    const __m128i c255 = _mm_set1_epi16(255);
    // The set calls list the highest lane first, so each pixel reads alpha, red, green, blue here,
    // matching 0xAARRGGBB once its bytes are widened. The modulation below must keep the same
    // order.
    const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i mod = _mm_set_epi16(short(m.a), short(m.r), short(m.g), short(m.b), short(m.a), short(m.r),
                                      short(m.g), short(m.b));
    const bool modulated = !m.plain || m.a != 255;
    // ORed into the target's pixels: without an alpha channel their top byte means nothing, and it
    // has to count as 255 for the result to come out opaque.
    const __m128i opaqueTarget = _mm_set1_epi32(keepsAlpha ? 0 : int(0xFF000000u));
    auto half = [&](__m128i s16, __m128i d16) {
        // Modulation comes first, so that the alpha spread over the lanes below already includes
        // it.
        if (modulated) s16 = mul255(s16, mod);
        // Copies each pixel's alpha lane over all four of its lanes. This must happen before the
        // alpha lane is set to 255, or the real alpha would be lost.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s16, 0xFF), 0xFF);
        // The source's alpha lane at 255, so that the result's alpha is a + da (1 - a).
        s16 = _mm_or_si128(s16, _mm_and_si128(alphaLanes, c255));
        const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a), _mm_mullo_epi16(d16, _mm_sub_epi16(c255, a))),
                                        _mm_set1_epi16(128));
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
    // Whole groups of four are handled here and the count done is returned: with n = 7 that is 4,
    // and the caller finishes the other three.
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        const __m128i alpha = _mm_srli_epi32(sp, 24);
        // Four clear pixels leave the target as it is, without even loading it.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        // Four opaque pixels can be stored as they are, but only unmodulated: a tint or fade would
        // still change them.
        if (!modulated && _mm_movemask_epi8(_mm_cmpeq_epi32(alpha, full)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sp);
            continue;
        }
        const __m128i dp = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i)), opaqueTarget);
        const __m128i lo = half(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        const __m128i hi = half(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        // Every lane is at most 255 by now, so packing back to bytes clips nothing, and low and
        // high halves return to their original order.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
    return i;
}
#endif

#if defined(STORYBOOK_BLEND_AVX2)
// blendSpan4's sums on eight pixels: the 256-bit unpacks and packs work on each
// 128-bit half alone, so pixels come back where they were.
__attribute__((target("avx2"))) inline __m256i mul255x8(__m256i x, __m256i y) {
    const __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(x, y), _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// Does for eight pixels what `half` does in blendSpan4, in the same order: modulate, spread the
// alpha, set the alpha lane to 255, then mix and round.
__attribute__((target("avx2"))) inline __m256i blendLanes8(__m256i s16, __m256i d16, __m256i mod, bool modulated) {
    const __m256i c255 = _mm256_set1_epi16(255);
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    if (modulated) s16 = mul255x8(s16, mod);
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s16, 0xFF), 0xFF);
    s16 = _mm256_or_si256(s16, _mm256_and_si256(alphaLanes, c255));
    const __m256i t = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, a))),
        _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

// blendLanes8 of opaque pixels under a plain modulation of alpha `a` (in every lane).
__attribute__((target("avx2"))) inline __m256i fadeLanes8(__m256i s16, __m256i d16, __m256i a) {
    // With source alpha 255 and no tint, modulating would give exactly `a` as alpha and leave the
    // colour alone, so both the multiplication and the shuffle can be left out.
    const __m256i c255 = _mm256_set1_epi16(255);
    const __m256i alphaLanes = _mm256_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0, -1, 0, 0, 0);
    s16 = _mm256_or_si256(s16, _mm256_and_si256(alphaLanes, c255));
    const __m256i t = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(s16, a), _mm256_mullo_epi16(d16, _mm256_sub_epi16(c255, a))),
        _mm256_set1_epi16(128));
    return _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
}

__attribute__((target("avx2"))) int blendSpan8(Uint32* d, const Uint32* s, int n, const Mod& m, bool keepsAlpha) {
    const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi32(0xFF);
    const auto a = short(m.a), r = short(m.r), g = short(m.g), b = short(m.b);
    const __m256i mod = _mm256_set_epi16(a, r, g, b, a, r, g, b, a, r, g, b, a, r, g, b);
    const bool modulated = !m.plain || m.a != 255;
    const __m256i opaqueTarget = _mm256_set1_epi32(keepsAlpha ? 0 : int(0xFF000000u));
    // The short cut needs an untinted colour; each group must also prove wholly opaque in the loop
    // before it is taken.
    const bool fade = m.plain && m.a != 255;
    const __m256i fadeA = _mm256_set1_epi16(a);
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i sp = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i alpha = _mm256_srli_epi32(sp, 24);
        // The mask has one bit for each of the 32 bytes, so all of them set reads as -1.
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, zero)) == -1) continue;
        if (!modulated && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, full)) == -1) {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), sp);
            continue;
        }
        const __m256i dp = _mm256_or_si256(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i)), opaqueTarget);
        if (fade && _mm256_movemask_epi8(_mm256_cmpeq_epi32(alpha, full)) == -1) {
            // Opaque pixels faded as a whole (a card lifting): one alpha for all of them.
            const __m256i lo = fadeLanes8(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), fadeA);
            const __m256i hi = fadeLanes8(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), fadeA);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
            continue;
        }
        const __m256i lo = blendLanes8(_mm256_unpacklo_epi8(sp, zero), _mm256_unpacklo_epi8(dp, zero), mod, modulated);
        const __m256i hi = blendLanes8(_mm256_unpackhi_epi8(sp, zero), _mm256_unpackhi_epi8(dp, zero), mod, modulated);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + i), _mm256_packus_epi16(lo, hi));
    }
    return i;
}
#endif

// Where both vector stages run, 15 pixels go as 8, 4 and 3. Without them `i` stays 0 and the last
// loop does everything.
void blendSpan(Uint32* d, const Uint32* s, int n, const Mod& m, bool keepsAlpha) {
    int i = 0;
#if defined(STORYBOOK_BLEND_AVX2)
    // Asked at run time, because executing AVX2 instructions on a processor without them would
    // crash.
    if (__builtin_cpu_supports("avx2")) i = blendSpan8(d, s, n, m, keepsAlpha);
#endif
#if defined(__SSE2__)
    i += blendSpan4(d + i, s + i, n - i, m, keepsAlpha);
#endif
    for (; i < n; ++i) {
        const Uint32 a = m.alpha(s[i]);
        if (a == 0) continue;  // most of a turned drawing's box
        const Uint32 p = m.rgb(s[i]);
        if (a == 255) {
            d[i] = 0xFF000000u | p;
            continue;
        }
        // Two channels a word: (red, blue) and (alpha, green), the source's
        // alpha lane at 255 so that the result's alpha is a + da (1 - a).
        const Uint32 q = keepsAlpha ? d[i] : d[i] | 0xFF000000u, k = 255 - a;
        // Each 16-bit half holds one channel's sum, at most 65407 with rounding, so nothing
        // carries into its neighbour. Source 200 at alpha 128 over 100: 25600 + 12700 + 128 =
        // 38428, then (38428 + 150) >> 8 = 150.
        Uint32 rb = (p & 0x00FF00FFu) * a + (q & 0x00FF00FFu) * k + 0x00800080u;
        Uint32 ag = (((p >> 8) & 0x000000FFu) | 0x00FF0000u) * a + ((q >> 8) & 0x00FF00FFu) * k + 0x00800080u;
        rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        // Alpha and green were shifted down before the sum, so their results already lie in the
        // bytes where they belong; masking is enough, with no shift back.
        ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        d[i] = rb | ag;
    }
}


// Replaces the target outright, alpha included, so clear source pixels overwrite what was there
// too. Source and target must not overlap.
void copySpan(Uint32* d, const Uint32* s, int n, const Mod& m) {
    if (m.plain && m.a == 255) {
        std::memcpy(d, s, std::size_t(n) * 4);
        return;
    }
    for (int i = 0; i < n; ++i) d[i] = m.alpha(s[i]) << 24 | m.rgb(s[i]);
}

// Each colour is scaled by the pixel's alpha and added, stopping at 255: 180 at alpha 128 adds 90,
// so 200 becomes 255 rather than wrapping round. The target's own alpha byte is kept.
void addSpan(Uint32* d, const Uint32* s, int n, const Mod& m) {
    for (int i = 0; i < n; ++i) {
        const Uint32 a = m.alpha(s[i]);
        if (a == 0) continue;
        const Uint32 p = m.rgb(s[i]), q = d[i];
        const Uint32 r = std::min(255u, ((q >> 16) & 0xFF) + mul255((p >> 16) & 0xFF, a));
        const Uint32 g = std::min(255u, ((q >> 8) & 0xFF) + mul255((p >> 8) & 0xFF, a));
        const Uint32 b = std::min(255u, (q & 0xFF) + mul255(p & 0xFF, a));
        d[i] = (q & 0xFF000000u) | r << 16 | g << 8 | b;
    }
}

// Any mode but ADD is blended here, so callers must deal with SDL_BLENDMODE_NONE beforehand, as
// blendRun and blendSprite do.
void span(Uint32* d, const Uint32* s, int n, const Mod& m, SDL_BlendMode mode, bool keepsAlpha) {
    if (mode == SDL_BLENDMODE_ADD) addSpan(d, s, n, m);
    else blendSpan(d, s, n, m, keepsAlpha);
}

}  // namespace

// `opaque` describes the source before modulation, so it allows a straight copy only with neither
// tint nor fade. The caller's word is taken for it; pixels that are not opaque would be copied
// unblended.
void blendRun(Uint32* dst, const Uint32* src, int n, const Sprite& s, bool opaque, bool keepsAlpha) {
    const Mod m(s.mod);
    if (s.mode == SDL_BLENDMODE_NONE) copySpan(dst, src, n, m);
    else if (opaque && s.mode == SDL_BLENDMODE_BLEND && m.plain && m.a == 255) std::memcpy(dst, src, std::size_t(n) * 4);
    else span(dst, src, n, m, s.mode, keepsAlpha);
}

Coverage coverageOf(const void* pixels, int pitch, int width, int height) {
    Coverage c;
    // Run starts and lengths are 16-bit, hence the width limit. The empty result has no rowStart,
    // which blendSprite recognises by its size and answers by blending whole rows.
    if (!pixels || width <= 0 || height <= 0 || width > 0xFFFF) return c;
    c.rowStart.reserve(std::size_t(height) + 1);
    for (int y = 0; y < height; ++y) {
        // Noted before the row's runs are added, with one more entry after the last row to close
        // it: rows of 2, 0 and 3 runs give 0, 2, 2, 5, and a row's runs lie between its entry and
        // the next.
        c.rowStart.push_back(static_cast<std::uint32_t>(c.runs.size()));
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + std::ptrdiff_t(y) * pitch);
        int x = 0;
        while (x < width) {
            const Uint32 a = row[x] >> 24;
            if (a == 0) {
                ++x;
                continue;
            }
            const bool opaque = a == 255;
            const int from = x;
            // A run ends at a clear pixel or where opaque turns to partly clear or back: alphas 0,
            // 0, 255, 255, 128, 0 give an opaque run at 2 of length 2 and another at 4 of length
            // 1.
            while (x < width) {
                const Uint32 b = row[x] >> 24;
                if (b == 0 || (b == 255) != opaque) break;
                ++x;
            }
            c.runs.push_back({static_cast<std::uint16_t>(from), static_cast<std::uint16_t>(x - from), opaque});
        }
    }
    c.rowStart.push_back(static_cast<std::uint32_t>(c.runs.size()));
    c.band.resize(std::size_t(height));
    // Row 0 keeps the 0 from resize. If rows 0 to 2 match and rows 3 and 4 match each other, the
    // bands read 0, 0, 0, 3, 3. Only neighbours are compared, so a layout that returns later
    // starts a new band.
    for (std::size_t y = 1; y < std::size_t(height); ++y) {
        const auto a = c.runs.begin() + c.rowStart[y - 1], b = c.runs.begin() + c.rowStart[y];
        const auto end = c.runs.begin() + c.rowStart[y + 1];
        // The counts are compared first, since std::equal is given no end for the second row.
        const bool same = b - a == end - b && std::equal(a, b, b, [](const Coverage::Run& p, const Coverage::Run& q) {
                              return p.start == q.start && p.length == q.length && p.opaque == q.opaque;
                          });
        c.band[y] = same ? c.band[y - 1] : static_cast<std::uint32_t>(y);
    }
    return c;
}

// The alpha mask is left out of the test on purpose: targets with and without alpha both pass, and
// blendSprite tells them apart. Surfaces that need locking are refused because pixels are written
// without a lock.
bool canBlendOnto(const SDL_Surface& t) {
    return t.format && t.format->BytesPerPixel == 4 && t.format->Rmask == 0x00FF0000u &&
           t.format->Gmask == 0x0000FF00u && t.format->Bmask == 0x000000FFu && !SDL_MUSTLOCK(&t);
}

void blendSprite(SDL_Surface& target, const Sprite& s, const SDL_Rect& within) {
    // The visible part, right and bottom edges excluded. A sprite at x = -10, 50 wide, within
    // columns 0 to 30 gives x0 = 0 and x1 = 30, and reading starts at source pixel x0 - s.x = 10.
    const int x0 = std::max(s.x, within.x), y0 = std::max(s.y, within.y);
    const int x1 = std::min(s.x + s.width, within.x + within.w), y1 = std::min(s.y + s.height, within.y + within.h);
    if (x0 >= x1 || y0 >= y1 || !s.pixels) return;
    // Without an alpha channel the target counts as opaque.
    const bool keepsAlpha = target.format->Amask != 0;
    const Mod m(s.mod);
    const bool copiesOpaque = s.mode == SDL_BLENDMODE_BLEND && m.plain && m.a == 255;
    // Coverage whose row count does not fit the sprite's height is ignored, as its offsets would
    // be read out of range.
    const Coverage* cov =
        s.coverage && s.coverage->rowStart.size() == std::size_t(s.height) + 1 ? s.coverage : nullptr;
    for (int row = y0; row < y1; ++row) {
        const auto* src =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + std::ptrdiff_t(row - s.y) * s.pitch);
        auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + std::ptrdiff_t(row) * target.pitch);
        // Coverage plays no part here: it leaves out clear pixels, and in this mode those must be
        // written too.
        if (s.mode == SDL_BLENDMODE_NONE) {
            copySpan(dst + x0, src + (x0 - s.x), x1 - x0, m);
            continue;
        }
        if (!cov) {
            span(dst + x0, src + (x0 - s.x), x1 - x0, m, s.mode, keepsAlpha);
            continue;
        }
        const Coverage::Run* run = cov->runs.data() + cov->rowStart[std::size_t(row - s.y)];
        const Coverage::Run* end = cov->runs.data() + cov->rowStart[std::size_t(row - s.y) + 1];
        for (; run != end; ++run) {
            // The run moved to target columns and clipped: start 5, length 20 at s.x = -10 covers
            // -5 to 15, so with x0 = 0 columns 0 to 15 are drawn, from source pixel 10.
            const int a = std::max(x0, s.x + run->start), b = std::min(x1, s.x + run->start + run->length);
            // Runs go left to right, so once one starts past the right edge the rest do too; one
            // that ends before the left edge is merely skipped.
            if (a >= x1) break;
            if (a >= b) continue;
            if (run->opaque && copiesOpaque) std::memcpy(dst + a, src + (a - s.x), std::size_t(b - a) * 4);
            else span(dst + a, src + (a - s.x), b - a, m, s.mode, keepsAlpha);
        }
    }
}

void blendOnto(SDL_Surface& target, const void* src, int pitch, int width, int height, int x, int y, SDL_Color mod,
               SDL_BlendMode mode) {
    // No coverage is set, so every row is blended at full clipped width, clear pixels included.
    const Sprite s{.pixels = src, .pitch = pitch, .width = width, .height = height, .x = x, .y = y, .mod = mod, .mode = mode};
    blendSprite(target, s, target.clip_rect);
}

}  // namespace sdl
