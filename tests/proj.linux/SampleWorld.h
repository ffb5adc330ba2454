#ifndef TESTS_PROJ_LINUX_SAMPLEWORLD_H
#define TESTS_PROJ_LINUX_SAMPLEWORLD_H

#include "tests/proj.linux/VelmoraProcess.h"
#include "tests/support/TempDir.h"

#include <string>
#include <vector>

// The sample world that `./dev.sh run` serves (resources/server/): its
// routes, and walks of the game against it.
namespace velmoratest::sampleworld {

using velmoratest::capture;
using velmoratest::idleStretches;
using velmoratest::kHome;

inline const std::string kWorld = VELMORA_SAMPLE_WORLD;
// The second server's paths start with this.
inline const std::string kNewAccount = "/new";

inline const unsigned char kSheet[3] = {90, 70, 50};  // the level-up and chapter-complete sheets

// A line of routes.txt.
struct Route {
    std::string path;
    std::string cmd;
    std::vector<std::string> files;
    std::vector<std::string> options;
};

std::vector<Route> readRoutes();
bool hasRoute(const std::vector<Route>& routes, const std::string& path, const std::string& cmd);

// One request of the server's log: the path and its "Cmd".
struct Logged {
    std::string path;
    std::string cmd;
};

std::vector<Logged> readLog(const std::string& file);
// Runs the steps against the sample world; the requests it received.
RunResult walk(const gxtest::TempDir& dir, const std::string& steps, std::vector<Logged>* requests);
// No request went unanswered: each had a route, none failed.
void expectEveryRequestAnswered(const RunResult& run, const std::vector<Logged>& requests);
size_t countOf(const std::vector<Logged>& requests, const std::string& path);
size_t occurrences(const std::string& text, const std::string& part);

}  // namespace velmoratest::sampleworld

#endif
