// Definitions replaced while the book runs (an author's edited timelines): the
// clips on stage go on from the new ones where they are.
#include <memory>
#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using Strings = std::vector<std::string>;

// Every test here starts a story on the fixture's `assets`, ticks it forward, fills a second
// library through edited() and hands that to replaceAssets. The checks then compare ids, frames,
// labels, listeners and children with what was there before the swap. Where `assets` is emptied
// straight after a successful swap, the rest of the test runs on the new definitions alone.
class Reload : public StageTest {
protected:
    // The definitions as edited; kept as long as the stage runs on them.
    rt::AssetLibrary& edited() {
        // Held by pointer, so a reference handed out earlier stays valid when the vector grows.
        libraries_.push_back(std::make_unique<rt::AssetLibrary>());
        return *libraries_.back();
    }

private:
    std::vector<std::unique_ptr<rt::AssetLibrary>> libraries_;
};

TEST_F(Reload, AClipKeepsItsInstanceFrameAndHandlersAndTakesTheNewLabelsAndPlacement) {
    define(clipDef("Root", 10, {}, {placeAt("kid", "Kid", 1, 10, 5, 6), placeAt("moved", "Kid", 1, 10, 1, 1)}));
    define(clipDef("Kid", 20, {{"a", 1}}));
    start("Root");
    tick(3);
    rt::Clip& kid = clip("kid");
    // The id and the address are both compared after the swap: an equal clip built anew would not
    // pass.
    const rt::ClipId id = kid.id();
    kid.addListener(rt::EventType::press, {}, "h", noting("pressed"));
    clip("moved").setX(40);  // code moved it: the timeline no longer places it

    rt::AssetLibrary& lib = edited();
    // Both placements change position, but just "kid" follows, from 5, 6 to 50, 60. "moved" keeps
    // the 40 that code gave it and ignores the new 2.
    lib.add(clipDef("Root", 10, {}, {placeAt("kid", "Kid", 1, 10, 50, 60), placeAt("moved", "Kid", 1, 10, 2, 2)}));
    lib.add(clipDef("Kid", 20, {{"a", 1}, {"b", 3}}));
    ASSERT_TRUE(stage().replaceAssets(lib));
    assets = rt::AssetLibrary{};  // nothing may use the old definitions any more

    ASSERT_EQ(stage().get(id), &kid);
    EXPECT_EQ(root().currentFrame(), 4);
    EXPECT_EQ(kid.currentFrame(), 4);
    // Label "b" sits on frame 3 and the kid on 4, so the nearest label changes from "a" to "b"
    // without a step.
    EXPECT_EQ(kid.currentLabel(), "b");
    EXPECT_EQ(kid.x(), 50);
    EXPECT_EQ(kid.y(), 60);
    EXPECT_EQ(clip("moved").x(), 40);
    EXPECT_TRUE(kid.hasListener(rt::EventType::press, {}, "h"));
    stage().queuePress(id);
    tick(2);
    EXPECT_EQ(notes(), Strings{"pressed"});
    EXPECT_EQ(kid.currentFrame(), 6);
}

TEST_F(Reload, PlacementsThatAreGoneLeaveAndNewOnesArePlacedInDepthOrder) {
    use<Recorder<3>>("Rec");
    define(clipDef("Root", 5, {}, {place("a", "Rec", 1, 5), place("b", "Rec", 1, 5)}));
    define(clipDef("Rec", 3));
    start("Root");
    tick(1);
    const rt::ClipId a = clip("a").id(), b = clip("b").id();
    clip("a").addListener(rt::EventType::removed, {}, "bye", noting("a removed"));
    // Drops the notes of frames 1 and 2, leaving what the swap itself causes.
    clearTrace();

    rt::AssetLibrary& lib = edited();
    // "a" is now of another type, "c" is new and drawn first.
    lib.add(clipDef("Root", 5, {}, {place("c", "Rec", 1, 5), place("a", "Other", 1, 5), place("b", "Rec", 1, 5)}));
    lib.add(clipDef("Rec", 3));
    lib.add(clipDef("Other", 1));
    ASSERT_TRUE(stage().replaceAssets(lib));
    assets = rt::AssetLibrary{};

    // The removal notice, then the new child on its frame 1; "b" runs nothing again.
    EXPECT_EQ(notes(), (Strings{"a removed", "c f1"}));
    // The old id finds nothing although a child named "a" exists: the same name with another type
    // is a removal and a new placement.
    EXPECT_EQ(stage().get(a), nullptr);
    EXPECT_EQ(stage().get(b), &clip("b"));
    ASSERT_EQ(root().numChildren(), 3u);
    EXPECT_EQ(root().childAt(0).name(), "c");
    EXPECT_EQ(root().childAt(1).name(), "a");
    EXPECT_EQ(root().childAt(1).type(), "Other");
    EXPECT_EQ(root().childAt(2).name(), "b");
    tick(2);
    // "b" was on frame 2 at the swap and goes on to 3, then wraps to 1, while "c" starts from 1.
    // In each tick "c" comes first, as it does among the children.
    EXPECT_EQ(notes(), (Strings{"a removed", "c f1", "c f2", "b f3", "c f3", "b f1"}));
}

TEST_F(Reload, TheFrameStaysInTheSceneOfTheSameNameWithinItsNewLength) {
    rt::ClipDef story = clipDef("Story", 15, {}, {place("kid", "Kid", 6, 15)});
    story.scenes = {{"S1", 1, 5}, {"S2", 6, 10}};
    define(story);
    define(clipDef("Kid", 20));
    start("Story");
    ASSERT_TRUE(stage().jumpToScene("S2"));
    tick(7);
    ASSERT_EQ(root().currentFrame(), 8);
    ASSERT_EQ(clip("kid").currentFrame(), 8);
    clearTrace();

    rt::AssetLibrary& lib = edited();
    rt::ClipDef shorter = clipDef("Story", 9, {}, {place("kid", "Kid", 4, 9)});
    // S2 now starts at absolute frame 4 and has 6 frames. Frame 8 of the scene is therefore cut to
    // 6, which is absolute 4 + 6 - 1 = 9; the kid is cut from 8 to its new length of 5.
    shorter.scenes = {{"S0", 1, 3}, {"S2", 4, 6}};
    lib.add(shorter);
    lib.add(clipDef("Kid", 5));
    ASSERT_TRUE(stage().replaceAssets(lib));

    EXPECT_EQ(root().currentScene(), "S2");
    EXPECT_EQ(root().currentFrame(), 6);
    EXPECT_EQ(root().absoluteFrame(), 9);
    EXPECT_EQ(clip("kid").currentFrame(), 5);
    EXPECT_TRUE(trace.of("scene").empty()) << "staying in a scene is no entry into one";
}

TEST_F(Reload, DefinitionsWithoutTheStoryTimelinesTypeChangeNothing) {
    define(clipDef("Root", 4, {{"x", 2}}));
    start("Root");
    tick(1);
    rt::AssetLibrary& lib = edited();
    lib.add(clipDef("Other", 4));
    EXPECT_FALSE(stage().replaceAssets(lib));
    // Compares addresses: after a refusal the root still runs on the definition inside `assets`,
    // so that library has to stay filled here.
    EXPECT_EQ(&root().def(), assets.find("Root"));
    EXPECT_EQ(root().currentLabel(), "x");
}

}  // namespace
