// Renders SVG drawings to PNG with the same rasterizer the player uses, to look at them.
//   svg2png IN.svg OUT.png [SCALE]   (SCALE pixels per unit of the viewBox, default 1)
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: svg2png IN.svg OUT.png [SCALE]\n");
        return 2;
    }
    const double scale = argc > 3 ? std::atof(argv[3]) : 1.0;
    std::ifstream in(argv[1]);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::smatch m;
    if (!std::regex_search(text, m, std::regex("viewBox=\"([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+)\""))) {
        std::fprintf(stderr, "%s: no viewBox\n", argv[1]);
        return 1;
    }
    const int w = static_cast<int>(std::stod(m[3]) * scale + 0.5), h = static_cast<int>(std::stod(m[4]) * scale + 0.5);
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    if (!s) {
        std::fprintf(stderr, "%s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    if (IMG_SavePNG(s, argv[2]) != 0) {
        std::fprintf(stderr, "%s: %s\n", argv[2], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(s);
    return 0;
}
