/*
 * Feeds timeline documents to the loader, as text or as files in a scratch folder, and checks the
 * clip library and the list of problems that come back. Text goes through loadTimelineText and
 * then validateLibrary into one LoadResult; folders go through loadTimelines. Good documents are
 * compared field by field, while bad ones must give the right message and still leave a usable
 * library. Two checkers serve the table of bad documents and the fuzz test alike: brokenInvariant
 * walks the library, badProblemText the messages, and both return an empty string when all is
 * well.
 */
#include "runtime/asset_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <unistd.h>

namespace rt {
namespace {

// Loads one text into a fresh result and validates it. The name test.json given here is what the
// tests later expect in the file field of problems and clips.
LoadResult load(std::string_view text) {
    LoadResult r;
    loadTimelineText(text, "test.json", r);
    validateLibrary(r);
    return r;
}

// Text for failure messages, one line per problem. An empty list gives a line of its own, so a
// failed expectation still shows that the loader reported nothing.
std::string listProblems(const LoadResult& r) {
    std::string s;
    for (const AssetProblem& p : r.problems) s += "  " + p.file + " | " + p.clip + " | " + p.message + "\n";
    return s.empty() ? "  (no problems)\n" : s;
}

// A document holding clip "A" with the given body, plus a leaf type children can use.
std::string clipA(const std::string& body) {
    // The body is pasted in as it is, between the braces of clip A. It may therefore repeat a key,
    // hold a literal that JSON does not know, or be empty, which gives a clip with no fields at
    // all.
    return R"({"clips": {"LEAF": {"frames": 1}, "A": {)" + body + "}}}";
}

// Every promise the runtime relies on after loading, whatever the input was.
std::string brokenInvariant(const AssetLibrary& lib) {
    // Returns a description of the first promise found broken, or an empty string. Tests compare
    // the result with an empty string, so a failure prints the clip and the rule. Later checks
    // lean on earlier ones, so their order matters.
    auto finite = [](double d) { return std::isfinite(d); };
    for (const auto& [type, c] : lib.clips()) {
        const std::string at = "clip '" + type + "': ";
        if (c.type != type) return at + "type differs from its key";
        if (c.frames < 1 || c.frames > 100000) return at + "frame count";
        if (c.scenes.empty()) return at + "no scenes";
        // The first frame no scene has covered yet. For scenes of 3, 480 and 10 frames it goes 1,
        // 4, 484, 494, and 494 must be one past the clip's 493 frames. A gap or an overlap shows
        // up as a scene whose first frame differs from it.
        int next = 1;
        for (const SceneDef& s : c.scenes) {
            if (s.first != next || s.frames < 1) return at + "scenes not contiguous";
            next += s.frames;
        }
        if (next != c.frames + 1) return at + "scenes do not add up to the frames";
        for (std::size_t i = 0; i < c.labels.size(); ++i) {
            if (c.labels[i].name.empty()) return at + "empty label";
            if (c.labels[i].frame < 1 || c.labels[i].frame > c.frames) return at + "label out of range";
            // With >=, two labels on the same frame fail as well as two in the wrong order, so a
            // frame has one label at most.
            if (i > 0 && c.labels[i - 1].frame >= c.labels[i].frame) return at + "labels unsorted or sharing a frame";
        }
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            const Placement& p = c.children[i];
            if (p.instance.empty()) return at + "unnamed child";
            // The walk for cycles further down follows the result of find without testing it, so
            // an unknown type has to be caught here first.
            if (!lib.find(p.type)) return at + "child of unknown type";
            if (p.from < 1 || p.from > p.to || p.to > c.frames) return at + "child span out of range";
            // Compares addresses, not contents: both ends of the span must fall in the very same
            // scene of this clip. The range check above comes first, so sceneOf is asked only
            // about frames the clip has.
            if (&c.sceneOf(p.from) != &c.sceneOf(p.to)) return at + "child span crosses scenes";
            if (!finite(p.x) || !finite(p.y) || !finite(p.scaleX) || !finite(p.scaleY) || !finite(p.rotation))
                return at + "non-finite child value";
            // Written as a negated range so that NaN fails too: each comparison with NaN is false,
            // and alpha < 0 || alpha > 1 would let it through.
            if (!(p.alpha >= 0 && p.alpha <= 1)) return at + "alpha out of range";
            // Frames start at 1, so 0 lets the first keyframe pass the order test; after that each
            // one must lie strictly later than the one before.
            int prev = 0;
            for (const Keyframe& k : p.keyframes) {
                if (k.frame <= prev || k.frame < p.from || k.frame > p.to) return at + "keyframes out of order or span";
                prev = k.frame;
                // Keyframe values are optional. An absent one is skipped, and only a value that is
                // present has to be finite.
                for (const auto& v : {k.x, k.y, k.scaleX, k.scaleY, k.rotation})
                    if (v && !finite(*v)) return at + "non-finite keyframe value";
                if (k.alpha && !(*k.alpha >= 0 && *k.alpha <= 1)) return at + "keyframe alpha out of range";
            }
            // Compares each child with those before it, so each pair is seen once. Two spans that
            // include their ends overlap when each starts no later than the other ends: 1-5 and
            // 5-9 share frame 5, while 1-9 and 20-30 are apart and may share a name.
            for (std::size_t j = 0; j < i; ++j) {
                const Placement& q = c.children[j];
                if (q.instance == p.instance && q.from <= p.to && p.from <= q.to)
                    return at + "same-name children overlap";
            }
        }
        for (const ArtSpan& a : c.art) {
            if (a.from < 1 || a.from > a.to || a.to > c.frames) return at + "art span out of range";
            if (a.drawing.empty()) return at + "art without drawing";
        }
        // The negated test also catches a NaN width or height. A clip without a hit shape is
        // passed over, as its area means nothing.
        if (c.hit.kind != HitShape::Kind::none && !(c.hit.area.width > 0 && c.hit.area.height > 0))
            return at + "empty hit shape";
    }
    // No type may reach itself.
    for (const auto& [type, c] : lib.clips()) {
        // Walks everything reachable from this type with a list of work instead of recursion. The
        // set holds types already queued, which keeps a type used in many places from being walked
        // again. It also ends the walk when there is a cycle further down that does not pass
        // through the starting type.
        std::set<std::string> seen;
        std::vector<const ClipDef*> todo{&c};
        while (!todo.empty()) {
            const ClipDef* cur = todo.back();
            todo.pop_back();
            for (const Placement& p : cur->children) {
                // Tested before the set is consulted, and the starting type is not put into the
                // set beforehand, so the first way back to it is reported.
                if (p.type == type) return "clip '" + type + "' contains itself";
                if (seen.insert(p.type).second) todo.push_back(lib.find(p.type));
            }
        }
    }
    return "";
}

// Checks that each problem can be shown as one line of bounded length, even when the document held
// huge names or control characters. Returns an empty string when all of them pass.
std::string badProblemText(const LoadResult& r) {
    for (const AssetProblem& p : r.problems) {
        if (p.message.empty()) return "empty message";
        for (const std::string* s : {&p.file, &p.clip, &p.message}) {
            // Quotes only the first 80 bytes, so that a text that is too long does not flood the
            // test's own output.
            if (s->size() > 1200) return "unbounded text: " + s->substr(0, 80);
            // Where char is signed, a byte of 0x80 or more is negative and would count as below
            // 0x20. The cast keeps bytes of UTF-8 text from being taken for control characters.
            if (std::any_of(s->begin(), s->end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
                return "control character in: " + *s;
        }
    }
    return "";
}

// ---------------------------------------------------------------------------

constexpr const char* kGoodDocument = R"({
  "clips": {
    "CAMERA_49": { "frames": 1 },
    "GATTONE_12": { "frames": 24, "art": [ { "drawing": "gattone" } ], "hit": { "ellipse": [-20, -10, 40, 20] } },
    "BTN_ATTIVO": { "frames": 2,
                    "art": [ { "frames": [1, 1], "drawing": "btn-up" }, { "frames": [2, 2], "drawing": "btn-down" } ] },
    "SC01_MURETTO_107": {
      "frames": 600,
      "labels": { "s1_start_gattino": 10, "end_livello": 590 },
      "children": [
        { "name": "camera", "type": "CAMERA_49", "frames": [1, 600], "x": 512, "y": 384 },
        { "name": "B_GATTONE", "type": "GATTONE_12", "frames": [1, 600], "x": 300, "y": 500, "scale": 0.8,
          "keyframes": [ { "frame": 1, "x": 300 }, { "frame": 60, "x": 420, "rotation": 5 } ] },
        { "name": "btn_attivo", "type": "BTN_ATTIVO", "frames": [10, 600], "visible": true, "alpha": 1 },
        { "name": "hidden", "type": "BTN_ATTIVO", "frames": [1, 9], "visible": false, "alpha": 0.25,
          "scaleX": -1, "scaleY": 2, "rotation": -90 },
        { "name": "hidden", "type": "BTN_ATTIVO", "frames": [20, 30] },
        { "name": "whole", "type": "CAMERA_49" }
      ],
      "art": [ { "frames": [1, 600], "drawing": "muretto_background", "bounds": [0, 0, 1024, 768] } ],
      "hit": { "rect": [0, 0, 100, 80] }
    },
    "STORY": {
      "scenes": [
        { "name": "COPERTINA", "frames": 3, "labels": { "discesa": 2 },
          "children": [ { "name": "bg", "type": "SC01_MURETTO_107", "frames": [1, 3] } ] },
        { "name": "00_INTRO", "frames": 480, "labels": { "intro_start": 1, "intro_mid": 240 },
          "children": [
            { "name": "bg", "type": "SC01_MURETTO_107" },
            { "name": "cat", "type": "GATTONE_12", "frames": [2, 5],
              "keyframes": [ { "frame": 3, "alpha": 0.5, "scale": 2 }, { "frame": 5, "y": -10 } ] }
          ] },
        { "name": "01_END", "frames": 10, "labels": {}, "children": [] }
      ],
      "art": [ { "frames": [2, 6], "drawing": "title_card" } ]
    }
  }
})";

// Loads the sample document and compares the definitions with what was written, including the
// defaults for fields left out. The first checks are ASSERTs because the lines after them
// dereference what find returns and index into the lists.
TEST(LoaderGood, DocumentRoundTripsIntoDefinitions) {
    const LoadResult r = load(kGoodDocument);
    ASSERT_TRUE(r.ok()) << listProblems(r);
    ASSERT_EQ(r.library.clips().size(), 5u);
    EXPECT_EQ(brokenInvariant(r.library), "");

    const ClipDef& cam = *r.library.find("CAMERA_49");
    EXPECT_EQ(cam.frames, 1);
    EXPECT_EQ(cam.file, "test.json");
    ASSERT_EQ(cam.scenes.size(), 1u);
    // A clip given by a plain frame count still gets one scene, with an empty name, so code that
    // reads scenes need not treat such clips apart.
    EXPECT_EQ(cam.scenes[0].name, "");
    EXPECT_EQ(cam.hit.kind, HitShape::Kind::none);

    const ClipDef& sc = *r.library.find("SC01_MURETTO_107");
    EXPECT_EQ(sc.frames, 600);
    ASSERT_EQ(sc.labels.size(), 2u);
    EXPECT_EQ(sc.labels[0].name, "s1_start_gattino");
    EXPECT_EQ(sc.labels[0].frame, 10);
    EXPECT_EQ(sc.labels[1].name, "end_livello");
    EXPECT_EQ(sc.labels[1].frame, 590);

    ASSERT_EQ(sc.children.size(), 6u);  // document order is depth order
    const Placement& camera = sc.children[0];
    EXPECT_EQ(camera.instance, "camera");
    EXPECT_EQ(camera.type, "CAMERA_49");
    EXPECT_EQ(camera.x, 512);
    EXPECT_EQ(camera.y, 384);
    EXPECT_EQ(camera.scaleX, 1);  // defaults
    EXPECT_EQ(camera.scaleY, 1);
    EXPECT_EQ(camera.rotation, 0);
    EXPECT_EQ(camera.alpha, 1);
    EXPECT_TRUE(camera.visible);
    EXPECT_TRUE(camera.keyframes.empty());

    const Placement& cat = sc.children[1];
    // The document gives one "scale" of 0.8, which sets both axes.
    EXPECT_EQ(cat.scaleX, 0.8);
    EXPECT_EQ(cat.scaleY, 0.8);
    ASSERT_EQ(cat.keyframes.size(), 2u);
    EXPECT_EQ(cat.keyframes[0].frame, 1);
    EXPECT_EQ(cat.keyframes[0].x, 300);
    // A keyframe records only what it was given. Rotation is written at frame 60 alone, so at
    // frame 1 it stays absent instead of becoming 0, and y is absent at frame 60 in the same way.
    EXPECT_FALSE(cat.keyframes[0].rotation.has_value());
    EXPECT_EQ(cat.keyframes[1].frame, 60);
    EXPECT_EQ(cat.keyframes[1].x, 420);
    EXPECT_EQ(cat.keyframes[1].rotation, 5);
    EXPECT_FALSE(cat.keyframes[1].y.has_value());

    EXPECT_EQ(sc.children[2].from, 10);
    EXPECT_EQ(sc.children[2].to, 600);
    const Placement& hidden = sc.children[3];
    // The next lines pin values that differ from every default: hidden, a quarter opaque, mirrored
    // by a negative scale and turned by a negative angle. None of them may be clamped or reset on
    // the way in.
    EXPECT_FALSE(hidden.visible);
    EXPECT_EQ(hidden.alpha, 0.25);
    EXPECT_EQ(hidden.scaleX, -1);
    EXPECT_EQ(hidden.scaleY, 2);
    EXPECT_EQ(hidden.rotation, -90);
    EXPECT_EQ(sc.children[4].instance, "hidden");  // same name, disjoint span: fine
    EXPECT_EQ(sc.children[5].from, 1);             // no "frames": the whole clip
    EXPECT_EQ(sc.children[5].to, 600);

    ASSERT_EQ(sc.art.size(), 1u);
    EXPECT_EQ(sc.art[0].drawing, "muretto_background");
    EXPECT_EQ(sc.art[0].bounds, (Rect{0, 0, 1024, 768}));
    EXPECT_EQ(sc.hit.kind, HitShape::Kind::rect);
    EXPECT_EQ(sc.hit.area, (Rect{0, 0, 100, 80}));

    const ClipDef& gattone = *r.library.find("GATTONE_12");
    EXPECT_EQ(gattone.hit.kind, HitShape::Kind::ellipse);
    EXPECT_EQ(gattone.hit.area, (Rect{-20, -10, 40, 20}));
    ASSERT_EQ(gattone.art.size(), 1u);
    // This art has no "frames", so it covers the whole clip, 1 to 24, just as a child without a
    // span does.
    EXPECT_EQ(gattone.art[0].from, 1);
    EXPECT_EQ(gattone.art[0].to, 24);
    // Bounds left out stay absent and are not turned into an empty rectangle.
    EXPECT_FALSE(gattone.art[0].bounds.has_value());
}

// Inside a scene the document counts frames from 1, while the loaded clip counts through all its
// scenes. The absolute frame is the scene's first frame plus the local one minus 1, so intro_mid
// at 240 in a scene that starts at 4 lands on 4 + 240 - 1 = 243.
TEST(LoaderGood, ScenesNumberTheirFramesAcrossTheWholeClip) {
    const LoadResult r = load(kGoodDocument);
    ASSERT_TRUE(r.ok()) << listProblems(r);
    const ClipDef& story = *r.library.find("STORY");
    // The clip has no frame count of its own in the document; it is the sum of its scenes, 493.
    EXPECT_EQ(story.frames, 3 + 480 + 10);
    ASSERT_EQ(story.scenes.size(), 3u);
    EXPECT_EQ(story.scenes[0].name, "COPERTINA");
    EXPECT_EQ(story.scenes[0].first, 1);
    EXPECT_EQ(story.scenes[1].name, "00_INTRO");
    EXPECT_EQ(story.scenes[1].first, 4);
    EXPECT_EQ(story.scenes[1].frames, 480);
    EXPECT_EQ(story.scenes[2].first, 484);

    ASSERT_EQ(story.labels.size(), 3u);  // sorted by absolute frame
    EXPECT_EQ(story.labels[0].name, "discesa");
    EXPECT_EQ(story.labels[0].frame, 2);
    EXPECT_EQ(story.labels[1].name, "intro_start");
    EXPECT_EQ(story.labels[1].frame, 4);
    EXPECT_EQ(story.labels[2].name, "intro_mid");
    EXPECT_EQ(story.labels[2].frame, 243);

    ASSERT_EQ(story.children.size(), 3u);
    EXPECT_EQ(story.children[0].from, 1);  // scene 1, explicit span
    EXPECT_EQ(story.children[0].to, 3);
    EXPECT_EQ(story.children[1].from, 4);  // scene 2, no span: the whole scene
    EXPECT_EQ(story.children[1].to, 483);
    const Placement& cat = story.children[2];
    // The span [2, 5] in the scene that starts at 4 becomes 5 to 8. Its keyframes shift by the
    // same 3 frames, from 3 and 5 to 6 and 8, so they stay inside the span.
    EXPECT_EQ(cat.from, 5);
    EXPECT_EQ(cat.to, 8);
    ASSERT_EQ(cat.keyframes.size(), 2u);
    EXPECT_EQ(cat.keyframes[0].frame, 6);
    EXPECT_EQ(cat.keyframes[0].scaleX, 2);
    EXPECT_EQ(cat.keyframes[0].scaleY, 2);
    EXPECT_EQ(cat.keyframes[0].alpha, 0.5);
    EXPECT_EQ(cat.keyframes[1].frame, 8);

    ASSERT_EQ(story.art.size(), 1u);  // art counts in absolute frames
    // The span 2 to 6 runs over the border between the first scene, which ends at 3, and the
    // second. Art may do that, while a child must stay within one scene.
    EXPECT_EQ(story.art[0].from, 2);
    EXPECT_EQ(story.art[0].to, 6);
}

// ---------------------------------------------------------------------------
// Malformed documents: each must produce a problem naming the right clip and
// mentioning the right thing, and never crash or throw.

struct BadCase {
    // Shown in the trace of a failure, as the document itself may be huge or unreadable.
    const char* what;
    // The whole document, not just the body of a clip, so that a case can also break the syntax or
    // the top level.
    std::string text;
    std::string clip;                // expected AssetProblem::clip
    std::vector<std::string> words;  // all in one message
};

// Builds the table of bad documents, grouped by the part of the format they break. Most cases wrap
// one wrong field in clipA, so the rest of the document is sound and the expected problem belongs
// to clip A. An empty clip name stands for problems with the document as a whole, such as text
// that does not parse. To cover a new rule of the loader, add a row with the clip to blame and the
// words its message must hold.
std::vector<BadCase> badCases() {
    // The two required fields of a child, without braces, so that a case can append the field it
    // wants to break. The name c is what the messages then quote.
    const std::string leafChild = R"("name": "c", "type": "LEAF")";
    return {
        // Not a timeline at all.
        {"not JSON", "hello", "", {"not valid JSON"}},
        {"empty file", "", "", {"not valid JSON", "end of input"}},
        {"truncated", R"({"clips": {"A": {"frames": 1)", "", {"not valid JSON", "line 1", "end of input"}},
        {"trailing garbage", R"({"clips": {}} x)", "", {"not valid JSON"}},
        {"top-level array", "[1, 2]", "", {"top level", "an array"}},
        {"no clips", "{}", "", {"no \"clips\""}},
        {"clips not an object", R"({"clips": [1]})", "", {"\"clips\" must be an object", "an array"}},
        {"unknown top-level field", R"({"clips": {}, "clip": 1})", "", {"unknown field 'clip'"}},
        {"schema not named by a string", R"({"$schema": 7, "clips": {}})", "", {"\"$schema\" must be a string"}},
        {"clip not an object", R"({"clips": {"A": 5}})", "A", {"must be an object", "5"}},
        {"empty clip type", R"({"clips": {"": {"frames": 1}}})", "", {"clip type name", "empty"}},
        {"invalid UTF-8", "{\"clips\": {\"A\xff\": {\"frames\": 1}}}", "", {"not valid JSON", "UTF-8"}},

        // Frame counts.
        {"missing frames", clipA(""), "A", {"neither 'frames' nor 'scenes'"}},
        {"frames 0", clipA(R"("frames": 0)"), "A", {"'frames'", "from 1 to 100000", "not 0"}},
        {"frames negative", clipA(R"("frames": -5)"), "A", {"'frames'", "not -5"}},
        {"frames 1e9", clipA(R"("frames": 1e9)"), "A", {"'frames'", "not 1e+09"}},
        {"frames too many", clipA(R"("frames": 100001)"), "A", {"'frames'", "not 100001"}},
        {"frames beyond 64 bits", clipA(R"("frames": 18446744073709551616)"), "A", {"'frames'"}},
        {"frames 2.5", clipA(R"("frames": 2.5)"), "A", {"'frames'", "whole number", "not 2.5"}},
        {"frames text", clipA(R"("frames": "ten")"), "A", {"'frames'", "'ten'"}},
        {"frames null", clipA(R"("frames": null)"), "A", {"'frames'", "null"}},
        {"frames and scenes", clipA(R"("frames": 3, "scenes": [{"name": "S", "frames": 3}])"), "A",
         {"both 'frames' and 'scenes'"}},

        // Labels.
        {"label past the end", clipA(R"("frames": 100, "labels": {"standby": 120})"), "A",
         {"label 'standby' at frame 120 is past the last frame (100)"}},
        {"label at frame 0", clipA(R"("frames": 100, "labels": {"x": 0})"), "A",
         {"label 'x' at frame 0 is before the first frame"}},
        {"label frame as text", clipA(R"("frames": 100, "labels": {"x": "5"})"), "A",
         {"label 'x'", "whole frame number", "'5'"}},
        {"label without name", clipA(R"("frames": 100, "labels": {"": 5})"), "A", {"label name", "empty"}},
        {"labels not an object", clipA(R"("frames": 100, "labels": ["a"])"), "A", {"'labels' must be an object"}},
        {"two labels on one frame", clipA(R"("frames": 100, "labels": {"a": 5, "b": 5})"), "A",
         {"labels 'a' and 'b' are both on frame 5", "ambiguous"}},
        {"label name twice", clipA(R"("frames": 100, "labels": {"a": 5, "a": 6})"), "A",
         {"label 'a' is defined more than once"}},

        // Duplicate keys elsewhere.
        {"duplicate clip key", R"({"clips": {"A": {"frames": 1}, "A": {"frames": 2}}})", "A",
         {"defined more than once in this file"}},
        {"duplicate top-level key", R"({"clips": {}, "clips": {}})", "", {"key 'clips' appears more than once"}},
        {"duplicate clip field", clipA(R"("frames": 10, "frames": 20)"), "A", {"key 'frames' appears more than once"}},
        {"duplicate child field", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "x": 1, "x": 2}])"), "A",
         {"child 'c'", "key 'x' appears more than once"}},
        {"duplicate hit field", clipA(R"("frames": 10, "hit": {"rect": [0, 0, 1, 1], "rect": [0, 0, 2, 2]})"), "A",
         {"key 'rect' appears more than once in 'hit'"}},

        // Unknown fields: typos must not pass.
        {"unknown clip field", clipA(R"("frames": 10, "lables": {})"), "A", {"unknown field 'lables'", "labels"}},
        {"unknown child field", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "sclae": 2}])"), "A",
         {"child 'c'", "unknown field 'sclae'"}},
        {"unknown keyframe field",
         clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "keyframes": [{"frame": 1, "alfa": 0}]}])"), "A",
         {"keyframe #1", "unknown field 'alfa'"}},
        {"unknown scene field", clipA(R"("scenes": [{"name": "S", "frames": 2, "lenght": 2}])"), "A",
         {"scene 'S'", "unknown field 'lenght'"}},
        {"unknown art field", clipA(R"("frames": 10, "art": [{"drawing": "d", "boundz": [0, 0, 1, 1]}])"), "A",
         {"art #1", "unknown field 'boundz'"}},
        {"unknown hit field", clipA(R"("frames": 10, "hit": {"circle": [0, 0, 1, 1]})"), "A",
         {"'hit'", "unknown field 'circle'"}},

        // Children.
        {"child of unknown type", clipA(R"("frames": 10, "children": [{"name": "c", "type": "NOPE"}])"), "A",
         {"child 'c' has type 'NOPE', which no timeline file defines"}},
        {"child span past the end", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "frames": [5, 11]}])"),
         "A", {"child 'c'", "[5, 11]", "runs past the last frame (10)"}},
        {"child span before the start",
         clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "frames": [0, 3]}])"), "A",
         {"child 'c'", "starts before the first frame"}},
        {"child span reversed", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "frames": [5, 3]}])"), "A",
         {"child 'c'", "ends before it starts"}},
        {"child span not a pair", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "frames": [1, 2, 3]}])"),
         "A", {"child 'c'", "[from, to]", "3 items"}},
        {"child span of fractions",
         clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "frames": [1.5, 2]}])"), "A",
         {"child 'c'", "whole frame numbers"}},
        {"child without name", clipA(R"("frames": 10, "children": [{"type": "LEAF"}])"), "A",
         {"child #1 has no 'name'"}},
        {"child with empty name", clipA(R"("frames": 10, "children": [{"name": "", "type": "LEAF"}])"), "A",
         {"child #1: 'name' must not be empty"}},
        {"child name with control character",
         clipA(R"("frames": 10, "children": [{"name": "a\u0001b", "type": "LEAF"}])"), "A",
         {"child #1", "control characters", "a\\x01b"}},
        {"child without type", clipA(R"("frames": 10, "children": [{"name": "c"}])"), "A",
         {"child 'c' has no 'type'"}},
        {"child not an object", clipA(R"("frames": 10, "children": ["c"])"), "A", {"child #1 must be an object"}},
        {"children not an array", clipA(R"("frames": 10, "children": {})"), "A", {"'children' must be an array"}},
        {"overlapping same-name children",
         clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "frames": [1, 5]}, {)" + leafChild +
               R"(, "frames": [5, 9]}])"),
         "A", {"two children named 'c' overlap: frames 1-5 and 5-9"}},
        {"alpha above 1", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "alpha": 2}])"), "A",
         {"child 'c'", "'alpha' must be between 0 and 1, not 2"}},
        {"x as text", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "x": "12"}])"), "A",
         {"child 'c'", "'x' must be a number", "'12'"}},
        {"x null", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "x": null}])"), "A",
         {"'x' must be a number, not null"}},
        {"x as 'nan'", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "x": "nan"}])"), "A",
         {"'x' must be a number", "'nan'"}},
        {"x huge", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "x": 1e300}])"), "A",
         {"'x' must be between", "1e+300"}},
        {"visible as number", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "visible": 1}])"), "A",
         {"'visible' must be true or false"}},
        {"scale with scaleX", clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "scale": 2, "scaleX": 1}])"),
         "A", {"either 'scale' or 'scaleX'/'scaleY'"}},

        // Keyframes.
        {"keyframe outside the span",
         clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "frames": [2, 5], "keyframes": [{"frame": 6}]}])"),
         "A", {"child 'c': keyframe #1 at frame 6 is outside the child's frames 2-5"}},
        {"keyframes repeating a frame",
         clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "keyframes": [{"frame": 3}, {"frame": 3}]}])"),
         "A", {"keyframe #2 at frame 3 does not come after the previous keyframe (frame 3)"}},
        {"keyframes going back",
         clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "keyframes": [{"frame": 4}, {"frame": 2}]}])"),
         "A", {"keyframe #2 at frame 2 does not come after the previous keyframe (frame 4)"}},
        {"keyframe without frame",
         clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "keyframes": [{"x": 1}]}])"), "A",
         {"keyframe #1 has no 'frame'"}},
        {"keyframe frame as text",
         clipA(R"("frames": 10, "children": [{)" + leafChild + R"(, "keyframes": [{"frame": "1"}]}])"), "A",
         {"keyframe #1: 'frame' must be a whole frame number"}},

        // Containment cycles.
        {"self-containing type", R"({"clips": {"A": {"frames": 2, "children": [{"name": "me", "type": "A"}]}}})", "A",
         {"child 'me' of type 'A' closes the cycle A -> A", "forever"}},
        {"two-type cycle",
         R"({"clips": {"A": {"frames": 2, "children": [{"name": "b", "type": "B"}]},
                       "B": {"frames": 2, "children": [{"name": "a", "type": "A"}]}}})",
         "B", {"closes the cycle A -> B -> A"}},

        // Scenes.
        {"scenes empty", clipA(R"("scenes": [])"), "A", {"'scenes' must be a non-empty array"}},
        {"scenes not an array", clipA(R"("scenes": {})"), "A", {"'scenes' must be a non-empty array"}},
        {"scene without name", clipA(R"("scenes": [{"frames": 2}])"), "A", {"scene #1 has no 'name'"}},
        {"scene with zero frames", clipA(R"("scenes": [{"name": "S", "frames": 0}])"), "A",
         {"scene 'S': 'frames'", "not 0"}},
        {"scenes too long together",
         clipA(R"("scenes": [{"name": "S1", "frames": 60000}, {"name": "S2", "frames": 60000}])"), "A",
         {"add up to more than 100000"}},
        {"child span outside its scene",
         clipA(R"("scenes": [{"name": "S1", "frames": 3, "children": [{)" + leafChild + R"(, "frames": [1, 4]}]},
                            {"name": "S2", "frames": 10}])"),
         "A", {"scene 'S1': child 'c': 'frames' [1, 4] runs past the scene's last frame (3)"}},
        {"label outside its scene",
         clipA(R"("scenes": [{"name": "S1", "frames": 3, "labels": {"x": 4}}, {"name": "S2", "frames": 10}])"), "A",
         {"scene 'S1': label 'x' at frame 4 is past the scene's last frame (3)"}},
        {"label name twice in a scene",
         clipA(R"("scenes": [{"name": "S1", "frames": 3, "labels": {"a": 1, "a": 2}}])"), "A",
         {"scene 'S1': label 'a' is defined more than once"}},
        {"duplicate scene names", clipA(R"("scenes": [{"name": "S", "frames": 3}, {"name": "S", "frames": 3}])"), "A",
         {"scene name 'S' is used more than once"}},
        {"labels outside scenes", clipA(R"("scenes": [{"name": "S", "frames": 3}], "labels": {"a": 1})"), "A",
         {"'labels' goes inside each scene"}},

        // Art and hit shapes.
        {"drawing naming a path", clipA(R"("frames": 10, "art": [{"drawing": "../etc/passwd"}])"), "A",
         {"art #1: 'drawing' '../etc/passwd'", "letters, digits"}},
        {"art without drawing", clipA(R"("frames": 10, "art": [{"frames": [1, 2]}])"), "A",
         {"art #1 has no 'drawing'"}},
        {"art span past the end", clipA(R"("frames": 10, "art": [{"frames": [1, 11], "drawing": "d"}])"), "A",
         {"art #1: 'frames' [1, 11] runs past the last frame (10)"}},
        {"art bounds negative", clipA(R"("frames": 10, "art": [{"drawing": "d", "bounds": [0, 0, -1, 5]}])"), "A",
         {"art #1: 'bounds'", "negative"}},
        {"hit with both shapes", clipA(R"("frames": 10, "hit": {"rect": [0, 0, 1, 1], "ellipse": [0, 0, 1, 1]})"), "A",
         {"exactly one of 'rect' or 'ellipse'"}},
        {"hit rect of zero width", clipA(R"("frames": 10, "hit": {"rect": [0, 0, 0, 5]})"), "A",
         {"'hit' rect", "greater than 0"}},
        {"hit rect too short", clipA(R"("frames": 10, "hit": {"rect": [0, 0, 5]})"), "A",
         {"'hit' rect must be [x, y, width, height]"}},
        {"hit not an object", clipA(R"("frames": 10, "hit": [0, 0, 5, 5])"), "A", {"'hit' must be an object"}},

        // Hostile input.
        {"deep arrays", std::string(200000, '['), "", {"nested deeper than 64 levels"}},
        {"deep objects",
         [] {
             // Fifty thousand objects are opened and none closed, so the text is both too deep and
             // unfinished. The expected words are about depth: the limit of 64 levels has to stop
             // the loader long before it reaches the missing end.
             std::string s;
             for (int i = 0; i < 50000; ++i) s += "{\"a\":";
             return s;
         }(),
         "", {"nested deeper than 64 levels"}},
        {"huge drawing name", clipA(R"("frames": 10, "art": [{"drawing": ")" + std::string(1000000, 'd') + "\"}]"),
         "A", {"art #1: 'drawing'", "longer than 255 bytes"}},
        {"huge clip type", R"({"clips": {")" + std::string(1000000, 'T') + R"(": {"frames": 1}}})",
         std::string(60, 'T') + "...", {"clip type name must be at most 255 bytes"}},
        {"file over the size limit", "[" + std::string(17u << 20, ' ') + "]", "", {"larger than the limit of 16 MiB"}},
        {"NaN literal", clipA(R"("frames": NaN)"), "", {"not valid JSON"}},
        {"Infinity literal", clipA(R"("frames": 10, "children": [{"name": "c", "type": "LEAF", "x": Infinity}])"), "",
         {"not valid JSON"}},
        {"number overflowing a double",
         clipA(R"("frames": 10, "children": [{"name": "c", "type": "LEAF", "x": -1e999}])"), "",
         {"not valid JSON", "number overflow", "-1e999"}},
    };
}

