/*
 * Loads drawings from a folder and turns them into RGBA surfaces. loadDrawing prefers an SVG to a
 * PNG; of an SVG it keeps the text, the coordinate space and the place of the root's start tag.
 * rasterize gives the whole drawing, while rasterizeRows swaps that start tag for one with a
 * smaller viewBox to draw only a band of rows. Expat reads just the root tag, and SDL_image does
 * the drawing.
 */
#include "platform/sdl/art.h"

#include <SDL_image.h>
#include <expat.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

namespace sdl {

namespace {

// Also keeps the text's size well within the int that expat and SDL take.
constexpr std::uintmax_t kMaxSvgBytes = 16u << 20;

// What onStart copies out of the root's start tag; expat's own strings last only for the callback.
struct RootAttributes {
    bool seen = false;
    bool isSvg = false;
    std::string viewBox, width, height;
    std::vector<std::pair<std::string, std::string>> all;
    std::size_t begin = 0, end = 0;  // the start tag's bytes
    // Set before parsing, because the handler asks it for byte positions, and cleared once it is
    // freed.
    XML_Parser parser = nullptr;
};

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attrs) {
    auto* root = static_cast<RootAttributes*>(data);
    // The first start tag is the root's; a later one must not overwrite it.
    if (root->seen) return;
    root->seen = true;
    const std::string_view element = name;
    // The parser is made without namespace handling, so a prefix arrives as written, as in
    // "svg:svg".
    root->isSvg = element == "svg" || element.ends_with(":svg");
    root->begin = static_cast<std::size_t>(XML_GetCurrentByteIndex(root->parser));
    root->end = root->begin + static_cast<std::size_t>(XML_GetCurrentByteCount(root->parser));
    // Expat passes names and values in turn, ended by a null.
    for (int i = 0; attrs[i] && attrs[i + 1]; i += 2) {
        const std::string_view key = attrs[i];
        root->all.emplace_back(attrs[i], attrs[i + 1]);
        if (key == "viewBox") root->viewBox = attrs[i + 1];
        else if (key == "width") root->width = attrs[i + 1];
        else if (key == "height") root->height = attrs[i + 1];
    }
    // Only the root element matters; the rest of the document is SDL_image's business.
    XML_StopParser(root->parser, XML_FALSE);
}

// Numbers separated by spaces and/or commas, as SVG writes number lists.
std::vector<double> numbers(std::string_view text) {
    std::vector<double> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        while (p < end && (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
        if (p == end) break;
        double v = 0;
        const auto [next, ec] = std::from_chars(p, end, v);
        // One bad item voids the whole list, so "0 0 10 x" gives no numbers instead of three.
        if (ec != std::errc{}) return {};
        out.push_back(v);
        p = next;
    }
    return out;
}

// "120" and "120px" give 120. "100%", "12mm" and the empty text give nothing, as do zero and
// negative lengths.
std::optional<double> plainLength(std::string_view text) {
    if (text.ends_with("px")) text.remove_suffix(2);
    const auto v = numbers(text);
    if (v.size() != 1 || !(v[0] > 0)) return std::nullopt;
    return v[0];
}

RootAttributes rootOf(std::string_view svgText) {
    RootAttributes root;
    XML_Parser parser = XML_ParserCreate(nullptr);
    if (!parser) return root;
    root.parser = parser;
    XML_SetUserData(parser, &root);
    XML_SetStartElementHandler(parser, &onStart);
    // The result is not used: stopping the parser in the handler makes it report an error even for
    // a good document. Callers look at seen instead.
    XML_Parse(parser, svgText.data(), static_cast<int>(svgText.size()), XML_TRUE);
    XML_ParserFree(parser);
    root.parser = nullptr;
    return root;
}

std::string number(double v) {
    char buf[32];
    // 17 significant digits bring a double back unchanged when read again.
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// As an attribute value between double quotes.
std::string escaped(std::string_view v) {
    // Expat has already resolved entities in the values, so "&" and its like must be written as
    // entities again.
    std::string out;
    for (char c : v) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

}  // namespace

std::optional<rt::Rect> svgLocalSpace(std::string_view svgText) {
    const RootAttributes root = rootOf(svgText);
    if (!root.seen || !root.isSvg) return std::nullopt;
    // A viewBox that is present but unusable is refused; width and height are not tried in its
    // place.
    if (!root.viewBox.empty()) {
        const auto v = numbers(root.viewBox);
        if (v.size() == 4 && v[2] > 0 && v[3] > 0) return rt::Rect{v[0], v[1], v[2], v[3]};
        return std::nullopt;
    }
    const auto w = plainLength(root.width), h = plainLength(root.height);
    // A width of "200px" and a height of "100" give the space 0, 0, 200, 100.
    if (w && h) return rt::Rect{0, 0, *w, *h};
    return std::nullopt;
}

// error may be null. Once the SVG file exists, a failure in it is final and the PNG is not tried.
std::unique_ptr<Drawing> loadDrawing(const std::filesystem::path& artDir, std::string_view name, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<Drawing> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    std::error_code ec;
    const auto svg = artDir / (std::string(name) + ".svg");
    if (std::filesystem::is_regular_file(svg, ec)) {
        // If the size cannot be read, file_size returns the largest value, so the file is refused
        // here too.
        if (std::filesystem::file_size(svg, ec) > kMaxSvgBytes) return fail(svg.string() + ": too large");
        std::ifstream in(svg, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) return fail(svg.string() + ": cannot be read");
        auto d = std::make_unique<Drawing>();
        d->format = Drawing::Format::svg;
        d->svgText = std::move(text).str();
        const auto space = svgLocalSpace(d->svgText);
        if (!space) return fail(svg.string() + ": no usable viewBox on the <svg> element");
        d->space = *space;
        RootAttributes root = rootOf(d->svgText);
        // rasterizeRows cuts the text at these offsets, so they are stored only when they lie
        // inside it.
        if (root.end > root.begin && root.end <= d->svgText.size()) {
            d->rootBegin = root.begin;
            d->rootEnd = root.end;
            d->rootAttributes = std::move(root.all);
        }
        return d;
    }
    const auto png = artDir / (std::string(name) + ".png");
    if (std::filesystem::is_regular_file(png, ec)) {
        SurfacePtr raw(IMG_Load(png.c_str()));
        if (!raw) return fail(png.string() + ": " + IMG_GetError());
        auto d = std::make_unique<Drawing>();
        d->format = Drawing::Format::png;
        d->image.reset(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
        if (!d->image) return fail(png.string() + ": " + SDL_GetError());
        d->space = {0, 0, double(d->image->w), double(d->image->h)};
        return d;
    }
    return fail(artDir.string() + "/" + std::string(name) + ".svg: no such drawing");
}

namespace {

// SDL_image fits the drawing into the size asked for, keeping its aspect, and
// rounds the result's size up in single precision, which can leave it a pixel
// over or under: the raster is taken at exactly the size asked for.
SurfacePtr svgAt(std::string_view text, int width, int height) {
    // Reads straight from text without a copy, so text must last until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SurfacePtr raw(IMG_LoadSizedSVG_RW(rw, width, height));
    // IMG_LoadSizedSVG_RW leaves the stream open, on failure too.
    SDL_RWclose(rw);
    if (!raw || (raw->w == width && raw->h == height && raw->format->format == SDL_PIXELFORMAT_RGBA32)) return raw;
    SurfacePtr exact(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!exact) return nullptr;
    // Without this the blit would blend with the blank surface and not copy the alpha as it is.
    SDL_SetSurfaceBlendMode(raw.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(raw.get(), nullptr, exact.get(), nullptr) != 0) return nullptr;
    return exact;
}

}  // namespace

// A PNG comes back at its own size; width and height count only for an SVG.
SurfacePtr rasterize(const Drawing& d, int width, int height) {
    if (d.format == Drawing::Format::png)
        return SurfacePtr(d.image ? SDL_ConvertSurfaceFormat(d.image.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    return svgAt(d.svgText, width, height);
}

SurfacePtr rasterizeRows(const Drawing& d, int width, int height, int row, int rows) {
    if (d.format != Drawing::Format::svg || d.rootEnd <= d.rootBegin || width <= 0 || height <= 0 || row < 0 ||
        rows <= 0 || row + rows > height)
        return nullptr;
    // The whole's scale (pixels per unit, fitted as SDL_image fits it), the
    // viewBox cut to the rows, and width and height in its units so that
    // nothing is fitted or centred again.
    const double scale = std::min(width / d.space.width, height / d.space.height);
    // A 100 by 50 space drawn at 200 by 100 has scale 2. Rows 20 to 29 then start at unit 10 and
    // are 5 units tall, and drawing those at 200 by 10 keeps scale 2.
    const double top = d.space.y + row / scale, tall = rows / scale;
    std::string tag = "<svg";
    for (const auto& [key, value] : d.rootAttributes)
        if (key != "viewBox" && key != "width" && key != "height") tag += " " + key + "=\"" + escaped(value) + "\"";
    tag += " viewBox=\"" + number(d.space.x) + " " + number(top) + " " + number(d.space.width) + " " + number(tall) +
           "\" width=\"" + number(d.space.width) + "\" height=\"" + number(tall) + "\"";
    const std::string_view original(d.svgText.data() + d.rootBegin, d.rootEnd - d.rootBegin);
    // A root closed in its own tag has no end tag later, so the new tag must close itself too.
    tag += original.ends_with("/>") ? "/>" : ">";
    // The joined text is a temporary that lives until svgAt returns, which is as long as its
    // stream needs it.
    return svgAt(d.svgText.substr(0, d.rootBegin) + tag + d.svgText.substr(d.rootEnd), width, rows);
}

// Needs four bytes a pixel with alpha last, as RGBA32 has. Alpha is left alone, so the shape
// survives in white.
void whiten(SDL_Surface& s) {
    if (SDL_MUSTLOCK(&s)) SDL_LockSurface(&s);
    for (int y = 0; y < s.h; ++y) {
        // Steps by pitch, since a row may be padded beyond its pixels.
        auto* row = static_cast<Uint8*>(s.pixels) + std::ptrdiff_t(y) * s.pitch;
        for (int x = 0; x < s.w; ++x) row[4 * x] = row[4 * x + 1] = row[4 * x + 2] = 255;
    }
    if (SDL_MUSTLOCK(&s)) SDL_UnlockSurface(&s);
}

}  // namespace sdl
