// Suspendable tracks: what a deactivation remembers and stops, what the
// following activation brings back, and when a track's pair goes away.
#include "sound/suspendable_track.h"

#include <string>
#include <vector>

#include "tests/runtime/fixture.h"

namespace {

using namespace rtest;
using book::SuspendableTrack;
using Strings = std::vector<std::string>;

// The root has two frames and is stopped on its first, so ticks here handle events without moving
// the picture. Fixtures derived from this one put their own SetUp in place of this one and do not
// call it, so each defines its root and adds the assets it needs.
class Tracks : public StageTest {
protected:
    void SetUp() override {
        // Lengths are in milliseconds. The 60000 ones outlast the longest wait in the tests, 30
        // seconds, so a remembered position is plain elapsed time and no loop has wrapped round.
        sound.mixer.addAsset("AMBIENTEESTERNO", 60000);
        sound.mixer.addAsset("FONTANA", 60000);
        sound.mixer.addAsset("Musica_INTRO", 60000);
        sound.mixer.addAsset("AZIONE", 8000);
        sound.mixer.addAsset("MIAO", 4000);
        define(clipDef("Root", 2));
        start("Root");
        root().stop();
    }

    // Lets sound play on for `seconds`, then runs one tick.
    void elapse(double seconds) {
        // The tick adds no play time of its own. In the first test elapse(10.0) and deactivate()
        // run two ticks between them, and the position remembered is exactly 10000. The sound has
        // to move first, so that the tick sees the new position.
        sound.mixer.advance(seconds);
        tick();
    }
    void deactivate() {
        // Focus changes are queued and handled by the tick, so a handler's effects can be checked
        // as soon as this returns. A test that needs something in between queues the event itself.
        stage().queueDeactivate();
        tick();
    }
    void activate() {
        stage().queueActivate();
        tick();
    }
    // The "sound play" trace lines written since the last clearTrace().
    Strings plays() const { return trace.of("sound play"); }
    // Each track that has a pair and a channel writes one of these lines when it is paused, so the
    // count also tells how many handlers ran.
    int stopAlls() const { return static_cast<int>(trace.of("sound stopall").size()); }
};

// The first start passes startLoops and the resume passes resumeLoops. FONTANA_1 has different
// numbers for the two, 99999 and 9999, so mixing them up would fail.
struct LoopCase {
    const char* name;
    const char* asset;
    int startLoops;
    int resumeLoops;
};

TEST_F(Tracks, ADeactivationRemembersThePositionAndTheActivationResumesWithTheResumeLoopCount) {
    const LoopCase cases[] = {
        {"AMBIENTEESTERNO_SC2", "AMBIENTEESTERNO", 999, 999},
        {"FONTANA_1", "FONTANA", 99999, 9999},
        {"AMBIENTE_COPERTINA", "AMBIENTEESTERNO", SuspendableTrack::kOnce, SuspendableTrack::kOnce},
    };
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(c.name);
        SuspendableTrack track{c.name, c.asset, c.startLoops, c.resumeLoops};
        clearTrace();
        track.start(stage());
        ASSERT_EQ(plays().size(), 1u);
        // rfind(text, 0) == 0 asks whether the line starts with text. The space at the end
        // matters: without it "loops=999" would also accept "loops=99999".
        EXPECT_EQ(plays()[0].rfind(std::string(c.asset) + " from=0 loops=" + std::to_string(c.startLoops) + " ", 0), 0u)
            << plays()[0];
        // Kept aside because the resume takes a new channel, after which track.channel() no longer
        // names this one.
        const rt::ChannelId first = track.channel();
        ASSERT_NE(first, rt::kNoChannel);

        elapse(10.0);
        deactivate();
        EXPECT_EQ(track.pausePosition(), 10000);
        EXPECT_FALSE(sound.mixer.isPlaying(first));
        EXPECT_EQ(sound.mixer.playingCount(), 0);

        activate();
        ASSERT_EQ(plays().size(), 2u);
        // The whole line can be compared here, since the track now knows the channel of its
        // resume.
        EXPECT_EQ(plays()[1], std::string(c.asset) + " from=10000 loops=" + std::to_string(c.resumeLoops) +
                                  " ch=" + std::to_string(track.channel()));
        EXPECT_NE(track.channel(), first);
        EXPECT_TRUE(sound.mixer.isPlaying(track.channel()));

        // Dropping the pair leaves the sound playing, so both calls are needed. A pair or a sound
        // left over would take part in the next case's deactivation and spoil its counts.
        track.dropPair(stage());
        sound.mixer.stopAll();
    }
}

