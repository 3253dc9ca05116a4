/*
 * Draws a Dear ImGui panel down the right side of the player's window and marks the selected clip
 * on the stage, which stageMapping narrows to make room. setOpen creates the ImGui context on
 * first opening; after that handle takes in events and draw builds and renders one frame, both
 * doing nothing while the panel is closed. Buttons do not act on the stage: they fill requests_,
 * which the caller collects with takeRequests. selected_ ties the parts together, set by a right
 * click on the stage or a click in the clip tree, and read by the outline and the details.
 */
#include "platform/sdl/author_panel.h"

#include <backends/imgui_impl_sdl.h>
#include <backends/imgui_impl_sdlrenderer.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

#include "platform/sdl/player.h"
#include "runtime/stage.h"
#include "runtime/text.h"

namespace sdl {

namespace {

constexpr ImU32 kSelectedColour = IM_COL32(255, 140, 0, 255);
const ImVec4 kProblemColour{1.0f, 0.45f, 0.4f, 1.0f};
const ImVec4 kQuietColour{0.6f, 0.6f, 0.6f, 1.0f};

// Unformatted, so a percent sign in a clip or file name is printed as it is.
void text(const std::string& s) { ImGui::TextUnformatted(s.c_str()); }

// A table of these columns, with a header row unless `headed` is false; false
// when it is not shown (then nothing is to be ended).
bool table(const char* id, std::initializer_list<const char*> columns, bool headed = true) {
    if (!ImGui::BeginTable(id, int(columns.size()), ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV)) return false;
    for (const char* c : columns) ImGui::TableSetupColumn(c);
    if (headed) ImGui::TableHeadersRow();
    return true;
}

// Give as many cells as the table has columns: TableNextColumn wraps to a new row after the last
// one.
void row(std::initializer_list<std::string> cells) {
    ImGui::TableNextRow();
    for (const std::string& c : cells) {
        ImGui::TableNextColumn();
        text(c);
    }
}

// Two columns of names and values.
void pairs(const char* id, const std::vector<std::pair<std::string, std::string>>& rows) {
    // With no rows nothing is drawn, not even an empty table.
    if (rows.empty() || !table(id, {"name", "value"}, false)) return;
    for (const auto& [name, value] : rows) row({name, value});
    ImGui::EndTable();
}

// A clip's shape on the screen: its hit area, else its drawing's bounds, else
// a small square around its registration point.
std::vector<ImVec2> outline(const rt::Clip& c, const rt::StageScaling& s, double pointsPerPixel) {
    // From the clip's space to the stage's, then to output pixels; the points are turned into
    // window points at the end, since ImGui draws in those.
    const rt::Matrix world = rt::Matrix{s.scale, 0, 0, s.scale, s.offsetX, s.offsetY} * c.worldMatrix();
    rt::Rect r{-6, -6, 12, 12};
    bool ellipse = false;
    if (c.def().hit.kind != rt::HitShape::Kind::none) {
        r = c.def().hit.area;
        ellipse = c.def().hit.kind == rt::HitShape::Kind::ellipse;
    } else if (const rt::ArtSpan* art = c.currentArt(); art && art->bounds) {
        r = *art->bounds;
    }
    std::vector<rt::Point> local;
    // The ellipse becomes a polygon of 32 corners inside its box. For a box at (-60, -120) of 120
    // x 130, i = 0 gives (60, -55), the middle of the right edge, and i = 8 gives (0, 10), the
    // middle of the bottom edge.
    if (ellipse) {
        for (int i = 0; i < 32; ++i) {
            const double t = 2 * std::numbers::pi * i / 32;
            local.push_back({r.x + r.width / 2 * (1 + std::cos(t)), r.y + r.height / 2 * (1 + std::sin(t))});
        }
    } else {
        local = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    }
    std::vector<ImVec2> out;
    // Each corner is transformed by itself, so a rotated or skewed clip gets a tilted outline and
    // not an upright box around it.
    for (const rt::Point& p : local) {
        const rt::Point q = world.apply(p);
        out.push_back({float(q.x * pointsPerPixel), float(q.y * pointsPerPixel)});
    }
    return out;
}

}  // namespace

// Makes the panel's ImGui context current for a scope and puts the former one back on every way
// out, so that other ImGui use in the program keeps its own context.
struct AuthorPanel::Scope {
    explicit Scope(ImGuiContext* c) : previous(ImGui::GetCurrentContext()) { ImGui::SetCurrentContext(c); }
    ~Scope() { ImGui::SetCurrentContext(previous); }
    ImGuiContext* previous;
};

AuthorPanel::AuthorPanel(SDL_Window* window, SDL_Renderer* renderer, AuthorPanelSources sources)
    : window_(window), renderer_(renderer), sources_(std::move(sources)) {
    // Kept so that closing the panel can put back the title that draw overwrites each frame.
    if (const char* t = window ? SDL_GetWindowTitle(window) : nullptr) title_ = t;
}

// A panel that was not opened has no context and nothing to shut down. The two backends keep their
// data in the current context, so they must go while it is current and before it is destroyed.
AuthorPanel::~AuthorPanel() {
    if (!context_) return;
    Scope scope(context_);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

void AuthorPanel::setOpen(bool open) {
    open_ = open;
    if (!open) {
        SDL_SetWindowTitle(window_, title_.c_str());
        return;
    }
    // Closing leaves the context alive, so a reopened panel finds its headers, tree and scrolling
    // as they were, and the backends are set up once only.
    if (context_) return;
    ImGuiContext* previous = ImGui::GetCurrentContext();
    context_ = ImGui::CreateContext();
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().IniFilename = nullptr;  // nothing written where the player happens to run
    ImGui::StyleColorsDark();
    ImGui::GetStyle().WindowRounding = 0;
    ImGui::GetStyle().Colors[ImGuiCol_WindowBg].w = 1;  // the stage's overflow is drawn beneath
    ImGui_ImplSDL2_InitForSDLRenderer(window_);
    ImGui_ImplSDLRenderer_Init(renderer_);
    ImGui::SetCurrentContext(previous);
}

// About a third of the window, in window points, but at least 360 (or half of a small window) and
// at most six tenths. A width of 1280 gives 409, 800 gives 360 (32% would be 256), and 500 gives
// 250. The lower bound is at most half the window, so it cannot pass the upper one, as std::clamp
// requires.
int AuthorPanel::panelPoints(int windowPoints) const {
    return std::clamp(windowPoints * 32 / 100, std::min(360, windowPoints / 2), windowPoints * 6 / 10);
}

// Only the scaling changes; the output size stays that of the whole window. At 2560 pixels and 2
// pixels a point the window is 1280 points wide, the panel 409 points or 818 pixels, and the stage
// is fitted into the remaining 1742. Drawing and hit testing must both use this mapping, or clicks
// would land beside what is shown.
ScreenMapping AuthorPanel::stageMapping(ScreenMapping m) const {
    if (!open_) return m;
    const int panel = int(std::lround(panelPoints(int(std::lround(m.outputWidth / m.pixelsPerPointX))) *
                                      m.pixelsPerPointX));
    m.scaling = rt::computeScaling(m.outputWidth - panel, m.outputHeight);
    return m;
}

// True means the panel has taken the event and the book should not get it. ImGui is told of each
// event either way, so it also learns of the pointer leaving the panel or a button let go over the
// stage.
bool AuthorPanel::handle(const SDL_Event& e, rt::Stage& stage, const ScreenMapping& window) {
    if (!open_ || !context_) return false;
    Scope scope(context_);
    ImGui_ImplSDL2_ProcessEvent(&e);
    // SDL gives mouse positions in window points, so the panel's edge is worked out in points too
    // and not in output pixels.
    const int windowPoints = int(std::lround(window.outputWidth / window.pixelsPerPointX));
    const double panelLeft = windowPoints - panelPoints(windowPoints);
    switch (e.type) {
        case SDL_MOUSEMOTION: return e.motion.x >= panelLeft;
        case SDL_MOUSEWHEEL: return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.x >= panelLeft) return true;
            // Over the stage the left button stays the book's. The right button selects, and its
            // release is taken as well, so that the book does not see a release without a press.
            if (e.button.button != SDL_BUTTON_RIGHT) return false;
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                const rt::Point p = stageMapping(window).windowToStage({double(e.button.x), double(e.button.y)});
                // A right click that hits no clip leaves the selection as it was.
                if (const rt::Clip* hit = stage.hitTest(p)) selected_ = hit->id();
            }
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        // Finger positions run from 0 to 1 across the window. At 1280 points the panel starts at
        // 871, so a touch at 0.7 (896) is the panel's and one at 0.6 (768) the book's.
        case SDL_FINGERUP: return e.tfinger.x * windowPoints >= panelLeft;
        case SDL_TEXTINPUT: return ImGui::GetIO().WantTextInput;
        // Key presses are among these: they go on to the caller even while the panel is open.
        default: return false;
    }
}

