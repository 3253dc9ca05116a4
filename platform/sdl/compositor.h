#pragma once
// A frame drawn by the processor as a list of rasters placed on whole pixels
// (blend.h), composed onto the window's surface only where it differs from the
// last frame's list, so that a scene waiting for a touch, a cat blinking or one
// prop swinging costs the pixels that change rather than the whole window.
//
// Each changed row is composed front to back first: the parts of a raster under
// another's opaque run are never drawn, so a layered backdrop costs about one
// write per pixel, not one per layer; then what is left is blended back to front
// over the clear colour where nothing opaque lies. Which piece of which raster
// shows where is worked out once for a band of rows that share it (each
// raster's rows of one band of its coverage, blend.h, and the same rasters
// reaching the rows), and only the pixels are gone through row by row.
//
// The rasters that are in both lists, in the same order and the same place with
// the same modulation, cover the same pixels the same way; every other raster of
// either list marks its rectangle changed. Each changed rectangle is composed
// again from the topmost raster hiding it entirely (a backdrop) upwards, or from
// the clear colour. The surface keeps last frame's pixels everywhere else, which
// holds while nothing else draws on it: a frame that cannot be composed this way
// (a filter, a drawing SDL must stretch or turn) is drawn in full and the next
// one is composed in full too.
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/blend.h"

namespace sdl {

class Compositor {
public:
    // More changed rectangles than this are merged until they are this many.
    static constexpr std::size_t kMaxRects = 12;

    void begin() { now_.clear(); }
    void add(const Sprite& s) { now_.push_back(s); }

    // Composes what changed since the last frame onto `target` (everything when
    // `whole`, or when the target or its size is not the last frame's) and returns
    // the rectangles of the target that changed.
    const std::vector<SDL_Rect>& finish(SDL_Surface& target, bool whole);
    // Composes every raster added so far onto the whole of `target` now (the frame
    // goes on drawn some other way) and forgets the last frame.
    void spill(SDL_Surface& target);
    // The surface no longer holds the last frame (something else drew on it).
    void forget() { valid_ = false; }

    // The changed rectangles between two lists on a width x height target, merged
    // (exposed for tests).
    static std::vector<SDL_Rect> changes(const std::vector<Sprite>& last, const std::vector<Sprite>& now, int width,
                                         int height);

private:
    void compose(SDL_Surface& target, const SDL_Rect& r);
    // What shows where in row y between columns x0 and x1: pieces_ and covered_.
    void layoutRow(int y, int x0, int x1);
    // Whether row y has the layout of row y - 1 (laid out last).
    bool sameLayout(int y, int x0, int x1) const;
    void paintRow(SDL_Surface& target, int y, int x0, int x1);

    struct Piece {
        std::size_t sprite;
        int from, to;  // target columns
        bool opaque;   // every pixel's alpha 255
    };
    struct Span {
        int from, to;
    };

    std::vector<Sprite> now_, last_;
    std::vector<SDL_Rect> changed_;
    std::vector<Piece> pieces_;  // scratch of composeRow, kept for its capacity
    std::vector<Span> covered_, occluding_, merged_;
    std::size_t stop_ = 0;  // the last raster layoutRow looked at, from the top down
    Uint32 black_ = 0;
    const void* pixels_ = nullptr;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
};

}  // namespace sdl