TEST_F(Tracks, ThePositionIsCutToWholeMillisecondsNotRounded) {
    SuspendableTrack track{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    track.start(stage());
    // 1.2347 seconds is 1234.7 ms. Rounding would give 1235, the cut gives 1234.
    elapse(1.2347);
    deactivate();
    EXPECT_EQ(track.pausePosition(), 1234);
}

TEST_F(Tracks, TheIntroMusicResumesUpToItsLimitAndIsDroppedPastIt) {
    struct Case {
        double seconds;
        bool resumes;
        int remembered;
    };
    // Fractions check the cut as well: 21569.6 ms is still 21569.
    const Case cases[] = {{21.5696, true, 21569}, {21.5704, false, 21570}, {5.0, true, 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // introMusic() makes a track with an upper limit on its position. Past the limit, a
        // deactivation still stops the sound but drops the pair, so the activation finds nothing
        // to resume.
        SuspendableTrack music = SuspendableTrack::introMusic("Musica_INTRO", "Musica_INTRO");
        music.start(stage());
        elapse(c.seconds);
        // Cleared after the start, so that the plays counted below can come from the activation
        // alone.
        clearTrace();
        deactivate();
        EXPECT_EQ(music.pausePosition(), c.remembered);
        EXPECT_EQ(stopAlls(), 1);
        EXPECT_FALSE(sound.mixer.isPlaying(music.channel()));
        // Checked before the activation, because the decision is made while pausing. The cut comes
        // before the comparison: 21569.6 becomes 21569 and is kept, 21570.4 becomes 21570 and is
        // dropped.
        EXPECT_EQ(stage().trackNames(), c.resumes ? Strings{"Musica_INTRO"} : Strings{});

        activate();
        if (c.resumes) {
            ASSERT_EQ(plays().size(), 1u);
            EXPECT_EQ(plays()[0].rfind("Musica_INTRO from=" + std::to_string(c.remembered) + " loops=1 ", 0), 0u)
                << plays()[0];
        } else {
            EXPECT_TRUE(plays().empty());
            EXPECT_EQ(sound.mixer.playingCount(), 0);
        }
        music.dropPair(stage());
        sound.mixer.stopAll();
    }
}

TEST_F(Tracks, OnlyTheIntroMusicHasALimit) {
    SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    ambient.start(stage());
    // Well past the 21569 ms at which the intro music gives up, so a limit applied to every track
    // would show here.
    elapse(30.0);
    deactivate();
    EXPECT_EQ(stage().trackNames(), Strings{"AMBIENTEESTERNO_SC1"});
    clearTrace();
    activate();
    EXPECT_EQ(plays().size(), 1u);
}

// Each pair makes its own stop-all, and each of these silences the whole mixer, the other track
// included. Both positions have to come through that. The ambient has played 2 + 3 seconds and the
// action 3, hence 5000 and 3000.
TEST_F(Tracks, TwoPairsStopAllTwiceStoreBothPositionsAndResumeInRegistrationOrder) {
    SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    SuspendableTrack action{"AZIONE_GATTONE", "AZIONE"};
    ambient.start(stage());
    elapse(2.0);
    action.start(stage());
    elapse(3.0);
    EXPECT_EQ(stage().trackNames(), (Strings{"AMBIENTEESTERNO_SC1", "AZIONE_GATTONE"}));

    clearTrace();
    deactivate();
    EXPECT_EQ(stopAlls(), 2);
    EXPECT_EQ(ambient.pausePosition(), 5000);
    EXPECT_EQ(action.pausePosition(), 3000);
    EXPECT_EQ(sound.mixer.playingCount(), 0);

    activate();
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].rfind("AMBIENTEESTERNO from=5000 loops=999 ", 0), 0u) << plays()[0];
    // A track built from just a name and an asset is resumed with loops=1.
    EXPECT_EQ(plays()[1].rfind("AZIONE from=3000 loops=1 ", 0), 0u) << plays()[1];
    EXPECT_EQ(sound.mixer.playingCount(), 2);
}