// Runs each row of the table on its own. The message must name the right place, and the loader
// must also keep its general promises about messages and library on the same input.
TEST(LoaderBad, EachMalformedDocumentIsReportedPrecisely) {
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.what);
        LoadResult r;
        // The result is declared outside the macro so that it is still there for the checks below.
        // An exception ends the test here, since there would be nothing to examine.
        ASSERT_NO_THROW(r = load(c.text));
        // One matching problem is enough, as a broken document may well cause others. File, clip
        // and every expected word must be found in that same problem; words spread over several
        // messages do not count.
        const bool found = std::any_of(r.problems.begin(), r.problems.end(), [&](const AssetProblem& p) {
            return p.file == "test.json" && p.clip == c.clip &&
                   std::all_of(c.words.begin(), c.words.end(),
                               [&](const std::string& w) { return p.message.find(w) != std::string::npos; });
        });
        // The clip name is cut to 80 bytes and the document is not printed, because some rows hold
        // names or texts of a million bytes.
        EXPECT_TRUE(found) << "wanted clip '" << c.clip.substr(0, 80) << "' with all of the expected words; got:\n"
                           << listProblems(r);
        EXPECT_EQ(badProblemText(r), "");
        // A reported problem does not excuse a bad library: whatever could not be used must have
        // been left out, so the runtime can still work with what remains.
        EXPECT_EQ(brokenInvariant(r.library), "");
    }
}

