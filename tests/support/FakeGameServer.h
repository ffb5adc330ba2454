#ifndef TESTS_SUPPORT_FAKEGAMESERVER_H
#define TESTS_SUPPORT_FAKEGAMESERVER_H

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace gxtest {

using Fields = std::vector<std::pair<std::string, std::string>>;

// One request as the server saw it.
struct RecordedRequest {
    std::string method;
    std::string path;
    Fields headers;
    std::string body;
    Fields fields;  // the form body (or, without one, the query), decoded, in order

    // The first value of the field; empty when it is missing.
    std::string field(const std::string& name) const;
    bool hasField(const std::string& name) const;
};

// How the server answers one path and "Cmd" (the same Cmd recurs on
// several paths).
struct FakeRoute {
    enum class Fault {
        None,
        ShortBody,  // Content-Length beyond the body, then the connection closes
        Gzip,       // the reply file gzip-compressed, "Content-Encoding: gzip"
        Stall,      // half the body, then nothing more until the server stops
    };
    static constexpr int kAnyCmd = -1;

    FakeRoute() = default;
    FakeRoute(std::string routePath, int routeCmd, std::string replyFile, int replyStatus = 200, int replyDelayMs = 0,
              Fault replyFault = Fault::None, std::string redirect = "", int failedRequest = 0)
        : path(std::move(routePath)),
          cmd(routeCmd),
          file(std::move(replyFile)),
          status(replyStatus),
          delayMs(replyDelayMs),
          fault(replyFault),
          location(std::move(redirect)),
          failOn(failedRequest)
    {
    }

    std::string path;
    int cmd = kAnyCmd;
    std::string file;  // under the fixtures folder; empty: an empty body
    int status = 200;
    int delayMs = 0;
    Fault fault = Fault::None;
    std::string location;  // of a redirect; "{{base}}" is the server's base URL
    int failOn = 0;        // the route's request of that number (from 1) answers 500, empty; 0: none
    size_t padding = 0;    // spaces after the reply (compressed with it under Gzip)
    // The files of the route's second, third... requests; the last answers
    // every request after them. Empty: `file` answers them all.
    std::vector<std::string> laterFiles;
    // A request of this route starts every route's count again (a new
    // login meets the world as the first one did).
    bool restarts = false;
};

// A game server on 127.0.0.1 (a port of the system's choice) for tests:
// routes by path and Cmd (a request without one takes the path's first
// route) to reply files in which "{{base}}" becomes its base URL and
// "{{md5:NAME}}" and "{{size:NAME}}" the digest and byte size of a file of
// the content folder, records every request, and can fail on purpose.
// Unknown routes answer 404. GET kContentPath + NAME serves the content
// folder's file NAME (plain names only).
class FakeGameServer {
public:
    static constexpr const char* kContentPath = "/cdn/";

    // Reads the fixtures folder's "routes.txt" when there is one.
    explicit FakeGameServer(std::string fixtures);
    ~FakeGameServer();
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    // Plain HTTP on the port (0: one the system picks).
    bool start(int port = 0);
    // HTTPS with the given PEM certificate and key.
    bool startSecure(const std::string& certificateFile, const std::string& keyFile, int port = 0);
    // Cuts delays short, stops serving and joins the server's thread.
    void stop();

    int port() const { return m_port; }
    // "http://127.0.0.1:PORT" (https when started with a certificate).
    std::string baseURL() const;

    // The folder of the files served under kContentPath.
    void setContentFolder(const std::string& folder);
    // The content file NAME is served with the fault (ShortBody, Stall) from now on.
    void setContentFault(const std::string& name, FakeRoute::Fault fault);
    // The text with "{{base}}", "{{md5:NAME}}" and "{{size:NAME}}" filled.
    std::string filled(const std::string& text) const;

    // Replaces the route of the same path and Cmd (and restarts its count).
    void addRoute(const FakeRoute& route);
    // Lines "PATH CMD FILE [status=N] [delay=MS] [fault=short|gzip|stall]
    // [location=URL] [fail=N] [pad=BYTES] [then=FILE]..."; CMD "*" is any, FILE "-" an
    // empty body; each "then" answers the next request; "#" comments. A PATH
    // under kContentPath ("/cdn/NAME * - fault=stall") serves that content
    // file with the line's fault.
    bool loadRoutes(const std::string& file, std::string* error);

    std::vector<RecordedRequest> requests() const;
    size_t requestCount() const;
    void clearRequests();
    // Waits (at most `seconds`) until `count` requests have been recorded.
    bool waitForRequests(size_t count, double seconds) const;

private:
    bool listen(int port);
    void serve(const httplib::Request& request, httplib::Response& response);
    // The index of the route that answers; -1 for none. Under the mutex.
    int findRoute(const std::string& path, int cmd) const;
    // Waits the route's delay; false when the server stops meanwhile.
    bool pause(int milliseconds);
    std::string replyText(const FakeRoute& route) const;
    // Answers a GET under kContentPath; false when the path is not one.
    bool serveContent(const std::string& path, httplib::Response& response);

    std::string m_fixtures;
    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    bool m_secure = false;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    std::vector<FakeRoute> m_routes;
    std::vector<int> m_routeRequests;  // requests each route has answered, by index
    std::vector<RecordedRequest> m_requests;
    std::string m_content;
    std::vector<std::pair<std::string, FakeRoute::Fault>> m_contentFaults;
};

}  // namespace gxtest

#endif