TEST_F(Tracks, AOneShotCutOffByADeactivationStaysSilent) {
    SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    ambient.start(stage());
    // Played straight through the stage's sound, so it has no pair. The ambient's stop-all cuts it
    // off after 1 of its 4 seconds, and nothing has remembered it for the activation.
    const rt::ChannelId meow = stage().sound().play("MIAO");
    elapse(1.0);
    clearTrace();
    deactivate();
    EXPECT_FALSE(sound.mixer.isPlaying(meow));
    activate();
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].rfind("AMBIENTEESTERNO ", 0), 0u);
    EXPECT_FALSE(sound.mixer.isPlaying(meow));
}

// The stop-all belongs to a track's handler, not to the deactivation itself. With no pair
// registered, even sounds that no track owns play on through a focus change. No sound time passes
// here, so neither sound can end by itself.
TEST_F(Tracks, WithoutPairsADeactivationStopsNothing) {
    const rt::ChannelId meow = stage().sound().play("MIAO");
    SuspendableTrack dropped{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    dropped.start(stage());
    dropped.dropPair(stage());  // dropping leaves the sound playing
    EXPECT_TRUE(sound.mixer.isPlaying(dropped.channel()));
    clearTrace();
    deactivate();
    activate();
    EXPECT_EQ(stopAlls(), 0);
    EXPECT_TRUE(plays().empty());
    EXPECT_TRUE(sound.mixer.isPlaying(meow));
    EXPECT_TRUE(sound.mixer.isPlaying(dropped.channel()));
}

TEST_F(Tracks, ATrackThatEndedIsReplayedFromWhereItsChannelEnded) {
    SuspendableTrack action{"AZIONE_GATTINO", "AZIONE"};
    action.start(stage());
    elapse(20.0);  // 8 s long: over long ago
    ASSERT_FALSE(sound.mixer.isPlaying(action.channel()));
    clearTrace();
    deactivate();
    // The position stays at the length of the asset, 8000, although 20 seconds went by. The pair
    // is still there after the end of the sound, so the activation does issue a play from that
    // point.
    EXPECT_EQ(action.pausePosition(), 8000);
    activate();
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].rfind("AZIONE from=8000 loops=1 ", 0), 0u) << plays()[0];
}

TEST_F(Tracks, ATrackWhoseStartGotNoChannelDropsItsPairOnTheFirstDeactivation) {
    // Fills every channel with looping sounds, so that none comes free before the track asks for
    // one.
    for (int i = 0; i < headless::VirtualMixer::kChannels; ++i) stage().sound().play("AMBIENTEESTERNO", 0, 999);
    SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    ambient.start(stage());
    ASSERT_EQ(ambient.channel(), rt::kNoChannel);
    // The failed start still registers the pair. It is the first deactivation that finds no
    // channel and removes it.
    EXPECT_EQ(stage().trackNames(), Strings{"AMBIENTEESTERNO_SC1"});

    clearTrace();
    deactivate();
    EXPECT_TRUE(stage().trackNames().empty());
    // The names above cover the deactivation side. This checks that the other half of the pair,
    // the activation listener, went with it.
    EXPECT_FALSE(stage().hasListener(rt::EventType::activate, {}, ambient.activateHandler()));
    EXPECT_EQ(stopAlls(), 0);  // a track without a channel has nothing to pause
    // The sounds filling the channels play on, because a track that drops its pair for want of a
    // channel makes no stop-all.
    EXPECT_EQ(sound.mixer.playingCount(), headless::VirtualMixer::kChannels);
    activate();
    EXPECT_TRUE(plays().empty());
}

