/*
 * Hands the graph to a child dot process through a temporary file beside the picture, waits for it
 * to end, and turns a failure into a message.
 */
#include "tools/story_explorer/graphviz.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

extern char** environ;

namespace explorer {

std::string writeSvg(const std::string& dot, const std::filesystem::path& file) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Absolute, so that no name can pass for one of dot's options.
    const fs::path out = fs::absolute(file, ec);
    if (ec) return "cannot place " + file.string() + ": " + ec.message();
    const fs::path graph = out.parent_path() / (out.filename().string() + ".dot.tmp");
    {
        std::ofstream f(graph, std::ios::binary);
        f << dot;
        // Flushing brings a buffered write error out here, and the block's end closes the file
        // before dot reads it.
        if (!f.flush()) return "cannot write " + graph.string();
    }
    std::string tsvg = "-Tsvg", o = "-o", outName = out.string(), graphName = graph.string(), program = "dot";
    std::vector<char*> argv{program.data(), tsvg.data(), o.data(), outName.data(), graphName.data(), nullptr};
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, "dot", nullptr, nullptr, argv.data(), environ);
    std::string why;
    // posix_spawnp returns the error number itself, so strerror gets that and not errno.
    if (spawned != 0) {
        why = "cannot run Graphviz's dot (apt-get install graphviz): " + std::string(std::strerror(spawned));
    } else {
        int status = 0;
        // A signal can interrupt the wait; without the retry, status would still be 0 and read as
        // success.
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) why = "Graphviz's dot could not draw " + file.string();
    }
    // Passing ec keeps a failed removal from throwing or replacing the result in why.
    fs::remove(graph, ec);
    return why;
}

}  // namespace explorer
