// The scene camera: its holder shows the inverse of the camera's placement,
// centred on the stage, every tick, and is left clean when the camera goes.
#include "shell/camera.h"

#include <cmath>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using rt::Matrix;
using rt::Point;

constexpr double kEps = 1e-9;

void expectNear(Point got, Point want) {
    EXPECT_NEAR(got.x, want.x, kEps);
    EXPECT_NEAR(got.y, want.y, kEps);
}

class Camera : public StageTest {
protected:
    void SetUp() override {
        // The level clip holds the camera over frames 1-3; frame 4 has none.
        define(clipDef("Root", 1, {}, {place("livello", "Livello", 1, 1)}));
        define(clipDef("Livello", 4, {}, {placeAt("camera", "CAMERA_49", 1, 3, 512, 384)}));
        define(clipDef("CAMERA_49", 1));
        book::registerCamera(factory);
        start("Root");
        livello().stop();
    }
    rt::Clip& livello() { return clip("livello"); }
    rt::Clip& camera() { return clip("livello.camera"); }
};

TEST_F(Camera, AtTheStageCentreTheHolderStaysWhereItWasDrawn) {
    EXPECT_FALSE(camera().visible());
    EXPECT_FALSE(camera().isPlaying());
    EXPECT_EQ(livello().matrix(), Matrix::identity());  // already by frame 1, not a tick later
    tick(3);
    EXPECT_EQ(livello().matrix(), Matrix::identity());
}

TEST_F(Camera, TheCamerasRegistrationPointIsShownAtTheStageCentre) {
    struct Case {
        double x, y, scale, rotation;
    };
    const Case cases[] = {
        {512, 384 - 1700, 1, 0}, {512, 384, 2, 0}, {512, 384, 1, 30}, {100, 900, 0.5, -45}, {700, 200, 3, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " scale " << c.scale << " rot " << c.rotation);
        camera().setX(c.x);
        camera().setY(c.y);
        camera().setScaleX(c.scale);
        camera().setScaleY(c.scale);
        camera().setRotation(c.rotation);
        tick();
        const Matrix& held = livello().matrix();
        expectNear(held.apply({c.x, c.y}), {512, 384});
        // The scene turns and scales the other way.
        EXPECT_NEAR(livello().scaleX(), 1 / c.scale, kEps);
        EXPECT_NEAR(livello().scaleY(), 1 / c.scale, kEps);
        EXPECT_NEAR(livello().rotation(), -c.rotation, 1e-6);
        // Camera then holder gives back the plain centring.
        const Matrix both = held * camera().matrix();
        EXPECT_NEAR(both.a, 1, kEps);
        EXPECT_NEAR(both.b, 0, kEps);
        EXPECT_NEAR(both.c, 0, kEps);
        EXPECT_NEAR(both.d, 1, kEps);
        EXPECT_NEAR(both.tx, 512, kEps);
        EXPECT_NEAR(both.ty, 384, kEps);
    }
}

TEST_F(Camera, MovingTheCameraUpMovesTheHolderDown) {
    camera().setY(384 - 1700);
    tick();
    EXPECT_EQ(livello().matrix(), Matrix::identity().translated(0, 1700));
}

TEST_F(Camera, ACameraScaledTwoShowsTheSceneAtHalfSize) {
    camera().setScaleX(2);
    camera().setScaleY(2);
    tick();
    const Matrix& m = livello().matrix();
    EXPECT_NEAR(m.a, 0.5, kEps);
    EXPECT_NEAR(m.d, 0.5, kEps);
    // The scene's corners close in on the centre by half.
    expectNear(m.apply({0, 0}), {256, 192});
    expectNear(m.apply({1024, 768}), {768, 576});
}

TEST_F(Camera, TintAndFiltersAreCopiedEveryTick) {
    rt::ColorTransform tint;
    tint.redMultiplier = 0.5;
    tint.blueOffset = 40;
    const rt::FilterList blur{{"blur", {4, 4}}};
    camera().setColorTransform(tint);
    camera().setFilters(blur);
    tick();
    EXPECT_EQ(livello().colorTransform(), tint);
    EXPECT_EQ(livello().filters(), blur);

    tint.alphaMultiplier = 0.25;
    const rt::FilterList glow{{"glow", {1, 2, 3}}, {"blur", {2, 2}}};
    camera().setColorTransform(tint);
    camera().setFilters(glow);
    tick();
    EXPECT_EQ(livello().colorTransform(), tint);
    EXPECT_EQ(livello().filters(), glow);
}

TEST_F(Camera, AfterTheCameraLeavesTheHolderIsLeftClean) {
    rt::ColorTransform tint;
    tint.greenMultiplier = 0.1;
    camera().setColorTransform(tint);
    camera().setFilters({{"blur", {8, 8}}});
    camera().setY(-500);
    camera().setScaleX(2);
    tick();
    ASSERT_NE(livello().matrix(), Matrix::identity());

    livello().holdAt(4);  // past the camera's span
    EXPECT_EQ(livello().child("camera"), nullptr);
    EXPECT_EQ(livello().matrix(), Matrix::identity());
    EXPECT_EQ(livello().colorTransform(), rt::ColorTransform{});
    EXPECT_TRUE(livello().filters().empty());

    // Its tick is gone too: nothing writes the holder any more.
    livello().setX(33);
    tick(2);
    EXPECT_EQ(livello().x(), 33);
}

TEST_F(Camera, ATweenOfTheCamerasYMovesAStoppedHolderEveryTick) {
    const int frame = livello().currentFrame();
    stage().startTween(camera(), rt::TweenProperty::y, 384, 384 - 1700, 0.5, [] {});
    std::vector<double> ys;
    for (int i = 0; i < 20; ++i) {
        tick();
        ys.push_back(livello().y());
    }
    // Each tick shows the camera where the last tween step left it.
    for (std::size_t i = 1; i < 16; ++i) EXPECT_GT(ys[i], ys[i - 1]) << "tick " << i;
    EXPECT_NEAR(ys.back(), 1700, kEps);
    EXPECT_NEAR(livello().y(), 384 - camera().y(), kEps);
    EXPECT_EQ(livello().currentFrame(), frame);
    EXPECT_FALSE(livello().isPlaying());
}

}  // namespace

namespace {

// The usual way a camera goes: its level clip leaves the stage with it.
class CameraScene : public rtest::StageTest {};

TEST_F(CameraScene, ACameraLeavingWithItsHolderTouchesNothingAfterwards) {
    define(rtest::clipDef("Root", 2, {}, {rtest::place("livello", "Livello", 1, 1)}));
    define(rtest::clipDef("Livello", 1, {}, {rtest::placeAt("camera", "CAMERA_49", 1, 1, 512, 0)}));
    define(rtest::clipDef("CAMERA_49", 1));
    book::registerCamera(factory);
    start("Root");
    root().stop();
    tick();
    ASSERT_EQ(clip("livello").y(), 384);
    root().holdAt(2);
    tick(3);  // the sanitizers catch a tick or reset that outlived either clip
    EXPECT_EQ(root().child("livello"), nullptr);
}

}  // namespace
