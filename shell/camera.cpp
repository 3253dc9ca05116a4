#include "shell/camera.h"

#include "runtime/stage.h"

namespace book {

namespace {
constexpr const char* kTick = "updateCamera";
constexpr const char* kReset = "resetCamera";
}  // namespace

CAMERA_49::CAMERA_49() { action(1, &CAMERA_49::frame1); }

void CAMERA_49::frame1() {
    stop();
    if (parent()) holder_ = parent()->id();
    setVisible(false);
    // On the stage, not on the holder: the holder is often stopped (the home
    // button's exit tweens the camera over a standing level clip).
    stage().addTick(id(), id(), kTick, [this](rt::Event&) { update(); });
    update();
    listen(*this, rt::EventType::removed, kReset, &CAMERA_49::onRemoved);
}

void CAMERA_49::update() {
    rt::Clip* holder = stage().get(holder_);
    if (!holder) return;
    holder->setFilters(filters());
    holder->setColorTransform(colorTransform());
    holder->setMatrix(matrix().inverted().translated(rt::Stage::kWidth / 2, rt::Stage::kHeight / 2));
}

void CAMERA_49::reset() {
    stage().removeTick(id(), id(), kTick);
    rt::Clip* holder = stage().get(holder_);
    if (!holder) return;
    holder->setMatrix(rt::Matrix::identity());
    holder->setColorTransform(rt::ColorTransform{});
    holder->setFilters({});
}

void CAMERA_49::onRemoved(rt::Event&) { reset(); }

void registerCamera(rt::ClipFactory& factory) { factory.add<CAMERA_49>("CAMERA_49"); }

}  // namespace book
