#pragma once
// Draws the clip tree: for each visible clip its current drawing under its
// children, children in depth order, each with its world matrix and colour
// transform, scaled onto the screen as rt::computeScaling fits the stage.
//
// A drawing is one textured quad (SDL_RenderGeometry) whose four corners are the
// drawing's local rectangle taken through the world matrix, so any rotation,
// scale or skew comes out right; an upright one at its texture's size is a plain
// copy. Where the processor draws (SDL's software renderer) a turned or stretched
// drawing is instead copied from a raster the cache made already taken through
// the frame's map (texture_cache.h), placed on whole pixels, and blended onto
// the output surface directly where it is known (setTarget, blend.h); a quad it
// must still fill is cut into cells small enough for it (soft_mesh.h). Colour
// transforms, concatenated down the tree:
//  - multipliers up to 1 modulate the vertex colour; the part above 1 is added
//    by a second, additive pass of the same texture (up to 2 in all);
//  - positive offsets are added through a white silhouette of the drawing
//    (its alpha kept), so they colour the shape and not its box; negative offsets
//    are subtracted the same way where the renderer supports a subtracting
//    blend, and ignored where it does not (the software renderer);
//  - the alpha offset is folded into the alpha multiplier (offset / 255), exact
//    for opaque pixels, and transparent pixels stay transparent.
// Where drawings are blended onto the window's surface directly, a frame is a
// list of rasters that a Compositor (compositor.h) lays down only where it
// differs from the last one, and present() sends only those rectangles on; a
// frame that also needs SDL (a filter, a stretch SDL must do) is drawn whole.
// A clip with filters (platform/sdl/filters.h) is drawn, with everything under
// it, into a layer the size of the output; the part it covered, widened by the
// filters' reach, is read back, filtered on the processor and laid over what lies
// beneath. Filters nest. Where the renderer has no render targets they are left out.
// The keyboard's focus ring (focus_ring.h), when set, is laid over everything.
// A missing drawing draws nothing, except in debug mode: an outlined
// placeholder from the art span's bounds, or else the clip's hit shape, whose
// label (instance, type, drawing) the frame lists for whoever writes text (the
// author panel). In debug mode a clip whose type has no art at all and no children
// (a stand-in) gets one too, labelled "no art".
#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/compositor.h"
#include "platform/sdl/focus_ring.h"
#include "platform/sdl/soft_mesh.h"
#include "platform/sdl/texture_cache.h"
#include "runtime/clip.h"
#include "runtime/scaling.h"

namespace sdl {

class StageRenderer {
public:
    StageRenderer(SDL_Renderer* renderer, std::filesystem::path artDir);
    ~StageRenderer();
    StageRenderer(const StageRenderer&) = delete;
    StageRenderer& operator=(const StageRenderer&) = delete;

    // The surface SDL's software renderer draws to (the window's, or the one it
    // was made for), so that drawings are blended onto it directly; null to
    // leave every pixel to SDL. Ignored for other renderers.
    void setTarget(SDL_Surface* surface);
    void setDebug(bool on);
    // The box (output pixels) the focus ring goes round in the frames drawn from now; none: no ring.
    void setFocusRing(std::optional<SDL_Rect> box) { ringBox_ = box; }
    // How far ahead of its playhead a clip's poses are rasterized ahead (a second
    // or so at 60 per second).
    static constexpr int kLookAheadFrames = 60;
    bool debug() const { return debug_; }

    // Draws the tree under `root` over the whole output. `alone`: nothing else
    // will draw on this frame before present() (no overlay), so where the
    // processor draws only what changed since the last frame is drawn again.
    void draw(const rt::Clip& root, const rt::StageScaling& scaling, bool alone = false);
    // Shows the frame: the changed rectangles of a composed one, else all of it.
    void present(SDL_Window* window);
    // The window no longer shows the last frame (exposed, resized): the next is drawn whole.
    void invalidate() { compositor_.forget(); }
    // Whether the last frame was composed from what changed (for tests and stats).
    bool composed() const { return composed_; }
    const std::vector<SDL_Rect>& changed() const { return changed_; }
    // Outlines of every visible clip's hit area (hit shapes, and drawing bounds
    // where a clip has no shape), for the debug overlay.
    void drawHitAreas(const rt::Clip& root, const rt::StageScaling& scaling);
    // Ends the frame for the texture cache (call after present).
    void endFrame() { cache_.endFrame(); }
    // The drawings may have changed on disk: every one is read and rasterized
    // anew as it is next needed.
    void reloadArt();