TEST_F(Tracks, StartingTheSameTrackAgainLeavesOnePair) {
    SuspendableTrack ambient{"AMBIENTEESTERNO", "AMBIENTEESTERNO"};
    ambient.start(stage());
    ambient.dropPair(stage());
    EXPECT_FALSE(ambient.hasPair(stage()));
    ambient.start(stage());  // after dropping, as the cover's main page does
    ambient.start(stage());  // and without
    EXPECT_EQ(stage().trackNames(), Strings{"AMBIENTEESTERNO"});
    EXPECT_TRUE(ambient.hasPair(stage()));

    elapse(4.0);
    clearTrace();
    deactivate();
    // Two pairs under one name would have made two stop-alls here and two plays below.
    EXPECT_EQ(stopAlls(), 1);
    activate();
    ASSERT_EQ(plays().size(), 1u);
    EXPECT_EQ(plays()[0].rfind("AMBIENTEESTERNO from=4000 loops=1 ", 0), 0u) << plays()[0];
}

TEST_F(Tracks, ARestartForgetsTheOldPosition) {
    SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    ambient.start(stage());
    elapse(6.0);
    deactivate();
    ASSERT_EQ(ambient.pausePosition(), 6000);
    // The app is still away here, so this start waits instead of playing. The old 6000 must go at
    // once, or the activation would begin the new start in the middle of the sound.
    ambient.start(stage());
    EXPECT_EQ(ambient.pausePosition(), 0);
}

TEST_F(Tracks, StopAndDiscardStopsTheChannelButKeepsThePair) {
    SuspendableTrack ambient{"AMBIENTEESTERNO", "AMBIENTEESTERNO"};
    ambient.start(stage());
    const rt::ChannelId ch = ambient.channel();
    ambient.stopAndDiscard(stage());
    EXPECT_FALSE(sound.mixer.isPlaying(ch));
    // The channel is forgotten as well as stopped. A later deactivation then treats the track like
    // one whose start got no channel, and drops the pair.
    EXPECT_EQ(ambient.channel(), rt::kNoChannel);
    EXPECT_TRUE(ambient.hasPair(stage()));
}

// An owner that lets its track go while the app is away (a clip leaving the
// picture) must not hear it come back: a new owner may be starting its own.
TEST_F(Tracks, ATrackDiscardedWhilePausedOrWaitingIsNotResumedAndItsPairGoesAtTheNextDeactivation) {
    // The track can be due to sound at the activation for two reasons: it was paused with a
    // remembered position, or it was started while the app was away. Discarding has to cancel
    // both.
    for (const bool startedWhileAway : {false, true}) {
        SCOPED_TRACE(startedWhileAway ? "waiting" : "paused");
        SuspendableTrack snore{"SCEN_8_CANERUSSOLOOP", "FONTANA", 9999, 9999};
        if (!startedWhileAway) snore.start(stage());
        elapse(2.0);
        deactivate();
        if (startedWhileAway) snore.start(stage());
        snore.stopAndDiscard(stage());
        clearTrace();
        activate();
        EXPECT_TRUE(plays().empty()) << plays()[0];
        EXPECT_EQ(sound.mixer.playingCount(), 0);
        // The discard left the pair registered but without a channel. This deactivation is what
        // clears it away.
        deactivate();
        EXPECT_FALSE(snore.hasPair(stage()));
        // Brings the app back first, since a start made while it is away would wait instead of
        // playing.
        activate();
        // Started again, it is a track like any other.
        snore.start(stage());
        elapse(1.0);
        deactivate();
        clearTrace();
        activate();
        EXPECT_EQ(plays().size(), 1u);
        // Leaves neither pair nor sound for the second round, which uses the same name.
        snore.dropPair(stage());
        snore.stopAndDiscard(stage());
    }
}

// A clip that owns a track the way a book's clip does: started and dropped by
// frame actions, the track a plain member.
class Owner : public TestClip {
public:
    // Frame 1 starts the track and frame 3 drops its pair, so a test that wants the pair to last
    // must keep this clip from reaching frame 3.
    Owner() {
        action(1, &Owner::enter);
        action(3, &Owner::leave);
    }
    book::SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};

private:
    void enter() { ambient.start(stage()); }
    void leave() { ambient.dropPair(stage()); }
};

// The owner is on the root's first frame alone, so moving the root to frame 2 takes it off the
// stage.
class OwnedTracks : public Tracks {
protected:
    void SetUp() override {
        sound.mixer.addAsset("AMBIENTEESTERNO", 60000);
        define(clipDef("Root", 2, {}, {place("livello", "Owner", 1, 1)}));
        define(clipDef("Owner", 3));
        use<Owner>("Owner");
        start("Root");
        root().stop();
    }
};

