#pragma once
// Fixed-step ticks on the page's real clock, as the desktop player runs them:
// each animation frame adds the time since the last one, and a tick runs for
// each whole 1/frame-rate seconds gathered, at the frame rate of that moment
// (a tick may change it). At most `maxCatchUp` ticks run in one animation
// frame; a page that fell further behind (a stall, a tab in the background)
// drops the rest instead of racing to catch up.
namespace web {

class FramePacer {
public:
    explicit FramePacer(int maxCatchUp = 4) : maxCatchUp_(maxCatchUp < 1 ? 1 : maxCatchUp) {}

    // An animation frame begins at `nowMs`.
    void begin(double nowMs);
    // Whether another tick is due at `frameRate`; counts it when it is.
    bool next(double frameRate);
    // The animation frame's ticks are done.
    void end(double frameRate);
    // Time away (the page hidden, the book waiting for its drawings) is not made up.
    void restart(double nowMs);

    int ticksThisFrame() const { return ticks_; }

private:
    int maxCatchUp_;
    bool started_ = false;
    double lastMs_ = 0;
    double backlog_ = 0;  // seconds
    int ticks_ = 0;
};

}  // namespace web
