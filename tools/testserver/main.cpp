// velmora_test_server: the tests' fake game server, standalone, on
// 127.0.0.1. Prints its base URL and serves until SIGINT or SIGTERM.
//   velmora_test_server [--port N] [--fixtures DIR] [--content DIR] [--routes FILE] [--log FILE]
// The port is 8470 by default (0: one the system picks), where the sample
// bundle's base configuration points; the fixtures and the content (the
// update packages) default to the build's. Each --routes file's lines
// (the format of the fixtures' routes.txt, with "fail=N" to answer a
// route's Nth request with 500, "then=FILE" for its next request's
// reply and "restart" for a route whose request starts every route's
// count again) replace the routes of the same path and Cmd.
// With --log, the requests it received are written to FILE when it stops,
// in order, two lines each: the method and path, then the body.
#include "tests/support/FakeGameServer.h"

#include <signal.h>  // Required for: sigwait(), pthread_sigmask()

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    int port = 8470;
    std::string fixtures = VELMORA_DEFAULT_FIXTURES;
    std::string content = VELMORA_DEFAULT_CONTENT;
    std::string log;
    std::vector<std::string> routes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            port = std::atoi(argv[++i]);
        } else if (std::strcmp(argv[i], "--fixtures") == 0 && i + 1 < argc) {
            fixtures = argv[++i];
        } else if (std::strcmp(argv[i], "--content") == 0 && i + 1 < argc) {
            content = argv[++i];
        } else if (std::strcmp(argv[i], "--routes") == 0 && i + 1 < argc) {
            routes.push_back(argv[++i]);
        } else if (std::strcmp(argv[i], "--log") == 0 && i + 1 < argc) {
            log = argv[++i];
        } else {
            std::fprintf(stderr, "usage: velmora_test_server [--port N] [--fixtures DIR] [--content DIR] "
                                 "[--routes FILE] [--log FILE]\n");
            return 2;
        }
    }
    if (port < 0 || port > 65535) {
        std::fprintf(stderr, "velmora_test_server: bad port %d\n", port);
        return 2;
    }
    // The server's threads inherit the mask, so only sigwait sees these.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    gxtest::FakeGameServer server(fixtures);
    server.setContentFolder(content);
    for (const std::string& file : routes) {
        std::string error;
        if (!server.loadRoutes(file, &error)) {
            std::fprintf(stderr, "velmora_test_server: %s\n", error.c_str());
            return 2;
        }
    }
    if (!server.start(port)) {
        std::fprintf(stderr, "velmora_test_server: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    std::printf("%s\n", server.baseURL().c_str());
    std::fflush(stdout);
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    if (!log.empty()) {
        std::ofstream out(log, std::ios::binary);
        for (const gxtest::RecordedRequest& request : server.requests())
            out << request.method << ' ' << request.path << '\n' << request.body << '\n';
        if (!out) {
            std::fprintf(stderr, "velmora_test_server: cannot write %s\n", log.c_str());
            return 1;
        }
    }
    return 0;
}
