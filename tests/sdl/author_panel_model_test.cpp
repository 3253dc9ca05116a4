// What the author panel lists for a scene of the real book, read without a window.
#include "platform/sdl/author_panel_model.h"

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/headless_book.h"

namespace {

using Strings = std::vector<std::string>;

// Fixture that adds to the headless book session the lookups the tests share: a count of clips
// made apart from clipTree, a search for a row by path, and handlers written out as text.
class AuthorPanelModel : public booktest::HeadlessBook {
protected:
    // Counts the clip itself and, by recursion, everything below it, so a clip without children
    // gives 1. The total is what the length of clipTree's list is held against.
    static std::size_t clipsUnder(const rt::Clip& c) {
        std::size_t n = 1;
        for (std::size_t i = 0; i < c.numChildren(); ++i) n += clipsUnder(c.childAt(i));
        return n;
    }
    // The pointer leads into the caller's vector, or is null when no row has that path. The vector
    // must outlive it, which is why the tests keep each list in a named variable.
    const sdl::ClipRow* row(const std::vector<sdl::ClipRow>& rows, const std::string& path) {
        const auto it = std::find_if(rows.begin(), rows.end(), [&](const sdl::ClipRow& r) { return r.path == path; });
        return it == rows.end() ? nullptr : &*it;
    }
    // Writes each handler as "event name by owner", with " on the stage" added when onStage is
    // set. The path must name an existing clip, since the lookup is dereferenced directly.
    Strings handlers(const std::string& path) {
        Strings out;
        for (const sdl::HandlerRow& h : sdl::handlersOf(session->stage(), *clip(path)))
            out.push_back(h.event + " " + h.name + " by " + h.owner + (h.onStage ? " on the stage" : ""));
        return out;
    }
};

TEST_F(AuthorPanelModel, TheClipTreeOfAChapterAtItsFirstStep) {
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait stopped livello\n"), 0) << errors.str();
    rt::Stage& stage = session->stage();
    const std::vector<sdl::ClipRow> rows = sdl::clipTree(session->stage().root());

    ASSERT_EQ(rows.size(), clipsUnder(stage.root())) << "every clip on stage, once";
    EXPECT_EQ(rows[0].path, ".");
    EXPECT_EQ(rows[0].type, "STORIA");
    EXPECT_EQ(rows[0].scene, "01_SC01_MURETTO");
    Strings top;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const sdl::ClipRow& r = rows[i];
        SCOPED_TRACE(r.path);
        // Depth first: a row is the child of the last row one level up.
        if (i > 0) {
            // Depth may fall by several levels at once but rises by one at most. A row has
            // children exactly when the next row is one level deeper.
            EXPECT_LE(r.depth, rows[i - 1].depth + 1);
            EXPECT_EQ(rows[i - 1].hasChildren, r.depth == rows[i - 1].depth + 1);
        }
        if (r.depth == 1) top.push_back(r.instance);
        // The root is left out: its path "." holds a dot without being a chain of names. Below it,
        // dots and depth go together: livello.S_GATTINO has one dot and depth 2.
        if (r.depth > 0) {
            // The id and the path of a row must lead to the same clip.
            EXPECT_EQ(stage.get(r.id), stage.root().findPath(r.path));
            EXPECT_EQ(std::count(r.path.begin(), r.path.end(), '.'), r.depth - 1);
        }
    }
    EXPECT_EQ(top, (Strings{"livello", "bottone_home"}));

    const sdl::ClipRow* level = row(rows, "livello");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->type, "SC01_MURETTO_107");
    EXPECT_EQ(level->frame, 123);
    EXPECT_EQ(level->frames, 800);
    EXPECT_EQ(level->label, "s1_start_gattino");
    EXPECT_FALSE(level->playing);
    const sdl::ClipRow* kitten = row(rows, "livello.S_GATTINO");
    ASSERT_NE(kitten, nullptr);
    EXPECT_EQ(kitten->depth, 2);
    EXPECT_EQ(kitten->x, 330);
    EXPECT_EQ(kitten->y, 700);
    ASSERT_NE(row(rows, "livello.S_GATTINO.gattino.muso"), nullptr);

    // The same call a few ticks into the big cat's selection sees the level playing on.
    ASSERT_EQ(run("press livello.B_GATTONE\nwait frames 5\n"), 0) << errors.str();
    const std::vector<sdl::ClipRow> later = sdl::clipTree(session->stage().root());
    // Points level into the new list; the old pointer still describes the row read before the
    // press.
    level = row(later, "livello");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(level->playing);
    EXPECT_EQ(level->label, "s1_seleziona_gattone");
}

// The lists are compared whole, so the order of the handlers counts and an extra one fails the
// test. The owner can differ from the clip that carries the handler: here livello owns those on
// its children. In the second script, "wait frames 1" lets the press set the level going, as "wait
// stopped" could otherwise be met by the stop it was already in.
TEST_F(AuthorPanelModel, TheHandlersTheStepArmedOnEachClip) {
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait stopped livello\n"), 0) << errors.str();
    EXPECT_EQ(handlers("livello.S_GATTINO"),
              (Strings{"swipe azioneGattino1S1 by livello", "release clickGattino1S1 by livello"}));
    EXPECT_EQ(handlers("livello.B_GATTONE"), Strings{"press clickGattone1S1 by livello"});
    EXPECT_EQ(handlers("livello.btn_attivo"), Strings{"press azioneBottoneGattino1S1 by livello"});

    // The big cat's try has begun: no step's set is armed.
    ASSERT_EQ(run("press livello.B_GATTONE\nwait frames 1\nwait stopped livello\npress livello.btn_attivo\nwait frames 3\n"),
              0)
        << errors.str();
    EXPECT_EQ(handlers("livello.btn_attivo"), Strings{});
    EXPECT_EQ(handlers("livello.S_GATTINO"), Strings{});
}

TEST_F(AuthorPanelModel, ScenesLabelsAndGlobalsToJumpAndLookAt) {
    ASSERT_EQ(read("scene 01_SC01_MURETTO\nwait stopped livello\n"), 0) << errors.str();
    const rt::Clip& root = session->stage().root();
    const Strings scenes = sdl::scenesOf(root);
    EXPECT_EQ(scenes.front(), "COPERTINA");
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "01_SC01_MURETTO"), scenes.end());

    const std::vector<sdl::LabelRow> labels = sdl::labelsOf(*clip("livello"));
    const auto start = std::find_if(labels.begin(), labels.end(),
                                    [](const sdl::LabelRow& l) { return l.name == "s1_start_gattino"; });
    // An ASSERT, because the lines below dereference the iterator and must not run on end().
    ASSERT_NE(start, labels.end());
    // The frame at which the clip tree test finds livello resting under this same label.
    EXPECT_EQ(start->frame, 123);
    EXPECT_EQ(start->scene, "");
    // Labels of the root each belong to a scene that scenesOf also lists, while the livello label
    // above has an empty scene.
    for (const sdl::LabelRow& l : sdl::labelsOf(root)) {
        SCOPED_TRACE(l.name);
        EXPECT_NE(std::find(scenes.begin(), scenes.end(), l.scene), scenes.end());
    }

    const auto globals = sdl::globalsOf(root);
    // Matches name and value together, so the global must be present and hold this very text.
    EXPECT_NE(std::find(globals.begin(), globals.end(), std::pair<std::string, std::string>{"label_scena", "uscita_livello_1"}),
              globals.end());
}

}  // namespace