    // A placeholder's label, at output pixels, from the last draw().
    struct Label {
        float x = 0, y = 0;
        std::string text;
    };
    const std::vector<Label>& labels() const { return labels_; }

    TextureCache& cache() { return cache_; }

private:
    // Screen pixels touched while drawing a filter's layer.
    struct Box {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool any = false;
        void add(float x, float y);
    };
    struct Layer {
        SDL_Texture* target = nullptr;  // drawn into
        SDL_Texture* result = nullptr;  // the filtered picture, streamed
        int width = 0, height = 0;
    };

    // Before drawing: the textures the frame will ask for, made side by side, and
    // every pose of the clips on stage wished for (texture_cache.h).
    void prefetch(const rt::Clip& root, const rt::Matrix& screen);
    void collect(const rt::Clip& c, const rt::Matrix& parent, const rt::ColorTransform& parentColor);
    // The drawings of a child about to come on stage, wished for at the scale it
    // comes at under a parent at `parentScale`; its children's too, to a depth.
    void wantFirstLook(rt::Stage& stage, const rt::Placement& child, double parentScale, int depth);
    static constexpr int kFirstLookDepth = 3;
    // Frames after a child comes on in which a change of scale counts as a zoom coming in.
    static constexpr int kZoomAheadFrames = 4;
    void drawContent(const rt::Clip& c, const rt::Matrix& world, const rt::ColorTransform& color);
    void drawFiltered(const rt::Clip& c, const rt::Matrix& world, const rt::ColorTransform& color);
    bool prepareLayer(std::size_t index, int width, int height);
    void drawClip(const rt::Clip& c, const rt::Matrix& parent, const rt::ColorTransform& parentColor);
    void drawArt(const rt::Clip& c, const rt::ArtSpan& art, const rt::Matrix& world, const rt::ColorTransform& color);
    void drawPlaceholder(const rt::Clip& c, const rt::ArtSpan& art, const rt::Matrix& world);
    void outlines(const rt::Clip& c, const rt::Matrix& parent);
    // The frame cannot be composed after all: what was laid down so far is drawn now.
    void leaveComposing();
    void quad(SDL_Texture* tex, const SDL_FPoint (&corners)[4], SDL_Color color, SDL_BlendMode mode);
    void copy(SDL_Texture* tex, const SDL_FRect& dst, SDL_Color color, SDL_BlendMode mode);
    void polygon(const rt::Matrix& world, const rt::Rect& r, bool ellipse, SDL_Color color);
    void drawFocusRing();

    SDL_Renderer* renderer_;
    TextureCache cache_;
    std::vector<Label> labels_;
    bool debug_ = false;
    SDL_Surface* target_ = nullptr;
    bool software_ = false;              // the processor draws: turn and stretch in the cache, not per frame
    std::optional<bool> subtractWorks_;  // learnt on the first negative offset
    double pixelsPerUnit_ = 1;           // of the stage on the screen, for filter distances
    std::vector<Layer> layers_;          // one per nesting depth of filtered clips
    std::size_t depth_ = 0;
    Box box_;
    SDL_BlendMode subtract_;
    Compositor compositor_;
    bool composing_ = false;  // this frame's rasters go to the compositor
    bool composed_ = false;   // the last frame was composed
    std::vector<SDL_Rect> changed_;
    std::vector<TextureCache::Request> requests_;  // this frame's, kept for their storage
    SoftMesh mesh_;                                // a quad cut for the software renderer, kept for its storage
    std::optional<SDL_Rect> ringBox_;
    FocusRing ring_;
    SDL_Texture* ringTexture_ = nullptr;  // where SDL copies the ring, of ringSerial_
    std::uint64_t ringSerial_ = 0;
};

}  // namespace sdl