// The documents the schema test checks too: the loader refuses every one the
// schema refuses (so an editor's check never passes what the book will not
// load), and the few more whose fault is of meaning rather than shape.
TEST(LoaderBad, TheSchemaCasesLoadAsTheirTableSays) {
    // The table is read from the source tree. If it cannot be opened, parsing the empty stream
    // throws and the test fails instead of passing with nothing checked.
    std::ifstream in(std::filesystem::path(STORYBOOK_SOURCE_DIR) / "tests" / "schema" / "cases.json");
    const nlohmann::json table = nlohmann::json::parse(in);
    // With no cases the loop below would check nothing and still pass.
    ASSERT_FALSE(table.at("cases").empty());
    for (const nlohmann::json& c : table.at("cases")) {
        SCOPED_TRACE(c.at("what").get<std::string>());
        // The document is stored as JSON inside the table and written out again as text for the
        // loader. A parsed object holds each key once, so repeated keys and broken syntax cannot
        // be tried this way; the table in badCases covers those.
        const LoadResult r = load(c.at("document").dump());
        EXPECT_EQ(r.ok(), c.at("loader").get<bool>()) << listProblems(r);
        // The rule goes one way only. A document the schema refuses must be refused here, but one
        // the schema accepts may still fail in the loader, as the case's own "loader" value says.
        if (!c.at("schema").get<bool>()) {
            EXPECT_FALSE(r.ok());
        }
    }
}