TEST_F(OwnedTracks, ThePairOutlivesItsOwnerAndStillResumes) {
    // The cast to a reference throws if the factory made some other class for this clip, so a
    // wrong registration fails here.
    auto& owner = dynamic_cast<Owner&>(clip("livello"));
    // Holds the owner on frame 1. Left playing it would reach frame 3 and drop the pair this test
    // is about.
    owner.stop();
    EXPECT_TRUE(owner.ambient.hasPair(stage()));
    elapse(3.0);
    root().holdAt(2);  // the owner leaves and is freed at the end of the tick
    // The reference owner is dead after this tick, so from here on the test asks the stage and the
    // trace, not the track. The pair must likewise hold what it needs without its owner.
    elapse(4.0);
    ASSERT_EQ(root().child("livello"), nullptr);
    EXPECT_EQ(stage().trackNames(), Strings{"AMBIENTEESTERNO_SC1"});

    clearTrace();
    deactivate();
    activate();
    ASSERT_EQ(plays().size(), 1u);
    // 3 seconds with the owner and 4 without it make 7000: the sound was not interrupted when the
    // clip left.
    EXPECT_EQ(plays()[0].rfind("AMBIENTEESTERNO from=7000 loops=999 ", 0), 0u) << plays()[0];
}

TEST_F(OwnedTracks, TheOwnersFrameActionsStartAndDropThePair) {
    auto& owner = dynamic_cast<Owner&>(clip("livello"));
    EXPECT_EQ(stage().trackNames(), Strings{"AMBIENTEESTERNO_SC1"});
    // The action of frame 3 runs within this call, so the pair is gone without a tick.
    owner.holdAt(3);
    EXPECT_TRUE(stage().trackNames().empty());
    EXPECT_TRUE(sound.mixer.isPlaying(owner.ambient.channel()));  // dropping does not stop it
}

}  // namespace

