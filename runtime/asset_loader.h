#pragma once
// Loader and checker of the clip timeline files (assets/timelines/*.json).
//
// Timeline file format
// --------------------
// A file is one JSON object whose member "clips" maps each clip type name to
// its definition; it may also carry "$schema", a string naming the files' JSON
// Schema for editors (assets/timelines/schema.json), which the book ignores:
//
//   {
//     "clips": {
//       "CAMERA_49": { "frames": 1 },
//       "SC01_MURETTO_107": {
//         "frames": 600,
//         "labels": { "s1_start_gattino": 10, "end_livello": 590 },
//         "children": [
//           { "name": "camera", "type": "CAMERA_49", "frames": [1, 600], "x": 512, "y": 384 },
//           { "name": "B_GATTONE", "type": "GATTONE_12", "x": 300, "y": 500, "scale": 0.8,
//             "keyframes": [ { "frame": 1, "x": 300 }, { "frame": 60, "x": 420, "rotation": 5 } ] },
//           { "name": "btn_attivo", "type": "BTN_ATTIVO", "frames": [10, 600], "visible": true, "alpha": 1 }
//         ],
//         "art": [ { "frames": [1, 600], "drawing": "muretto_background", "bounds": [0, 0, 1024, 768] } ],
//         "hit": { "rect": [0, 0, 100, 80] }
//       },
//       "STORY": {
//         "scenes": [
//           { "name": "COPERTINA", "frames": 3, "labels": { "discesa": 2 }, "children": [] },
//           { "name": "00_INTRO", "frames": 480 }
//         ]
//       }
//     }
//   }
//
// Clip: EITHER "frames" (1..100000) with optional "labels" and "children",
// OR "scenes": a non-empty array of { "name", "frames", "labels"?, "children"? }.
// Scenes follow each other: scene k's frame 1 is absolute frame
// 1 + (frames of the scenes before it); the total must stay within 100000.
// Inside a scene, label frames, child spans and keyframe frames count from the
// scene's own frame 1 and must lie within the scene. Both forms may carry
// "art" and "hit"; art spans always count in absolute frames of the whole clip.
//
// Labels: { "name": frame }. Names non-empty; the frame lies inside the clip (or
// scene); no two labels on one frame; a name at most once per scene (the same
// name in different scenes is fine).
//
// Child (depth order: later entries are drawn on top):
//   name       instance name, non-empty (required)
//   type       clip type, defined in some timeline file (required)
//   frames     [from, to], 1 <= from <= to <= frames of the clip or scene;
//              default: all of them
//   x, y       position (default 0)
//   scale      sets scaleX and scaleY; or give scaleX / scaleY (default 1)
//   rotation   degrees, clockwise on screen (default 0)
//   alpha      0..1 (default 1)
//   visible    true / false (default true)
//   keyframes  [ { "frame", x?, y?, scale? | scaleX?, scaleY?, rotation?, alpha? } ],
//              frames strictly increasing and inside the child's span
// Two children with the same name must not overlap in time.
//
// Art: [ { "frames"?: [from, to] (default the whole clip), "drawing": name made
// of A-Z a-z 0-9 _ -, "bounds"?: [x, y, w, h] with w, h >= 0 } ].
// Hit: { "rect": [x, y, w, h] } or { "ellipse": [x, y, w, h] }, w, h > 0.
//
// One instance of a clip type brings at most kMaxInstancesPerScene instances
// onto the stage in any one of its scenes (its children, theirs and so on,
// every placement of the scene counted as present at once); a type past it is
// a problem and its children are dropped.
//
// Every number is finite and within +-1000000; names are at most 255 bytes.
// Unknown members and duplicate keys are problems. A clip type may be defined
// in one file only. No clip may contain itself, directly or through others.
//
// What is kept after a problem: a clip whose frame layout cannot be
// established (not an object, bad or missing "frames"/"scenes", both forms, a
// scene without a valid name or frame count) is skipped. Otherwise the
// offending piece alone is dropped (a label, child, keyframe, art span, hit
// shape) or an offending value is left at its default, so the library only
// ever holds definitions the runtime can trust. For duplicates the first one
// wins. Files are never trusted: nothing here throws or crashes on any input.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/definition.h"

namespace rt {

struct LoadResult {
    AssetLibrary library;
    std::vector<AssetProblem> problems;
    // Clip types that were defined but skipped for problems, with their file:
    // children of these types are not reported again as of an unknown type.
    std::map<std::string, std::string, std::less<>> skipped;

    bool ok() const { return problems.empty(); }
};

// Larger files are refused without being parsed.
inline constexpr std::size_t kMaxTimelineBytes = 16u << 20;
// The book's busiest scene holds about fifty instances; this leaves room for any
// real book while a few lines of nesting can no longer ask for millions.
inline constexpr std::uint64_t kMaxInstancesPerScene = 200000;

// The JSON Schema of the files (for editors; this loader is what decides what a
// file means), at the top of the timelines folder: not a timeline itself.
inline constexpr std::string_view kTimelineSchemaFile = "schema.json";

struct TimelineFile {
    std::filesystem::path path;
    std::string name;  // relative to the folder, as problems name it
};
// The timeline files under `dir` (every *.json, the schema left out), sorted by
// path; problems with the folder itself are added to `problems`.
std::vector<TimelineFile> listTimelineFiles(const std::filesystem::path& dir, std::vector<AssetProblem>& problems);
// Reads one file whole; one larger than kMaxTimelineBytes is refused unread.
// Empty on success, else why it could not be read.
std::string readTimelineFile(const std::filesystem::path& path, std::string& text);

// Parses one timeline document (text) as if read from `fileName`, adding its clips to `into`.
void loadTimelineText(std::string_view text, std::string_view fileName, LoadResult& into);

// Loads every timeline file under dir (listTimelineFiles: sorted by path, so results are deterministic),
// then validates the whole library. File names in problems are relative to dir.
LoadResult loadTimelines(const std::filesystem::path& dir);

// Cross-file checks: children of unknown types, clip types containing
// themselves, duplicate scene names, types that expand past the instance limit. Offending children are removed, so the
// library stays safe to instantiate even if the caller carries on.
void validateLibrary(LoadResult& r);

}  // namespace rt
