#pragma once
// The parental gate's rules, apart from the cover clip that shows the panel: how a
// pan movement reads as a direction, and where an opened gate leads.
#include <string_view>

namespace book {

// Direction codes of the gate's arrow and of a pan.
enum : int { kDirRight = 1, kDirDown = 2, kDirLeft = 3, kDirUp = 4 };

// The direction of one pan movement (stage units), or `previous` when no offset
// goes beyond 20 units. Right is tested first, then down, left, up, so a diagonal
// movement counts as its first direction in that order.
int classifyPan(double dx, double dy, int previous);

// Where the story timeline is held when the gate opens: a scene, and its label
// "credits_iphone", or frame 1 when `label` is empty.
struct CreditsRoute {
    std::string_view scene;
    std::string_view label;
    bool operator==(const CreditsRoute&) const = default;
};
CreditsRoute creditsRoute(std::string_view manufacturer, std::string_view platformLanguage, int screenWidthPx);

}  // namespace book