namespace {

// --- exact positions: a track paused and resumed on whole ticks

class TickedTracks : public Tracks {
protected:
    // Sound plays on for `ticks` ticks at `rate`, the stage standing still.
    void play(int ticks, double rate = 30) {
        // Works on the mixer directly, so the number of sound ticks is exact and no queued event
        // is handled in between.
        for (int i = 0; i < ticks; ++i) sound.mixer.tick(rate);
    }
};

TEST_F(TickedTracks, EachResumeStartsFromTheExactPositionTheTicksCameTo) {
    struct Leg {
        int ticks;
        // Counted from the start of the sound, not of the leg: 45 more ticks add 1500 ms to the
        // 500 already played. Each resume starts from the last remembered value, so an error at
        // one pause would carry into the later legs.
        int remembered;
    };
    // 15, 60 and 120 ticks at 30 per second in all.
    const Leg legs[] = {{15, 500}, {45, 2000}, {60, 4000}};
    SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    ambient.start(stage());
    for (const Leg& leg : legs) {
        play(leg.ticks);
        clearTrace();
        deactivate();
        EXPECT_EQ(ambient.pausePosition(), leg.remembered);
        activate();
        ASSERT_EQ(plays().size(), 1u);
        EXPECT_EQ(plays()[0].rfind("AMBIENTEESTERNO from=" + std::to_string(leg.remembered) + " ", 0), 0u)
            << plays()[0];
    }
}

TEST_F(TickedTracks, TheIntroMusicsLimitHoldsToTheMillisecond) {
    struct Case {
        double rate;
        int ticks;
        int remembered;
        bool resumes;
    };
    // At 1000 ticks per second a tick is one millisecond. At 30, 647 ticks are 21566.67 ms, cut to
    // 21566 and kept, while 648 are exactly 21600 and dropped.
    const Case cases[] = {
        {1000, 21569, 21569, true}, {1000, 21570, 21570, false},  // exactly at and just past the limit
        {30, 647, 21566, true},     {30, 648, 21600, false},      // the last and first book frames either side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.ticks) + " ticks at " + std::to_string(c.rate));
        SuspendableTrack music = SuspendableTrack::introMusic("Musica_INTRO", "Musica_INTRO");
        music.start(stage());
        play(c.ticks, c.rate);
        deactivate();
        EXPECT_EQ(music.pausePosition(), c.remembered);
        // Asked between the two focus changes: the pair goes at the deactivation, before any
        // activation can use it.
        EXPECT_EQ(music.hasPair(stage()), c.resumes);
        clearTrace();
        activate();
        EXPECT_EQ(plays().size(), c.resumes ? 1u : 0u);
        music.dropPair(stage());
        sound.mixer.stopAll();
    }
}

// --- a track never plays twice

TEST_F(Tracks, AnActivationWithNoDeactivationBeforeItStartsNoSecondCopy) {
    SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    ambient.start(stage());
    const rt::ChannelId first = ambient.channel();
    clearTrace();
    activate();  // as a platform may say at launch
    elapse(2.0);
    activate();  // or twice in a row
    EXPECT_TRUE(plays().empty());
    // The same channel shows that the playing copy was left alone, not stopped and replaced.
    EXPECT_EQ(ambient.channel(), first);
    EXPECT_EQ(sound.mixer.playingCount(), 1);

    deactivate();
    activate();
    // The first activation used up the pause, so this one finds the track playing and does
    // nothing.
    activate();
    EXPECT_EQ(plays().size(), 1u);
    EXPECT_EQ(sound.mixer.playingCount(), 1);
    EXPECT_EQ(SuspendableTrack::registered(stage())[0].playing, 1);
}

TEST_F(Tracks, ToolsSeeWhereEachRegisteredTrackIsInItsSound) {
    SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    SuspendableTrack late{"FONTANA_1", "FONTANA"};
    ambient.start(stage());
    elapse(2.5);
    // The result is a snapshot, so it has to be fetched again after each change.
    auto status = SuspendableTrack::registered(stage());
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].sound, "AMBIENTEESTERNO");
    EXPECT_EQ(status[0].positionMs, 2500);
    EXPECT_FALSE(status[0].paused);

    deactivate();
    late.start(stage());
    // Three seconds pass with the app away. The paused track must still report the 2500 it was
    // stopped at, and the waiting one, which has no sound yet, must report 0.
    sound.mixer.advance(3);
    status = SuspendableTrack::registered(stage());
    ASSERT_EQ(status.size(), 2u);
    EXPECT_EQ(status[0].playing, 0);
    EXPECT_TRUE(status[0].paused);
    EXPECT_EQ(status[0].positionMs, 2500);
    EXPECT_TRUE(status[1].waiting);
    EXPECT_EQ(status[1].positionMs, 0);
}

TEST_F(Tracks, StartingAgainWhileItPlaysReplacesTheOldCopy) {
    SuspendableTrack ambient{"AMBIENTEESTERNO", "AMBIENTEESTERNO"};
    ambient.start(stage());
    const rt::ChannelId first = ambient.channel();
    elapse(1.0);
    ambient.start(stage());
    // A start stops the copy its track already has. Otherwise two copies would overlap, with the
    // track knowing the channel of just one.
    EXPECT_FALSE(sound.mixer.isPlaying(first));
    EXPECT_EQ(sound.mixer.playingCount(), 1);
}

TEST_F(Tracks, AnotherOwnersTrackOfTheSameNameTakesThePairAndSilencesTheOld) {
    // A clip made afresh (the cover, back from a web page) starts its own copy
    // of a track an earlier copy of the clip left playing.
    SuspendableTrack old{"AMBIENTEESTERNO", "AMBIENTEESTERNO"};
    // Two separate objects with the same name. The pair is found by that name, not by the object,
    // which is why the second start can reach the first one's sound.
    SuspendableTrack fresh{"AMBIENTEESTERNO", "AMBIENTEESTERNO"};
    old.start(stage());
    elapse(3.0);
    fresh.start(stage());
    EXPECT_FALSE(sound.mixer.isPlaying(old.channel()));
    EXPECT_EQ(sound.mixer.playingCount(), 1);
    EXPECT_EQ(stage().trackNames(), Strings{"AMBIENTEESTERNO"});

    elapse(1.0);
    clearTrace();
    deactivate();
    activate();
    ASSERT_EQ(plays().size(), 1u);
    // 1000 is the position of the new copy. The old one would have stood at 4000 by now if it had
    // been left playing.
    EXPECT_EQ(plays()[0].rfind("AMBIENTEESTERNO from=1000 ", 0), 0u) << plays()[0];
    EXPECT_EQ(sound.mixer.playingCount(), 1);
}