TEST(LoaderBad, ParseErrorsKeepTheirMessagesPrintable) {
    // The byte 0xC3 opens a two-byte UTF-8 sequence, but 0x28 cannot continue it, so the text is
    // not valid UTF-8. The message about it must not carry the stray byte along.
    const LoadResult r = load("{\"clips\": {\"A\xc3\x28\": 1}}");
    ASSERT_EQ(r.problems.size(), 1u) << listProblems(r);
    // Compared as unsigned, since a signed char of 0x80 or more would be negative and pass. Plain
    // ASCII is asked for here, which is stricter than badProblemText.
    for (char c : r.problems[0].message) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << r.problems[0].message;
}

// Three clips tangled in three cycles. The loader has to report each cycle once, on the clip whose
// child closes it, and drop just enough children to leave none.
TEST(LoaderBad, EachCycleIsReportedOnceAndBroken) {
    const LoadResult r = load(R"({"clips": {
        "A": {"frames": 2, "children": [{"name": "b", "type": "B"}, {"name": "b2", "type": "B", "frames": [2, 2]}]},
        "B": {"frames": 2, "children": [{"name": "a", "type": "A"}, {"name": "c", "type": "C"}]},
        "C": {"frames": 2, "children": [{"name": "b", "type": "B"}, {"name": "me", "type": "C"}]}
    }})");
    std::vector<std::string> cycles;
    // Only messages that mention a cycle are collected, with the clip in front, so that a failure
    // can be traced to its clip.
    for (const AssetProblem& p : r.problems)
        if (p.message.find("cycle") != std::string::npos) cycles.push_back(p.clip + ": " + p.message);
    // A<->B, B<->C and C itself: three cycles, each once, even though A holds two children of type B.
    EXPECT_EQ(cycles.size(), 3u) << listProblems(r);
    EXPECT_EQ(brokenInvariant(r.library), "");
    // Only the children that closed a cycle are gone: three of six.
    std::size_t left = 0;
    // Cutting the cycle of A and B on A's side would cost both b and b2, and four children in all.
    // Three left out of six therefore also shows that B's child a was the one removed.
    for (const auto& [type, clip] : r.library.clips()) left += clip.children.size();
    EXPECT_EQ(left, 3u);
}