// Hands the requests over and empties them, so that one click is acted on once.
AuthorPanelRequests AuthorPanel::takeRequests() { return std::exchange(requests_, {}); }

// To be called after the stage is drawn, since the panel must cover what spills over into its
// strip. The backends' NewFrame calls come before ImGui's own, which needs the display size and
// input they supply.
void AuthorPanel::draw(rt::Stage& stage, const ScreenMapping& window, const AuthorPanelStatus& status,
                     const std::vector<StageRenderer::Label>& labels) {
    if (!open_ || !context_) return;
    Scope scope(context_);
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    drawOverStage(stage, window, labels);

    const ImVec2 display = ImGui::GetIO().DisplaySize;
    const float width = float(panelPoints(int(display.x)));
    ImGui::SetNextWindowPos({display.x - width, 0});
    ImGui::SetNextWindowSize({width, display.y});
    // The result is not needed, as End must follow Begin whether or not the window shows.
    ImGui::Begin("Author panel", nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoSavedSettings);
    drawControls(stage, status);
    const std::vector<ClipRow> rows = clipTree(stage.root());
    if (ImGui::CollapsingHeader("Clips", ImGuiTreeNodeFlags_DefaultOpen)) drawTree(rows);
    // The selected clip may have left the stage since it was chosen. Clearing the stale id here,
    // after the tree may have changed it, is what lets drawSelected dereference the clip
    // unchecked.
    if (!stage.get(selected_)) selected_ = {};
    if (selected_.valid() && ImGui::CollapsingHeader("Selected clip", ImGuiTreeNodeFlags_DefaultOpen))
        drawSelected(stage);
    if (ImGui::CollapsingHeader("Tracks", ImGuiTreeNodeFlags_DefaultOpen)) drawTracks();
    if (sources_.sound && ImGui::CollapsingHeader("Sound")) pairs("sound", sources_.sound());
    if (ImGui::CollapsingHeader("StoryGlobals")) pairs("globals", globalsOf(stage.root()));
    if (status.reload && ImGui::CollapsingHeader("Reload", ImGuiTreeNodeFlags_DefaultOpen)) {
        text("at tick " + std::to_string(status.reload->tick) + ", read anew: " +
             (status.reload->taken.empty() ? std::string("nothing") : [&] {
                 std::string s;
                 for (const std::string& t : status.reload->taken) s += (s.empty() ? "" : ", ") + t;
                 return s;
             }()));
        for (const std::string& p : status.reload->problems) ImGui::TextColored(kProblemColour, "%s", p.c_str());
    }
    const auto& reports = stage.reports();
    // ImGui takes the header's identity from the part after ###, so it stays open or closed while
    // the count in the title changes.
    const std::string reportsTitle = "Reports (" + std::to_string(reports.size()) + ")###reports";
    // The default holds until the author toggles the header, so it opens by itself when the first
    // report comes in.
    if (ImGui::CollapsingHeader(reportsTitle.c_str(), reports.empty() ? 0 : ImGuiTreeNodeFlags_DefaultOpen))
        for (const rt::Report& r : reports) ImGui::TextColored(kProblemColour, "%s", reportLine(r).c_str());
    ImGui::End();

    ImGui::Render();
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
    const std::string title = title_ + "  -  " + storyStatus(stage.root());
    SDL_SetWindowTitle(window_, title.c_str());
}