TEST_F(Tracks, ATrackStartedWhileTheAppIsAwayIsHeardOnceWhenItComesBack) {
    SuspendableTrack ambient{"AMBIENTEESTERNO_SC1", "AMBIENTEESTERNO", 999, 999};
    SuspendableTrack fountain{"FONTANA_1", "FONTANA", 99999, 9999};
    ambient.start(stage());
    elapse(2.0);
    deactivate();
    clearTrace();
    fountain.start(stage());
    EXPECT_TRUE(plays().empty()) << "nothing is heard in the background";
    EXPECT_EQ(stage().trackNames(), (Strings{"AMBIENTEESTERNO_SC1", "FONTANA_1"}));
    // It must not overwrite the ambient's position either: below, the ambient still resumes from
    // 2000.
    deactivate();  // a second deactivation has nothing of it to remember
    EXPECT_EQ(fountain.pausePosition(), 0);

    activate();
    // From its start, with the loops of a start, not of a resume.
    EXPECT_EQ(plays(), (Strings{"AMBIENTEESTERNO from=2000 loops=999 ch=" + std::to_string(ambient.channel()),
                                "FONTANA from=0 loops=99999 ch=" + std::to_string(fountain.channel())}));
    // Both tracks are playing by now, the waiting one included, so a repeated activation adds no
    // plays.
    activate();
    EXPECT_EQ(plays().size(), 2u);
    EXPECT_EQ(sound.mixer.playingCount(), 2);
}

// A clip placed on the root's second frame starts its track on its first: in
// the tick a deactivation arrives, after the deactivation has been handled.
class LateOwner : public Tracks {
protected:
    void SetUp() override {
        sound.mixer.addAsset("AMBIENTEESTERNO", 60000);
        define(clipDef("Root", 2, {}, {place("livello", "Owner", 2, 2)}));
        define(clipDef("Owner", 3));
        use<Owner>("Owner");
        // The root is not stopped here, unlike in the other fixtures, so the next tick takes it to
        // frame 2 and makes the owner.
        start("Root");
    }
};

TEST_F(LateOwner, ATrackStartedInTheTickFocusGoesWaitsForItToComeBack) {
    stage().queueDeactivate();
    clearTrace();
    tick();
    auto& owner = dynamic_cast<Owner&>(clip("livello"));
    EXPECT_TRUE(owner.ambient.hasPair(stage()));
    EXPECT_TRUE(plays().empty());
    EXPECT_EQ(sound.mixer.playingCount(), 0);
    // The pair was registered after the deactivation had been handled, so it has no remembered
    // position. It plays because its start was put off.
    activate();
    EXPECT_EQ(plays().size(), 1u);
    EXPECT_EQ(sound.mixer.playingCount(), 1);
}

// --- the scene a track belongs to

// A story timeline whose moves the test says are on the road or off it.
class TwoScenes : public TestClip {
public:
    // Read at the moment the scene changes, so a test sets it before the holdAt() that makes the
    // move.
    book::SceneMove move = book::SceneMove::road;

private:
    // By the time this runs, currentScene() is already the new scene, and the one left comes in as
    // the argument. leaveScene() needs both, to find the tracks of the one and hand the carried
    // ones to the other.
    void onSceneChange(std::string_view left) override { book::leaveScene(stage(), left, currentScene(), move); }
};

class SceneTracks : public Tracks {
protected:
    void SetUp() override {
        sound.mixer.addAsset("MUSICA", 60000);
        rt::ClipDef d = clipDef("Root", 2);
        // Each scene is one frame long, so frame 1 of S2 is the root's second frame.
        d.scenes = {{"S1", 1, 1}, {"S2", 2, 1}};
        define(d);
        use<TwoScenes>("Root");
        start("Root");
        root().stop();
    }
};

