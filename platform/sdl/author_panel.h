#pragma once
// The author panel: F1 opens a panel beside the stage (the stage shrinks to the
// rest of the window) showing what author_panel_model.h reads: the live clip tree,
// the handlers armed on the clip selected in it, its labels, the track pairs,
// the sound device, StoryGlobals, the last reload and the reports so far. It can
// pause the book, step it one tick, reload, jump the story timeline to a scene
// and the selected clip to a label; the selected clip is outlined on the stage,
// a right click on the stage selects the clip under it.
//
// Drawn with Dear ImGui (Debian's libimgui-dev and its SDL2 and SDL_Renderer
// backends) on the player's renderer, and only while open: closed, none of it
// runs, and nothing of ImGui exists until it first opens. ImGui keeps its
// context in a global of its own; the author panel makes its context current for
// the calls it makes and for nothing else.
#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/sdl/author_panel_model.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/window.h"

struct ImGuiContext;

namespace sdl {

// What the player knows of its own state, for the panel.
struct AuthorPanelStatus {
    bool paused = false;
    double frameMs = 0;  // between the last two frames shown
    double workMs = 0;   // of the last frame, before presenting
    const ReloadReport* reload = nullptr;  // the last one, if any
};

// What the panel asked for on the frame it was drawn; the player carries it
// out between ticks.
struct AuthorPanelRequests {
    bool togglePause = false;
    bool step = false;
    bool reload = false;
    std::string scene;  // the story timeline to frame 1 of this scene
    struct Jump {
        rt::ClipId clip;
        std::string label, scene;
        bool hold = false;
    };
    std::optional<Jump> label;  // a clip to a label
    std::optional<std::pair<rt::ClipId, bool>> play;  // a clip played (true) or stopped
};

class AuthorPanel {
public:
    AuthorPanel(SDL_Window* window, SDL_Renderer* renderer, AuthorPanelSources sources);
    ~AuthorPanel();
    AuthorPanel(const AuthorPanel&) = delete;
    AuthorPanel& operator=(const AuthorPanel&) = delete;

    bool isOpen() const { return open_; }
    void setOpen(bool open);

    // Where the stage goes while the panel is open: the window less the panel.
    ScreenMapping stageMapping(ScreenMapping window) const;
    // Every event goes here first while the panel is open; true when it is the
    // panel's (over the panel, or a right click choosing a clip), so the book
    // must not have it too.
    bool handle(const SDL_Event& e, rt::Stage& stage, const ScreenMapping& window);

    // Draws the panel, the selected clip's outline and the renderer's
    // placeholder labels over what the frame shows so far, before it is presented.
    void draw(rt::Stage& stage, const ScreenMapping& window, const AuthorPanelStatus& status,
              const std::vector<StageRenderer::Label>& labels);
    AuthorPanelRequests takeRequests();

    void select(rt::ClipId clip) { selected_ = clip; }
    rt::ClipId selected() const { return selected_; }

private:
    struct Scope;  // makes the author panel's context current
    int panelPoints(int windowPoints) const;
    void drawControls(rt::Stage& stage, const AuthorPanelStatus& status);
    void drawTree(const std::vector<ClipRow>& rows);
    void drawSelected(rt::Stage& stage);
    void drawTracks();
    void drawOverStage(rt::Stage& stage, const ScreenMapping& window, const std::vector<StageRenderer::Label>& labels);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    AuthorPanelSources sources_;
    ImGuiContext* context_ = nullptr;  // made on first opening
    bool open_ = false;
    rt::ClipId selected_;
    std::string sceneChoice_;
    AuthorPanelRequests requests_;
    std::string title_;
};

}  // namespace sdl
