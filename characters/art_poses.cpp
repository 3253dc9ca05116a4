/*
 * Drives the art-only clips from tables instead of one class each. The factory calls a `make`
 * instance for a clip's name, which builds a PoseClip over that clip's table; the constructor
 * hooks one method to each listed frame, and that method looks up the row for the frame it stands
 * on. The clip keeps only a span, so the tables must be static.
 */
#include "characters/art_poses.h"

#include <memory>

#include "runtime/stage.h"

namespace book {
namespace {

using Then = PoseEnd::Then;
constexpr PoseEnd still{1, Then::stop};  // frame 1: the rest pose
// rest(22) lets the stretch run to frame 22, then holds the clip at frame 1.
constexpr PoseEnd rest(int frame) { return {frame, Then::holdAt, 1}; }
constexpr PoseEnd cycle(int frame) { return {frame, Then::playFrom, 1}; }

// Big cat.
constexpr PoseEnd B_corpo_alzato[] = {still, rest(22), rest(44), rest(56), rest(100), rest(142), rest(182), rest(240)};
constexpr PoseEnd B_muso_seduto[] = {still, rest(40), rest(80), rest(120)};
// No row stops frame 1, so the cycle passes straight through it. Each stretch goes back to frame
// 1, not to its own start: one that ends at 40 continues with the first cycle, 1 to 20.
constexpr PoseEnd B_corpo_trotto[] = {cycle(20), cycle(40), cycle(60)};
constexpr PoseEnd B_corpo_camm_quatta[] = {cycle(30), cycle(50)};
// Held on its walking pose (frame 2) by the walking pair; the squash comes back to it.
constexpr PoseEnd B_gattone_finestre[] = {still, {22, Then::holdAt, 2}};

// Kitten.
constexpr PoseEnd S_corpo_alzato[] = {still, rest(30), rest(50), rest(60), rest(100), rest(140), rest(200)};
constexpr PoseEnd S_testa_seduto[] = {still, rest(40), rest(80)};
constexpr PoseEnd S_corpo_trotto[] = {cycle(20), cycle(40), cycle(60)};
// The whisker twitch rests on frame 1; the walk clip's frame 1 plays the body on again.
constexpr PoseEnd S_corpo_camm[] = {cycle(16), rest(30)};
constexpr PoseEnd S_faccia_spaventato[] = {still, rest(30)};

// The table is a template argument, so every table gets its own function without parameters, which
// the factory can store as a plain pointer.
template <const auto& Table>
std::unique_ptr<rt::Clip> make() {
    return std::make_unique<PoseClip>(Table);
}

}  // namespace

PoseClip::PoseClip(std::span<const PoseEnd> ends) : ends_(ends) {
    for (const PoseEnd& e : ends_) action(e.frame, &PoseClip::stretchEnd);
}

void PoseClip::stretchEnd() {
    // Read once, before the action below moves the clip. The first matching row wins and the
    // search ends there.
    const int frame = currentFrame();
    for (const PoseEnd& e : ends_) {
        if (e.frame != frame) continue;
        switch (e.then) {
            case Then::stop: stop(); break;
            case Then::holdAt: holdAt(e.to); break;
            case Then::playFrom: playFrom(e.to); break;
        }
        return;
    }
}

void registerArtPoses(rt::ClipFactory& factory) {
    factory.add("B_corpo_alzato", &make<B_corpo_alzato>);
    factory.add("B_muso_seduto", &make<B_muso_seduto>);
    factory.add("B_corpo_trotto", &make<B_corpo_trotto>);
    factory.add("B_corpo_camm_quatta", &make<B_corpo_camm_quatta>);
    factory.add("B_gattone_finestre", &make<B_gattone_finestre>);
    factory.add("S_corpo_alzato", &make<S_corpo_alzato>);
    factory.add("S_testa_seduto", &make<S_testa_seduto>);
    factory.add("S_corpo_trotto", &make<S_corpo_trotto>);
    factory.add("S_corpo_camm", &make<S_corpo_camm>);
    factory.add("S_faccia_spaventato", &make<S_faccia_spaventato>);
}

}  // namespace book