TEST_F(SceneTracks, LeavingASceneTakesItsTracksAlongExceptWhatIsCarried) {
    using book::Carry;
    using book::SceneMove;
    // Each case makes two moves. The first, S1 to S2, is of the kind given; the second, back to
    // S1, is along the road. The second tells a track carried for one scene from one carried on
    // and on.
    struct Case {
        const char* what;
        Carry carry;
        SceneMove move;    // S1 to S2
        bool keptInS2;     // the pair stays, now S2's
        bool stillPlaying;
        bool keptBackInS1;  // after going on along the road again
    };
    const Case cases[] = {
        {"a scene's own track, along the road: its sound plays out", Carry::none, SceneMove::road, false, true, false},
        {"a scene's own track, off the road: silenced", Carry::none, SceneMove::offRoad, false, false, false},
        {"carried into the next scene only", Carry::nextScene, SceneMove::road, true, true, false},
        {"carried, but the road was left", Carry::nextScene, SceneMove::offRoad, false, false, false},
        {"carried along the road", Carry::road, SceneMove::road, true, true, true},
        {"carried along the road, which was left", Carry::road, SceneMove::offRoad, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& story = rootAs<TwoScenes>();
        story.holdAt(1, "S1");
        SuspendableTrack music{"MUSICA_S1", "MUSICA", 1, 1, c.carry};
        // The start ties the track to the scene shown at that moment, S1.
        music.start(stage());
        EXPECT_EQ(music.scene(), "S1");
        story.move = c.move;
        story.holdAt(1, "S2");
        EXPECT_EQ(music.hasPair(stage()), c.keptInS2);
        // A track that is carried takes the name of the new scene. One left behind still reports
        // the scene it was started in.
        EXPECT_EQ(music.scene(), c.keptInS2 ? "S2" : "S1");
        // No sound time passes in this test, so a channel that has stopped was silenced by the
        // move and did not run out.
        EXPECT_EQ(sound.mixer.isPlaying(music.channel()), c.stillPlaying);
        story.move = SceneMove::road;
        story.holdAt(1, "S1");
        EXPECT_EQ(music.hasPair(stage()), c.keptBackInS1);
        // The track carried along the road still has its pair here and would meet the next case's
        // moves.
        music.dropPair(stage());
        sound.mixer.stopAll();
    }
}

// The intro music plays on into chapter 1; once over, or cut off, it stays behind.
TEST_F(SceneTracks, ATrackCarriedAlongTheRoadGoesOnOnlyWhileItSounds) {
    struct Case {
        const char* what;
        bool stopAll;
        bool deactivate;
        bool kept;
    };
    const Case cases[] = {
        {"still playing", false, false, true},
        {"cut off by a stop-all", true, false, false},
        {"paused by a deactivation, to be resumed", false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root().holdAt(1, "S1");
        SuspendableTrack music = SuspendableTrack::introMusic("Musica_INTRO", "MUSICA");
        music.start(stage());
        elapse(1.0);
        // Stops the sound without the track being told, so nothing is remembered. At the move the
        // track is neither playing nor paused, and its pair is dropped.
        if (c.stopAll) stage().sound().stopAll();
        // The app stays away over the scene change. The track is silent then too, but it has a
        // position to resume from, and that counts as still going on.
        if (c.deactivate) deactivate();
        root().holdAt(1, "S2");
        EXPECT_EQ(music.hasPair(stage()), c.kept);
        clearTrace();
        activate();
        // A play is expected in the paused case alone. The playing track needs no second copy, and
        // the one that was cut off has no pair left.
        EXPECT_EQ(plays().size(), c.deactivate ? 1u : 0u);
        music.dropPair(stage());
        sound.mixer.stopAll();
    }
}

TEST_F(SceneTracks, AStartMayCarryATrackItsOwnerDoesNotAlwaysCarry) {
    SuspendableTrack music{"MUSICA_S1", "MUSICA"};
    // The carry given here holds for this start. The track was built without one, so by itself it
    // would be dropped when S1 is left.
    music.start(stage(), book::Carry::nextScene);
    root().holdAt(1, "S2");
    EXPECT_TRUE(music.hasPair(stage()));
    music.start(stage());  // started in S2 the constructor's way: S2's own
    root().holdAt(1, "S1");
    EXPECT_FALSE(music.hasPair(stage()));
}

}  // namespace
