/*
 * Turns swipes and releases on a cat into jumps to its reaction labels. Where both listeners share
 * a guard, a swipe sets it to 1 and the next release only clears it, so a release runs its effect
 * when no swipe is pending.
 */
#include "input/swipe_reaction.h"

#include <utility>

namespace book {

namespace {
// The suffixes of the four tests, in their order.
std::string_view horizontalLabel(int dx, SwipeMapping mapping) {
    // Mirroring flips the side: dx -1 gives "swipe_sx" normally and "swipe_dx" when mirrored.
    const bool left = (dx == -1) != (mapping == SwipeMapping::mirrored);
    return left ? "swipe_sx" : "swipe_dx";
}
}  // namespace

// A name that does not start with a capital B gets the "S_" prefix.
std::string_view catPrefix(const rt::Clip& cat) {
    return cat.name().starts_with("B") ? std::string_view("B_") : std::string_view("S_");
}

// Later tests overwrite earlier ones, so dx -1 with dy -1 gives "swipe_su", while dx 1 with dy -1
// gives the horizontal label. The order must stay that of playSwipeReaction, so that the result
// names the last stretch played there. With both offsets 0 the result is empty, without even the
// prefix.
std::string swipeLabel(std::string_view prefix, int dx, int dy, SwipeMapping mapping) {
    std::string_view suffix;
    if (dx == -1) suffix = horizontalLabel(-1, mapping);
    if (dy == -1) suffix = "swipe_su";
    if (dy == 1) suffix = "swipe_giu";
    if (dx == 1) suffix = horizontalLabel(1, mapping);
    if (suffix.empty()) return {};
    return std::string(prefix) + std::string(suffix);
}

void playSwipeReaction(rt::Clip& cat, int dx, int dy, SwipeMapping mapping) {
    const std::string prefix(catPrefix(cat));
    // Each test plays on its own, as the reaction stretches expect: only the
    // last play's stretch is heard, its sound lying a frame after its label.
    if (dx == -1) cat.playFrom(prefix + std::string(horizontalLabel(-1, mapping)));
    if (dy == -1) cat.playFrom(prefix + "swipe_su");
    if (dy == 1) cat.playFrom(prefix + "swipe_giu");
    if (dx == 1) cat.playFrom(prefix + std::string(horizontalLabel(1, mapping)));
}

// The listener keeps the guard's address, not a copy, so the guard must live as long as the
// listener does. A null guard leaves the swipe unguarded.
void armSwipeReaction(rt::Clip& owner, rt::Clip& cat, std::string_view name, SwipeMapping mapping,
                      TapGuard* guard) {
    cat.addListener(rt::EventType::swipe, owner.id(), name, [mapping, guard](rt::Event& e) {
        if (guard) guard->value = 1;
        if (e.currentTarget) playSwipeReaction(*e.currentTarget, e.offsetX, e.offsetY, mapping);
    });
}

void playTouch(rt::Clip& cat) { cat.playFrom("touch"); }

void armGuardedRelease(rt::Clip& owner, rt::Clip& cat, std::string_view name, TapGuard* guard,
                       ReleaseEffect effect) {
    cat.addListener(rt::EventType::release, owner.id(), name,
                    [guard, effect = std::move(effect)](rt::Event& e) {
                        // Clearing the guard here makes one swipe swallow one release; left at 1,
                        // it would silence every later tap as well.
                        if (guard && guard->value != 0) {
                            guard->value = 0;
                            return;
                        }
                        if (e.currentTarget && effect) effect(*e.currentTarget);
                    });
}

void removeSwipeReaction(rt::Clip& owner, rt::Clip& cat, std::string_view name) {
    cat.removeListener(rt::EventType::swipe, owner.id(), name);
}

void removeGuardedRelease(rt::Clip& owner, rt::Clip& cat, std::string_view name) {
    cat.removeListener(rt::EventType::release, owner.id(), name);
}

}  // namespace book