// A clip type holding `count` children of `inner` over all its frames.
std::string holding(const std::string& type, int count, const std::string& inner) {
    // Gives one entry for the "clips" object, without braces around it, so entries can be joined
    // with commas. The children are named c0, c1 and so on, because they share all their frames
    // and equal names would be refused as overlapping.
    std::string children;
    for (int i = 0; i < count; ++i)
        children += std::string(i ? ", " : "") + R"({"name": "c)" + std::to_string(i) + R"(", "type": ")" + inner +
                    "\"}";
    return "\"" + type + "\": {\"frames\": 1, \"children\": [" + children + "]}";
}

TEST(LoaderBad, NestingThatAsksForTooManyInstancesIsReportedOnceAndCut) {
    // Twenty-five types, each holding two of the next: 2^24 instances from 2 KB.
    std::string doc = R"({"clips": {"T24": {"frames": 1})";
    // Below Ti there are 2^(25-i) - 2 instances, so T8 brings 131070 and T7 brings 262142, past
    // the limit of 200000. With T7's children gone the count starts afresh from there, and T0
    // brings only 254. That is why a single problem is expected and not one for each type from T7
    // up to T0.
    for (int i = 0; i < 24; ++i) doc += ", " + holding("T" + std::to_string(i), 2, "T" + std::to_string(i + 1));
    LoadResult r = load(doc + "}}");
    // T7 is the first to pass the limit (2^18 - 2 below it); cut, it leaves the rest within it.
    ASSERT_EQ(r.problems.size(), 1u) << listProblems(r);
    EXPECT_EQ(r.problems[0].clip, "T7");
    EXPECT_EQ(r.problems[0].file, "test.json");
    EXPECT_NE(r.problems[0].message.find("more than 200000 instances with it"), std::string::npos)
        << listProblems(r);
    // Only the clip that passed the limit loses its children; the type below it, within the limit,
    // keeps both of its own.
    EXPECT_TRUE(r.library.find("T7")->children.empty());
    EXPECT_EQ(r.library.find("T8")->children.size(), 2u);
    EXPECT_EQ(brokenInvariant(r.library), "");

    // 1000 x (1 + 199) is the limit itself; one more leaf each is past it. Scenes
    // of the story timeline count apart, a clip's own frames together.
    const std::string leaves = holding("B199", 199, "LEAF") + ", " + holding("B200", 200, "LEAF");
    // The clips to add to the common leaf types, the clip that must be refused and the words of
    // its message. The default wording is for a whole clip; a clip made of scenes names the scene
    // instead.
    struct Case {
        std::string clips;
        std::string refused;  // "" for none
        std::string says = "more than 200000 instances with it";
    };
    // 1000 children of B199 give 1000 x 200 = 200000, which is allowed; with B200 they give
    // 201000. A child of type HALF counts 1 + 600 x 200 = 120001, so one in each of two scenes
    // passes, but two in one scene make 240002. The last case is refused although its two children
    // never share a frame, because within a clip without scenes all frames count together.
    const Case cases[] = {
        {holding("A", 1000, "B199"), ""},
        {holding("A", 1000, "B200"), "A"},
        {R"("A": {"scenes": [{"name": "S1", "frames": 1, "children": [{"name": "a", "type": "HALF"}]},
                             {"name": "S2", "frames": 1, "children": [{"name": "a", "type": "HALF"}]}]}, )" +
             holding("HALF", 600, "B199"),
         ""},
        {R"("A": {"scenes": [{"name": "S1", "frames": 1}, {"name": "S2", "frames": 1,
                              "children": [{"name": "a", "type": "HALF"}, {"name": "b", "type": "HALF"}]}]}, )" +
             holding("HALF", 600, "B199"),
         "A", "more than 200000 instances in scene 'S2' with it"},
        {R"("A": {"frames": 2, "children": [{"name": "a", "type": "HALF", "frames": [1, 1]},
                                            {"name": "b", "type": "HALF", "frames": [2, 2]}]}, )" +
             holding("HALF", 600, "B199"),
         "A"},
    };
    for (const Case& c : cases) {
        // Both leaf holders go into every document, used or not. They bring only 199 and 200
        // instances, so they add no problem of their own.
        r = load(R"({"clips": {"LEAF": {"frames": 1}, )" + leaves + ", " + c.clips + "}}");
        SCOPED_TRACE(c.clips.substr(0, 60));
        if (c.refused.empty()) {
            EXPECT_TRUE(r.ok()) << listProblems(r);
            // No problem is expected here, so the lines below, which index the first one, must not
            // run.
            continue;
        }
        // Exactly one: a clip over the limit may not cause further problems in the same document.
        ASSERT_EQ(r.problems.size(), 1u) << listProblems(r);
        EXPECT_EQ(r.problems[0].clip, c.refused);
        EXPECT_NE(r.problems[0].message.find(c.says), std::string::npos) << listProblems(r);
    }
}