// Draws on the background list, which lies beneath ImGui's windows, so labels and outlines that
// reach too far right vanish under the panel. Labels come in output pixels: at 2 pixels a point,
// one at x = 300 is drawn at 150.
void AuthorPanel::drawOverStage(rt::Stage& stage, const ScreenMapping& window,
                              const std::vector<StageRenderer::Label>& labels) {
    ImDrawList* over = ImGui::GetBackgroundDrawList();
    const float perPixel = float(1 / window.pixelsPerPointX);
    for (const StageRenderer::Label& l : labels) {
        const ImVec2 at{l.x * perPixel, l.y * perPixel};
        const ImVec2 size = ImGui::CalcTextSize(l.text.c_str());
        over->AddRectFilled({at.x - 2, at.y - 1}, {at.x + size.x + 2, at.y + size.y + 1}, IM_COL32(0, 0, 0, 170));
        over->AddText(at, IM_COL32(255, 0, 255, 255), l.text.c_str());
    }
    if (const rt::Clip* c = stage.get(selected_)) {
        const std::vector<ImVec2> shape = outline(*c, stageMapping(window).scaling, perPixel);
        over->AddPolyline(shape.data(), int(shape.size()), kSelectedColour, ImDrawFlags_Closed, 3);
    }
}

void AuthorPanel::drawControls(rt::Stage& stage, const AuthorPanelStatus& status) {
    // One line for each clip the status tells of.
    const std::string where = storyStatus(stage.root());
    // Cuts the status at each " | ": "a | b | c" prints a and b in the loop and c after it. rest
    // only views into where, which must outlive it.
    std::string_view rest = where;
    for (std::size_t bar; (bar = rest.find(" | ")) != std::string_view::npos; rest.remove_prefix(bar + 3))
        text(std::string(rest.substr(0, bar)));
    text(std::string(rest));
    ImGui::TextColored(kQuietColour, "tick %llu  %s fps  frame %.1f ms (work %.1f ms)",
                       static_cast<unsigned long long>(stage.tickCount()), rt::formatNumber(stage.frameRate()).c_str(),
                       status.frameMs, status.workMs);
    if (ImGui::Button(status.paused ? "Go on (F6)" : "Pause (F6)")) requests_.togglePause = true;
    ImGui::SameLine();
    // BeginDisabled and EndDisabled must pair up; both ask status.paused, which does not change in
    // between. Stepping is offered only while paused.
    if (!status.paused) ImGui::BeginDisabled();
    if (ImGui::Button("Step (F7)")) requests_.step = true;
    if (!status.paused) ImGui::EndDisabled();
    ImGui::SameLine();
    if (ImGui::Button("Reload (F5)")) requests_.reload = true;

    const std::vector<std::string> scenes = scenesOf(stage.root());
    if (scenes.empty()) return;
    // An empty choice, or one whose scene is gone, perhaps after a reload, falls back to the scene
    // now showing. A valid choice stays while the story moves on to other scenes.
    if (sceneChoice_.empty() || std::find(scenes.begin(), scenes.end(), sceneChoice_) == scenes.end())
        sceneChoice_ = std::string(stage.root().currentScene());
    ImGui::SetNextItemWidth(ImGui::GetContentRegionAvail().x * 0.6f);
    if (ImGui::BeginCombo("##scene", sceneChoice_.c_str())) {
        for (const std::string& s : scenes)
            if (ImGui::Selectable(s.c_str(), s == sceneChoice_)) sceneChoice_ = s;
        ImGui::EndCombo();
    }
    ImGui::SameLine();
    if (ImGui::Button("Go to scene")) requests_.scene = sceneChoice_;
}

