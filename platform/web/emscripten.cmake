# The browser build's toolchain settings (included by the top-level
# CMakeLists.txt under Emscripten). Nothing is downloaded: Emscripten's ports
# are not used, and the one library the runtime needs, nlohmann-json, is
# header-only and taken from the system, alone (the rest of /usr/include is
# the host's and must not be seen).
find_path(STORYBOOK_JSON_INCLUDE nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(STORYBOOK_JSON_ONLY ${CMAKE_BINARY_DIR}/json-include)
file(MAKE_DIRECTORY ${STORYBOOK_JSON_ONLY})
file(CREATE_LINK ${STORYBOOK_JSON_INCLUDE}/nlohmann ${STORYBOOK_JSON_ONLY}/nlohmann SYMBOLIC)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${STORYBOOK_JSON_ONLY})
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