// ---------------------------------------------------------------------------
// What survives a problem.

TEST(LoaderRecovery, ABadPieceIsDroppedAndTheRestOfTheClipKept) {
    // Clip A mixes sound pieces with one fault of nearly every kind. The loader may drop only the
    // smallest piece that holds the fault: a value, a keyframe, a label or a child. The clip
    // itself has to stay.
    const LoadResult r = load(clipA(R"("frames": 10, "labels": {"good": 2, "late": 11, "also_good": 3},
        "children": [{"name": "c", "type": "LEAF", "frames": [1, 5], "alpha": 7, "x": 4,
                      "keyframes": [{"frame": 2}, {"frame": 1}, {"frame": 4, "y": "no"}]},
                     {"name": "c", "type": "LEAF", "frames": [3, 8]},
                     {"name": "d", "type": "NOPE"},
                     {"name": "e", "type": "LEAF", "frames": [9, 12]}])"));
    EXPECT_FALSE(r.ok());
    const ClipDef* a = r.library.find("A");
    ASSERT_NE(a, nullptr) << listProblems(r);
    // The label late at frame 11 is past the last frame, 10, and is dropped. The other two remain,
    // in order of their frames 2 and 3.
    ASSERT_EQ(a->labels.size(), 2u);
    EXPECT_EQ(a->labels[0].name, "good");
    EXPECT_EQ(a->labels[1].name, "also_good");
    ASSERT_EQ(a->children.size(), 1u);  // the overlap, unknown type and bad span are gone
    const Placement& c = a->children[0];
    EXPECT_EQ(c.from, 1);  // the first of two overlapping instances wins
    EXPECT_EQ(c.to, 5);
    EXPECT_EQ(c.alpha, 1);  // bad value left at its default
    EXPECT_EQ(c.x, 4);
    // Frame 1 after frame 2 is dropped, and the keyframe at 4 is then accepted because it still
    // comes after 2.
    ASSERT_EQ(c.keyframes.size(), 2u);  // the one going back is dropped
    EXPECT_EQ(c.keyframes[0].frame, 2);
    EXPECT_EQ(c.keyframes[1].frame, 4);
    // The text given for y costs only that value. The keyframe stays, with y absent.
    EXPECT_FALSE(c.keyframes[1].y.has_value());
}

// A clip with 0 frames cannot be kept, which leaves USER's child without a type. The child is
// dropped in silence: the cause has been reported once at BROKEN, and a second message about an
// unknown type would point at the wrong clip.
TEST(LoaderRecovery, ASkippedClipIsNotReportedAgainAsAnUnknownType) {
    const LoadResult r = load(R"({"clips": {
        "BROKEN": {"frames": 0},
        "USER": {"frames": 5, "children": [{"name": "b", "type": "BROKEN"}]}
    }})");
    ASSERT_EQ(r.problems.size(), 1u) << listProblems(r);
    EXPECT_EQ(r.problems[0].clip, "BROKEN");
    EXPECT_EQ(r.library.find("BROKEN"), nullptr);
    ASSERT_NE(r.library.find("USER"), nullptr);
    EXPECT_TRUE(r.library.find("USER")->children.empty());
}