void AuthorPanel::drawTree(const std::vector<ClipRow>& rows) {
    // Columns as wide as what they hold, scrolled sideways in a narrow panel.
    constexpr ImGuiTableFlags kFlags = ImGuiTableFlags_RowBg | ImGuiTableFlags_BordersInnerV |
                                       ImGuiTableFlags_Resizable | ImGuiTableFlags_ScrollX |
                                       ImGuiTableFlags_ScrollY | ImGuiTableFlags_SizingFixedFit;
    if (!ImGui::BeginTable("clips", 6, kFlags, {0, ImGui::GetTextLineHeightWithSpacing() * 16})) return;
    // The instance column and the header row stay in place while the rest scrolls.
    ImGui::TableSetupScrollFreeze(1, 1);
    for (const char* column : {"instance", "type", "frame", "label", "playing", "x, y"})
        ImGui::TableSetupColumn(column);
    ImGui::TableHeadersRow();
    // Rows come depth first: a row is shown when every row above it on the
    // way up is open; `open` counts the open levels on the current way down.
    int open = 0;
    for (const ClipRow& r : rows) {
        // With depths 0, 1, 2, 1 and the first depth 1 row closed, open stays 1, so the depth 2
        // row is skipped and the last row shows.
        if (r.depth > open) continue;
        // Leaves the branches that ended above this row, so that it is indented under its own
        // parent.
        for (; open > r.depth; --open) ImGui::TreePop();
        ImGui::TableNextRow();
        ImGui::TableNextColumn();
        ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_SpanFullWidth | ImGuiTreeNodeFlags_OpenOnArrow;
        // A leaf pushes no level, so it must be neither popped nor counted in open; the
        // hasChildren test below matches this.
        if (!r.hasChildren) flags |= ImGuiTreeNodeFlags_Leaf | ImGuiTreeNodeFlags_NoTreePushOnOpen;
        if (r.depth < 2) flags |= ImGuiTreeNodeFlags_DefaultOpen;
        if (r.id == selected_) flags |= ImGuiTreeNodeFlags_Selected;
        const std::string name = r.instance.empty() ? "(story)" : r.instance;
        // The node's identity is the clip's id, not its name, since instance names can repeat.
        // Index 3 with generation 2 gives 0x300000002, so a clip that takes over an old slot does
        // not inherit the old one's open state.
        const bool expanded =
            ImGui::TreeNodeEx(reinterpret_cast<void*>(std::uintptr_t(r.id.index) << 32 | r.id.generation), flags, "%s",
                              name.c_str());
        // A click on the arrow only opens or closes the row; one elsewhere on it selects the clip.
        if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selected_ = r.id;
        if (expanded && r.hasChildren) ++open;
        ImGui::TableNextColumn();
        text(r.type);
        ImGui::TableNextColumn();
        text((r.scene.empty() ? "" : r.scene + " ") + std::to_string(r.frame) + "/" + std::to_string(r.frames));
        ImGui::TableNextColumn();
        text(r.label.empty() ? "-" : r.label);
        ImGui::TableNextColumn();
        text(r.playing ? "yes" : "no");
        ImGui::TableNextColumn();
        if (!r.visible) ImGui::PushStyleColor(ImGuiCol_Text, kQuietColour);
        text(rt::formatNumber(r.x) + ", " + rt::formatNumber(r.y));
        if (!r.visible) ImGui::PopStyleColor();
    }
    // Levels still open after the last row must be popped before the table ends.
    for (; open > 0; --open) ImGui::TreePop();
    ImGui::EndTable();
}

