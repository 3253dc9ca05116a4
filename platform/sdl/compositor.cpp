#include "platform/sdl/compositor.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl {

namespace {

// How far ahead a list is searched for a raster that was added or taken away:
// further than that the rest counts as changed, which is never wrong, only dearer.
constexpr std::size_t kLookAhead = 16;

long long area(const SDL_Rect& r) { return (long long)r.w * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

void merge(std::vector<SDL_Rect>& rects) {
    // Rectangles whose union costs no more than the two apart (overlapping ones, mostly) become one.
    for (bool again = true; again;) {
        again = false;
        for (std::size_t i = 0; i < rects.size() && !again; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (area(unite(rects[i], rects[j])) <= area(rects[i]) + area(rects[j])) {
                    rects[i] = unite(rects[i], rects[j]);
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    again = true;
                    break;
                }
    }
    // Then, while too many, the pair whose union adds the fewest pixels.
    while (rects.size() > Compositor::kMaxRects) {
        std::size_t bi = 0, bj = 1;
        long long best = std::numeric_limits<long long>::max();
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const long long extra = area(unite(rects[i], rects[j])) - area(rects[i]) - area(rects[j]);
                if (extra < best) {
                    best = extra;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = unite(rects[bi], rects[bj]);
        rects.erase(rects.begin() + std::ptrdiff_t(bj));
    }
}

}  // namespace

std::vector<SDL_Rect> Compositor::changes(const std::vector<Sprite>& last, const std::vector<Sprite>& now, int width,
                                          int height) {
    std::vector<SDL_Rect> rects;
    const SDL_Rect bounds{0, 0, width, height};
    auto mark = [&](const Sprite& s) {
        const SDL_Rect r = s.rect();
        SDL_Rect on{};
        if (SDL_IntersectRect(&r, &bounds, &on)) rects.push_back(on);
    };
    std::size_t i = 0, j = 0;
    while (i < last.size() && j < now.size()) {
        if (last[i].sameAs(now[j])) {
            ++i;
            ++j;
            continue;
        }
        std::size_t k = 1;
        while (k <= kLookAhead && j + k < now.size() && !last[i].sameAs(now[j + k])) ++k;
        if (k <= kLookAhead && j + k < now.size()) {  // now[j .. j + k) came in
            for (std::size_t t = 0; t < k; ++t) mark(now[j + t]);
            j += k;
            continue;
        }
        k = 1;
        while (k <= kLookAhead && i + k < last.size() && !last[i + k].sameAs(now[j])) ++k;
        if (k <= kLookAhead && i + k < last.size()) {  // last[i .. i + k) went
            for (std::size_t t = 0; t < k; ++t) mark(last[i + t]);
            i += k;
            continue;
        }
        mark(last[i++]);
        mark(now[j++]);
    }
    for (; i < last.size(); ++i) mark(last[i]);
    for (; j < now.size(); ++j) mark(now[j]);
    merge(rects);
    // Nearly all of the window changed: one rectangle to present, not many.
    long long total = 0;
    for (const SDL_Rect& r : rects) total += area(r);
    if (total * 10 > area(bounds) * 9) rects.assign(1, bounds);
    return rects;
}

namespace {

bool reaches(const Sprite& s, int y, int x0, int x1) {
    return y >= s.y && y < s.y + s.height && s.x < x1 && s.x + s.width > x0;
}

// The sprite's coverage where composing goes by it: not for a plain copy.
const Coverage* runsOf(const Sprite& s) {
    const Coverage* cov = s.coverage;
    if (s.mode == SDL_BLENDMODE_NONE || !cov || cov->rowStart.size() != std::size_t(s.height) + 1) return nullptr;
    return cov;
}

}  // namespace

void Compositor::compose(SDL_Surface& target, const SDL_Rect& r) {
    black_ = SDL_MapRGBA(target.format, 0, 0, 0, 255);
    for (int y = r.y; y < r.y + r.h; ++y) {
        if (y == r.y || !sameLayout(y, r.x, r.x + r.w)) layoutRow(y, r.x, r.x + r.w);
        paintRow(target, y, r.x, r.x + r.w);
    }
}

bool Compositor::sameLayout(int y, int x0, int x1) const {
    // The rasters below stop_ were hidden in the last row by those above, which
    // hide them again if nothing above changed.
    for (std::size_t k = stop_; k < now_.size(); ++k) {
        const Sprite& s = now_[k];
        const bool here = reaches(s, y, x0, x1);
        if (here != reaches(s, y - 1, x0, x1)) return false;
        if (!here) continue;
        const Coverage* cov = runsOf(s);
        if (!cov) continue;  // one run the width of the sprite in every row
        if (cov->band.size() != std::size_t(s.height) || cov->band[std::size_t(y - s.y)] != cov->band[std::size_t(y - 1 - s.y)])
            return false;
    }
    return true;
}

void Compositor::layoutRow(int y, int x0, int x1) {
    pieces_.clear();
    covered_.clear();  // sorted, apart: columns some opaque run above already fills
    auto full = [&] { return covered_.size() == 1 && covered_[0].from <= x0 && covered_[0].to >= x1; };

    stop_ = 0;
    for (std::size_t k = now_.size(); k-- > 0;) {
        if (full()) {
            stop_ = k + 1;
            break;
        }
        const Sprite& s = now_[k];
        if (!reaches(s, y, x0, x1)) continue;
        const bool replaces = s.mode == SDL_BLENDMODE_NONE;
        const bool hidesOpaque = replaces || (s.mode == SDL_BLENDMODE_BLEND && s.mod.a == 255);
        // A sprite's runs go left to right, so one pass over what is covered
        // serves them all; what they cover joins in after them.
        occluding_.clear();
        std::size_t first = 0;
        // A piece that goes on where the sprite's last one ended is that one made
        // longer: a cold cache waits at the start of each piece, and a drawing's
        // soft edges would otherwise cut its rows into many.
        auto piece = [&](int a, int b, bool opaque) {
            if (!pieces_.empty() && pieces_.back().sprite == k && pieces_.back().to == a) {
                pieces_.back().to = b;
                pieces_.back().opaque = pieces_.back().opaque && opaque;
            } else {
                pieces_.push_back({k, a, b, opaque});
            }
        };
        auto run = [&](int a, int b, bool opaque) {
            a = std::max(a, x0);
            b = std::min(b, x1);
            if (a >= b) return;
            while (first < covered_.size() && covered_[first].to <= a) ++first;
            int at = a;
            for (std::size_t c = first; c < covered_.size() && covered_[c].from < b; ++c) {
                if (covered_[c].from > at) piece(at, covered_[c].from, opaque);
                at = std::max(at, covered_[c].to);
                if (at >= b) break;
            }
            if (at < b) piece(at, b, opaque);
            if (opaque && hidesOpaque) occluding_.push_back({a, b});
        };
        if (const Coverage* cov = runsOf(s)) {
            const std::size_t row = std::size_t(y - s.y);
            const Coverage::Run* r = cov->runs.data() + cov->rowStart[row];
            const Coverage::Run* end = cov->runs.data() + cov->rowStart[row + 1];
            // Backdrops reach far past the window's sides: start at the first run that shows.
            r = std::partition_point(r, end, [&](const Coverage::Run& q) { return s.x + q.start + q.length <= x0; });
            for (; r != end && s.x + r->start < x1; ++r) run(s.x + r->start, s.x + r->start + r->length, r->opaque);
        } else {
            run(s.x, s.x + s.width, replaces || s.opaque);
        }
        if (occluding_.empty()) continue;
        merged_.clear();
        std::size_t i = 0, j = 0;
        while (i < covered_.size() || j < occluding_.size()) {
            const bool left = j == occluding_.size() || (i < covered_.size() && covered_[i].from <= occluding_[j].from);
            const Span next = left ? covered_[i++] : occluding_[j++];
            if (!merged_.empty() && merged_.back().to >= next.from) merged_.back().to = std::max(merged_.back().to, next.to);
            else merged_.push_back(next);
        }
        covered_.swap(merged_);
    }
}

void Compositor::paintRow(SDL_Surface& target, int y, int x0, int x1) {
    const bool keepsAlpha = target.format->Amask != 0;
    auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(target.pixels) + std::ptrdiff_t(y) * target.pitch);
    // The clear colour where nothing opaque lies, then what shows, from the bottom up.
    const Uint32 black = black_;
    int at = x0;
    for (const Span& c : covered_) {
        if (c.from > at) std::fill(dst + at, dst + std::min(c.from, x1), black);
        at = std::max(at, c.to);
    }
    if (at < x1) std::fill(dst + at, dst + x1, black);
    for (auto p = pieces_.rbegin(); p != pieces_.rend(); ++p) {
        const Sprite& s = now_[p->sprite];
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) +
                                                          std::ptrdiff_t(y - s.y) * s.pitch) + (p->from - s.x);
        blendRun(dst + p->from, src, p->to - p->from, s, p->opaque, keepsAlpha);
#if defined(__SSE2__)
        // The next row most likely takes the same piece: start fetching where it
        // begins, which a cold cache would otherwise wait for at each piece.
        if (y + 1 < s.y + s.height) _mm_prefetch(reinterpret_cast<const char*>(src) + s.pitch, _MM_HINT_T0);
#endif
    }
}

const std::vector<SDL_Rect>& Compositor::finish(SDL_Surface& target, bool whole) {
    const SDL_Rect all{0, 0, target.w, target.h};
    const bool same = valid_ && pixels_ == target.pixels && width_ == target.w && height_ == target.h;
    if (whole || !same) changed_.assign(1, all);
    else changed_ = changes(last_, now_, target.w, target.h);
    for (const SDL_Rect& r : changed_) compose(target, r);
    std::swap(last_, now_);
    now_.clear();
    pixels_ = target.pixels;
    width_ = target.w;
    height_ = target.h;
    valid_ = true;
    return changed_;
}

void Compositor::spill(SDL_Surface& target) {
    compose(target, {0, 0, target.w, target.h});
    now_.clear();
    valid_ = false;
}

}  // namespace sdl