// The same rule at two levels. The second label x and the second clip A are each reported, which
// makes two problems, and the first definition stays in force: 10 frames and x at frame 3. Nothing
// is merged from the later one.
TEST(LoaderRecovery, DuplicatesKeepTheFirstDefinition) {
    const LoadResult r = load(R"({"clips": {
        "A": {"frames": 10, "labels": {"x": 3, "x": 4}},
        "A": {"frames": 20}
    }})");
    EXPECT_EQ(r.problems.size(), 2u) << listProblems(r);
    const ClipDef* a = r.library.find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->frames, 10);
    ASSERT_EQ(a->labels.size(), 1u);
    EXPECT_EQ(a->labels[0].frame, 3);
}

// ---------------------------------------------------------------------------
// Folders of files.

class TimelineDir : public ::testing::Test {
protected:
    // Each test starts with an empty folder whose name holds the test and the process id. Whatever
    // an earlier run left there is removed first, since a stray timeline file would be loaded
    // along with the test's own.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               ("storybook_loader_" + std::string(info->name()) + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    void write(const std::string& name, const std::string& text) {
        // The name may hold a folder, as in props/a_prop.json. The folder is made first, because
        // opening a stream does not create it and the write would fail without a word.
        const auto path = dir_ / name;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete when the loader reads it. Binary mode keeps the bytes and the size exactly as
        // given.
        std::ofstream(path, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

// A folder that is not there is most likely a wrong path, so it must be reported; a folder without
// files gives an empty library and no problem.
TEST_F(TimelineDir, MissingFolderIsAProblemAndAnEmptyOneIsFine) {
    const LoadResult missing = loadTimelines(dir_ / "nowhere");
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_NE(missing.problems[0].message.find("does not exist"), std::string::npos);

    const LoadResult empty = loadTimelines(dir_);
    EXPECT_TRUE(empty.ok()) << listProblems(empty);
    EXPECT_TRUE(empty.library.clips().empty());
}

TEST_F(TimelineDir, FilesReferToEachOtherAndOnlyJsonIsRead) {
    // The scene uses a type that another file defines, and in a subfolder. This works only if
    // types are resolved across all the files of the folder.
    write("b_scene.json", R"({"clips": {"SCENE": {"frames": 5, "children": [{"name": "p", "type": "PROP"}]}}})");
    write("props/a_prop.json", R"({"clips": {"PROP": {"frames": 2}}})");
    // The text is no valid JSON, so reading it would add a problem and fail the ok check below.
    write("notes.txt", "not json at all {{{");
    const LoadResult r = loadTimelines(dir_);
    EXPECT_TRUE(r.ok()) << listProblems(r);
    EXPECT_EQ(r.library.clips().size(), 2u);
    ASSERT_NE(r.library.find("PROP"), nullptr);
    // The file is recorded relative to the folder given, with its subfolder, so messages do not
    // depend on where the folder lies.
    EXPECT_EQ(r.library.find("PROP")->file, "props/a_prop.json");
}

// The schema has no "clips" and would be reported if it were taken for a timeline. A timeline may
// point to it with a "$schema" string, which must not count as an unknown field.
TEST_F(TimelineDir, TheSchemaBesideTheFilesIsNoTimelineAndFilesMayNameIt) {
    write("schema.json", R"({"$schema": "http://json-schema.org/draft-07/schema#", "type": "object"})");
    write("a.json", R"({"$schema": "./schema.json", "clips": {"A": {"frames": 2}}})");
    const LoadResult r = loadTimelines(dir_);
    EXPECT_TRUE(r.ok()) << listProblems(r);
    EXPECT_EQ(r.library.clips().size(), 1u);
}

TEST_F(TimelineDir, ATypeDefinedInTwoFilesKeepsTheFirstByPath) {
    // Written before a.json on purpose: the file that wins is the first by path, not the first
    // created.
    write("b.json", R"({"clips": {"X": {"frames": 7}}})");
    write("a.json", R"({"clips": {"X": {"frames": 3}}})");
    // The first Y is broken and cannot be kept, but it still holds the name. The sound Y in d.json
    // is therefore refused as already defined, which is the third problem.
    write("c.json", R"({"clips": {"Y": {"frames": 0}}})");
    write("d.json", R"({"clips": {"Y": {"frames": 1}}})");
    const LoadResult r = loadTimelines(dir_);
    // The number is asserted first because the checks below index the list, and they also fix its
    // order, which follows the paths of the files.
    ASSERT_EQ(r.problems.size(), 3u) << listProblems(r);
    EXPECT_EQ(r.problems[0].file, "b.json");
    EXPECT_EQ(r.problems[0].clip, "X");
    EXPECT_NE(r.problems[0].message.find("already defined in a.json"), std::string::npos);
    EXPECT_EQ(r.problems[1].file, "c.json");  // Y's frames
    EXPECT_EQ(r.problems[2].file, "d.json");
    EXPECT_NE(r.problems[2].message.find("already defined in c.json"), std::string::npos);
    EXPECT_EQ(r.library.find("X")->frames, 3);
}

TEST_F(TimelineDir, OversizedFileIsRefusedUnread) {
    // One byte more than 16 MiB, the smallest size that is refused. The content is only spaces, so
    // parsing it would give a syntax error; the single problem about the size shows that it did
    // not come to that.
    write("big.json", std::string((16u << 20) + 1, ' '));
    const LoadResult r = loadTimelines(dir_);
    ASSERT_EQ(r.problems.size(), 1u);
    EXPECT_EQ(r.problems[0].file, "big.json");
    EXPECT_NE(r.problems[0].message.find("16 MiB"), std::string::npos);
}

// ---------------------------------------------------------------------------
// Mutation fuzzing: nothing may crash or throw, and whatever loads keeps every
// promise the runtime relies on.

// Compact, with one-letter type names so that single byte flips can turn a
// child's type into an unknown one or into its own container.
constexpr const char* kFuzzSeed =
    R"({"clips":{"A":{"frames":1},"B":{"frames":24,"art":[{"drawing":"b"}],"hit":{"ellipse":[-2,-1,4,2]}},)"
    R"("C":{"frames":60,"labels":{"s":10,"e":59},"children":[{"name":"a","type":"A","frames":[1,60],"x":5,"y":3},)"
    R"({"name":"b","type":"B","frames":[1,30],"scale":0.8,)"
    R"("keyframes":[{"frame":1,"x":3},{"frame":20,"x":4,"rotation":5}]},)"
    R"({"name":"b","type":"B","frames":[31,60],"visible":false,"alpha":0.5,"scaleX":-1,"scaleY":2}],)"
    R"("art":[{"frames":[1,60],"drawing":"bg","bounds":[0,0,10,8]}],"hit":{"rect":[0,0,10,8]}},)"
    R"("D":{"scenes":[{"name":"S1","frames":3,"labels":{"d":2},"children":[{"name":"c","type":"C","frames":[1,3]}]},)"
    R"({"name":"S2","frames":40,"labels":{"i":1},"children":[{"name":"c","type":"C"},)"
    R"({"name":"b","type":"B","frames":[2,5],"keyframes":[{"frame":3,"alpha":0.5},{"frame":5,"y":-1}]}]}],)"
    R"("art":[{"frames":[2,6],"drawing":"t"}]}}})";

// Damages a sound document at random, a few places at a time, and loads the result. What the
// loader reports is not compared with anything; only the promises that hold for every input are
// checked.
TEST(LoaderFuzz, MutatedDocumentsNeverBreakTheLoader) {
    const std::string base = kFuzzSeed;
    {
        // The seed itself must load without a problem and give all four clips. Otherwise the
        // mutated documents would fail for reasons of the seed and reach fewer of the checks.
        const LoadResult seed = load(base);
        ASSERT_TRUE(seed.ok()) << listProblems(seed);
        ASSERT_EQ(seed.library.clips().size(), 4u);
    }
    // Pieces to insert: brackets and separators that upset the structure, values of the wrong
    // kind, a number too large for a double, an escaped null character and the start of a repeated
    // "frames" field.
    const std::vector<std::string> tokens = {"{", "}", "[", "]", ",", ":", "\"", "0", "-1", "1e999", "2.5",
                                             "null", "true", "\"x\"", "\\u0000", "100001", "\"frames\": "};
    // Values at or past the edges the loader tests: zero, negative, a fraction, one more than the
    // 100000 frames allowed and an integer that does not fit in 64 bits. The 7 is there as a
    // change that may well be valid.
    const std::vector<std::string> numbers = {"0", "-1", "2.5", "1e9", "100001", "99999999999999999999", "-0", "7"};
    const std::string letters = "ABCDSabcdexyz_";
    // A fixed seed makes the same build produce the same documents on each run, so the document
    // number in a failure can be reached again.
    std::mt19937 rng(20240611);
    // An index from 0 to n - 1. n must not be 0, as n - 1 would then wrap round to the largest
    // value.
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
    auto isNumberChar = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == 'e' || c == '+'; };
    auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };

    // Byte-level damage mostly breaks the syntax; half of the mutations keep it and
    // change names, types and numbers instead, to reach the checks behind parsing.
    auto mutate = [&](std::string& doc) {
        const std::size_t at = pick(doc.size());
        // Cases 0 to 3 have one chance in eight each and damage bytes. Numbers take cases 4 and 5
        // and letters take 6 and 7 through the default, so these two kinds have a quarter each.
        switch (pick(8)) {
            case 0: doc[at] = static_cast<char>(pick(256)); break;
            // Removes 1 to 8 bytes; near the end of the text erase takes only what is left.
            case 1: doc.erase(at, 1 + pick(8)); break;
            case 2: doc.insert(at, tokens[pick(tokens.size())]); break;
            // Copies a piece of 1 to 64 bytes from elsewhere in the document, which can double a
            // key or a whole field.
            case 3: doc.insert(at, doc.substr(pick(doc.size()), 1 + pick(64))); break;
            case 4:
            case 5: {
                // Looks for the next digit from the chosen place on and replaces the number from
                // there. A start inside a number changes only its tail, so 60 may become 6
                // followed by the new value. With no digit left, the document stays as it is.
                std::size_t from = at;
                while (from < doc.size() && !(doc[from] >= '0' && doc[from] <= '9')) ++from;
                std::size_t to = from;
                while (to < doc.size() && isNumberChar(doc[to])) ++to;
                if (from < doc.size()) doc.replace(from, to - from, numbers[pick(numbers.size())]);
                break;
            }
            default: {
                // Swaps the next letter for one from a short list that includes the type names A
                // to D. A child can so come to name another type, its own container or none at
                // all, while the length and the quotes stay as they were.
                std::size_t from = at;
                while (from < doc.size() && !isLetter(doc[from])) ++from;
                if (from < doc.size()) doc[from] = letters[pick(letters.size())];
            }
        }
    };

    const auto start = std::chrono::steady_clock::now();
    constexpr int kMutations = 20000;
    int mutations = 0, documents = 0, parsed = 0;
    while (mutations < kMutations) {
        // Each document starts again from the seed, so damage does not pile up until nothing
        // parses.
        std::string doc = base;
        // Between 2 and 6 mutations per document, 4 on average, which makes about 5000 documents.
        // The test for an empty document protects pick from a range of 0. The total may pass the
        // goal by a few, since a document once begun is finished.
        for (std::size_t m = 2 + pick(5); m > 0 && !doc.empty(); --m, ++mutations) mutate(doc);
        ++documents;
        LoadResult r;
        // Caught by hand so that the failure can print the whole document, which is needed to turn
        // it into a case of its own.
        try {
            loadTimelineText(doc, "fuzz.json", r);
            validateLibrary(r);
        } catch (...) {
            FAIL() << "threw on document " << documents << ":\n" << doc;
        }
        // Counts documents that left at least one clip in the library, a sign that the text parsed
        // and the checks behind parsing had something to work on.
        if (!r.library.clips().empty()) ++parsed;
        // ASSERT ends the run at the first bad document, so its text is not buried under thousands
        // of later ones.
        ASSERT_EQ(brokenInvariant(r.library), "") << "document " << documents << ":\n" << doc;
        ASSERT_EQ(badProblemText(r), "") << "document " << documents << ":\n" << doc;
    }
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Guards the test itself. If nearly all mutations broke the syntax, the run would pass while
    // testing little more than the parser, so over a tenth of the documents must yield a clip.
    EXPECT_GT(parsed, documents / 10) << "too few mutated documents got past parsing to exercise the checks";
    // The time is only printed and no limit is set on it, so a slow machine does not fail the
    // test. It covers the mutating and the checking as well as the loading.
    std::printf("fuzz: %d mutations over %d documents in %lld ms, %d got past parsing\n", mutations, documents,
                static_cast<long long>(ms), parsed);
}

}  // namespace
}  // namespace rt