// selected_ must name a living clip; draw makes sure of that just before the call.
void AuthorPanel::drawSelected(rt::Stage& stage) {
    rt::Clip& c = *stage.get(selected_);
    text(c.parent() ? c.path() : std::string("(story)"));
    if (ImGui::Button(c.isPlaying() ? "Stop" : "Play on")) requests_.play = std::pair{c.id(), !c.isPlaying()};
    const std::vector<LabelRow> labels = labelsOf(c);
    // At most seven rows, plus a half: 3 labels give a height of 3.5 rows, and 20 give 7.5, with
    // the rest reached by scrolling.
    const float rowsShown = float(std::min<std::size_t>(labels.size(), 7)) + 0.5f;
    if (!labels.empty() && ImGui::BeginTable("labels", 3, ImGuiTableFlags_RowBg | ImGuiTableFlags_ScrollY,
                                             {0, ImGui::GetFrameHeightWithSpacing() * rowsShown})) {
        ImGui::TableSetupColumn("label", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableSetupColumn("from", ImGuiTableColumnFlags_WidthFixed);
        ImGui::TableSetupColumn("at", ImGuiTableColumnFlags_WidthFixed);
        for (std::size_t i = 0; i < labels.size(); ++i) {
            const LabelRow& l = labels[i];
            // The buttons read the same in each row, so the row number is pushed to keep their ids
            // apart.
            ImGui::PushID(int(i));
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            text(l.name + " (" + (l.scene.empty() ? "" : l.scene + " ") + std::to_string(l.frame) + ")");
            ImGui::TableNextColumn();
            if (ImGui::SmallButton("play from"))
                requests_.label = AuthorPanelRequests::Jump{c.id(), l.name, l.scene, false};
            ImGui::TableNextColumn();
            if (ImGui::SmallButton("hold at"))
                requests_.label = AuthorPanelRequests::Jump{c.id(), l.name, l.scene, true};
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    const std::vector<HandlerRow> handlers = handlersOf(stage, c);
    if (handlers.empty()) {
        ImGui::TextColored(kQuietColour, "no handlers armed");
        return;
    }
    if (!table("handlers", {"event", "handler", "armed by"})) return;
    for (const HandlerRow& h : handlers) row({h.event + (h.onStage ? " (stage)" : ""), h.name, h.owner});
    ImGui::EndTable();
}

void AuthorPanel::drawTracks() {
    // The tracks source is optional; without one the panel says the same as for an empty list.
    const std::vector<TrackRow> tracks = sources_.tracks ? sources_.tracks() : std::vector<TrackRow>{};
    if (tracks.empty()) {
        ImGui::TextColored(kQuietColour, "no track pairs registered");
        return;
    }
    if (!table("tracks", {"track", "sound", "position", "state, scene"})) return;
    for (const TrackRow& t : tracks)
        row({t.name, t.sound, std::to_string(std::lround(t.positionMs)) + " ms", t.state + ", " + t.scene});
    ImGui::EndTable();
}

}  // namespace sdl
