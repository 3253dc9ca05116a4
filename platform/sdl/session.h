#pragma once
// SDL's lifetime for the player: video, audio and events, plus SDL_image's PNG
// support, initialised once and shut down at the end of the scope. Construct it
// before anything else of this folder and destroy it last.
#include <string>

namespace sdl {

class Session {
public:
    Session();
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = false;
    std::string error_;
};

}  // namespace sdl
