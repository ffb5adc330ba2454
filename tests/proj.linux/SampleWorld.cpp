/*
 * Parses the sample world's route table and the server's request log, and runs the game against a
 * server of its own. walk() starts the server, points the game at it through VELMORA_BASE_URL,
 * runs the steps and then reads the log. expectEveryRequestAnswered() holds those requests against
 * the routes and searches the game's output for failures.
 */
#include "tests/proj.linux/SampleWorld.h"

#include "tests/support/TestServerProcess.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <sstream>

namespace velmoratest::sampleworld {

std::vector<Route> readRoutes()
{
    std::vector<Route> routes;
    std::istringstream lines(fileText(kWorld + "/routes.txt"));
    for (std::string line; std::getline(lines, line);) {
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        Route route;
        std::string file;
        // Blank and comment-only lines, and those with fewer than three words, are skipped.
        if (!(words >> route.path >> route.cmd >> file))
            continue;
        route.files.push_back(file);
        for (std::string word; words >> word;) {
            // Later replies join the first: "a.xml then=b.xml" gives the files a.xml and b.xml; 5
            // is the length of "then=".
            if (word.rfind("then=", 0) == 0)
                route.files.push_back(word.substr(5));
            else
                route.options.push_back(word);
        }
        routes.push_back(route);
    }
    return routes;
}

bool hasRoute(const std::vector<Route>& routes, const std::string& path, const std::string& cmd)
{
    for (const Route& route : routes) {
        // A route's "*" takes any Cmd, and a request logged without one matches on the path alone.
        if (route.path == path && (cmd.empty() || route.cmd == "*" || route.cmd == cmd))
            return true;
    }
    return false;
}

std::vector<Logged> readLog(const std::string& file)
{
    std::vector<Logged> requests;
    std::istringstream lines(fileText(file));
    std::string head;
    std::string body;
    // Cmd must start the body or follow '&', so "SubCmd=7" does not match; group 2 holds the
    // digits.
    const std::regex cmd("(^|&)Cmd=([0-9]+)");
    while (std::getline(lines, head) && std::getline(lines, body)) {
        std::smatch found;
        std::regex_search(body, found, cmd);
        requests.push_back({head.substr(head.find(' ') + 1), found.size() > 2 ? found[2].str() : ""});
    }
    return requests;
}

RunResult walk(const gxtest::TempDir& dir, const std::string& steps, std::vector<Logged>* requests)
{
    const std::string log = dir.file("requests.log");
    RunResult run;
    {
        // The server object goes out of scope before the log is read.
        gxtest::TestServerProcess server(VELMORA_TEST_SERVER, {"--port", "0", "--fixtures", kWorld, "--routes", velmoratest::sampleWorldWithoutNotice(dir), "--log", log});
        setenv("VELMORA_BASE_URL", server.baseURL().c_str(), 1);
        run = runVelmora(dir, {"--headless", "--size", "240x320", "--touch-script", velmoratest::script(dir, steps),
                               "--writable", dir.file("writable")});
        unsetenv("VELMORA_BASE_URL");
    }
    *requests = readLog(log);
    return run;
}

void expectEveryRequestAnswered(const RunResult& run, const std::vector<Logged>& requests)
{
    const std::vector<Route> routes = readRoutes();
    for (const Logged& request : requests)
        EXPECT_TRUE(hasRoute(routes, request.path, request.cmd)) << request.path << " Cmd " << request.cmd;
    EXPECT_EQ(run.output.find("HTTP status"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("response failed"), std::string::npos) << run.output;
}

size_t countOf(const std::vector<Logged>& requests, const std::string& path)
{
    size_t count = 0;
    for (const Logged& request : requests)
        count += request.path == path ? 1 : 0;
    return count;
}

size_t occurrences(const std::string& text, const std::string& part)
{
    size_t count = 0;
    // Stepping by one counts overlapping matches too: "aa" occurs twice in "aaa".
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

}  // namespace velmoratest::sampleworld
