#include "tests/support/FakeGameServer.h"

#include <httplib.h>
#include <openssl/evp.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace gxtest {

namespace {

constexpr const char* kReplyType = "text/xml; charset=utf-8";

// Replies are XML, but for the web pages and what they load.
const char* replyTypeOf(const std::string& file)
{
    static const struct {
        const char* suffix;
        const char* type;
    } kTypes[] = {
        {".html", "text/html; charset=utf-8"},
        {".svg", "image/svg+xml"},
        {".css", "text/css; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
    };
    for (const auto& known : kTypes) {
        const size_t length = std::strlen(known.suffix);
        // The size test comes first, as the subtraction would wrap around for a name shorter than
        // the suffix.
        if (file.size() >= length && file.compare(file.size() - length, length, known.suffix) == 0)
            return known.type;
    }
    return kReplyType;
}

// The digit's value, or -1 for any other character, by which formDecoded knows a broken escape.
int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Turns '+' into a space and %XX into its byte: "%41+b" becomes "A b". An escape that is cut off
// or has a wrong digit stays as written, so "%4" remains "%4".
std::string formDecoded(const std::string& text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            decoded += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && hexValue(text[i + 1]) >= 0 &&
                   hexValue(text[i + 2]) >= 0) {
            decoded += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            decoded += text[i];
        }
    }
    return decoded;
}

// Splits first and decodes afterwards, so an encoded %26 or %3D inside a value does not divide it.
// Order and duplicates are kept. A pair without '=' gets an empty value, and only the first '='
// separates: "a=b=c" is a with "b=c".
Fields formFields(const std::string& text)
{
    Fields fields;
    if (text.empty())
        return fields;
    std::istringstream pairs(text);
    std::string pair;
    while (std::getline(pairs, pair, '&')) {
        const size_t equals = pair.find('=');
        if (equals == std::string::npos)
            fields.emplace_back(formDecoded(pair), "");
        else
            fields.emplace_back(formDecoded(pair.substr(0, equals)), formDecoded(pair.substr(equals + 1)));
    }
    return fields;
}

// The text and `padding` spaces, gzip-compressed block by block, so that a
// padding of hundreds of megabytes never sits in memory inflated.
std::string gzipped(const std::string& text, size_t padding = 0)
{
    z_stream stream{};
    // 15 is the largest window, and the added 16 asks zlib for a gzip wrapper instead of its own.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return std::string();
    std::string out;
    char block[1 << 16];
    auto compress = [&](const char* bytes, size_t size, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        stream.avail_in = static_cast<uInt>(size);
        // A full output block means deflate may hold more, so it is called again until it leaves
        // room.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(block);
            stream.avail_out = sizeof block;
            deflate(&stream, flush);
            out.append(block, sizeof block - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    compress(text.data(), text.size(), Z_NO_FLUSH);
    const std::string spaces(1 << 20, ' ');
    // One block of 1 MiB serves every round: a padding of 2500000 goes in as 1048576, 1048576 and
    // 402848.
    for (size_t left = padding; left > 0;) {
        const size_t size = std::min(left, spaces.size());
        compress(spaces.data(), size, Z_NO_FLUSH);
        left -= size;
    }
    // No input is left; this drains what deflate still holds and writes the gzip trailer.
    compress(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// A file that cannot be opened gives "", just as an empty one does; found tells the two apart.
std::string fileBytes(const std::string& path, bool* found = nullptr)
{
    std::ifstream in(path, std::ios::binary);
    if (found)
        *found = in.good();
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string md5Hex(const std::string& bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        return std::string();
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xAF is written "af".
        text += kHex[digest[i] >> 4];
        text += kHex[digest[i] & 0x0F];
    }
    return text;
}

// A plain file name: nothing that leaves the content folder.
bool isPlainName(const std::string& name)
{
    // An empty name is refused as well, and so is a name with two dots inside, such as "a..b".
    return !name.empty() && name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. from must not be empty: it would match at every step and the loop would not
// end.
void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// The first of several fields with the name. A missing field gives "" like an empty one; hasField
// distinguishes them.
std::string RecordedRequest::field(const std::string& name) const
{
    for (const auto& entry : fields) {
        if (entry.first == name)
            return entry.second;
    }
    return std::string();
}

bool RecordedRequest::hasField(const std::string& name) const
{
    for (const auto& entry : fields) {
        if (entry.first == name)
            return true;
    }
    return false;
}

FakeGameServer::FakeGameServer(std::string fixtures) : m_fixtures(std::move(fixtures))
{
    if (!m_fixtures.empty() && m_fixtures.back() != '/')
        m_fixtures += '/';
    // The folder's own routes.txt is optional and its errors are not reported; routes read before
    // a bad line stay.
    if (std::ifstream(m_fixtures + "routes.txt").good())
        loadRoutes(m_fixtures + "routes.txt", nullptr);
}

// The handlers use this object, so the thread must be joined before the members go.
FakeGameServer::~FakeGameServer()
{
    stop();
}

// Refuses while a server exists. A port of 0 or less takes any free one, which baseURL then names.
bool FakeGameServer::start(int port)
{
    if (m_server)
        return false;
    m_secure = false;
    m_server = std::make_unique<httplib::Server>();
    return listen(port);
}

bool FakeGameServer::startSecure(const std::string& certificateFile, const std::string& keyFile, int port)
{
    if (m_server)
        return false;
    m_secure = true;
    // Unusable certificate or key files do not show here but through is_valid in listen.
    m_server = std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str());
    return listen(port);
}

bool FakeGameServer::listen(int port)
{
    if (!m_server->is_valid()) {
        // Dropping the server lets a later start try again instead of being refused as already
        // running.
        m_server.reset();
        return false;
    }
    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        serve(request, response);
    };
    m_server->Get(".*", handler);
    m_server->Post(".*", handler);
    m_server->Put(".*", handler);
    m_server->Delete(".*", handler);
    // Binding happens on the caller's thread, so a port that is taken is reported by the return
    // value and baseURL is right before the first request.
    if (port > 0)
        m_port = m_server->bind_to_port("127.0.0.1", port) ? port : 0;
    else
        m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0) {
        m_server.reset();
        return false;
    }
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // Waits up to about two seconds (2000 rounds of 1 ms) for the listener, so that a caller can
    // connect as soon as start returns.
    for (int i = 0; i < 2000 && !m_server->is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_server->is_running();
}

void FakeGameServer::stop()
{
    if (!m_server)
        return;
    {
        // Set under the lock, so a handler cannot miss it between testing the flag and going to
        // sleep in pause. The wake-up has to precede the join: a stalled reply would otherwise
        // hold its handler, and with it the listener, for up to an hour.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
}

std::string FakeGameServer::baseURL() const
{
    return std::string(m_secure ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port);
}

void FakeGameServer::addRoute(const FakeRoute& route)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // m_routeRequests runs parallel to m_routes, index for index. A route with the same path and
    // Cmd is replaced where it stands, which keeps its rank for requests without Cmd, and its
    // count starts again.
    for (size_t i = 0; i < m_routes.size(); ++i) {
        if (m_routes[i].path == route.path && m_routes[i].cmd == route.cmd) {
            m_routes[i] = route;
            m_routeRequests[i] = 0;
            return;
        }
    }
    m_routes.push_back(route);
    m_routeRequests.push_back(0);
}

// Reads one route a line: path, Cmd or "*", file or "-" for an empty body, then options. At the
// first bad line it stops with false, and the routes before it remain. No lock is held here,
// because addRoute and setContentFault take the mutex themselves and it is not recursive.
bool FakeGameServer::loadRoutes(const std::string& file, std::string* error)
{
    std::ifstream in(file);
    if (!in) {
        if (error)
            *error = "cannot read " + file;
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        FakeRoute route;
        std::string cmd;
        if (!(words >> route.path))
            continue;
        if (!(words >> cmd >> route.file)) {
            if (error)
                *error = file + ":" + std::to_string(number) + ": expected PATH CMD FILE";
            return false;
        }
        route.cmd = cmd == "*" ? FakeRoute::kAnyCmd : std::atoi(cmd.c_str());
        if (route.file == "-")
            route.file.clear();
        std::string option;
        while (words >> option) {
            const size_t equals = option.find('=');
            // A bare word such as "restart" has no '=', so all of it is the key and the value is
            // empty.
            const std::string key = option.substr(0, equals);
            const std::string value = equals == std::string::npos ? "" : option.substr(equals + 1);
            if (key == "status") {
                route.status = std::atoi(value.c_str());
            } else if (key == "delay") {
                route.delayMs = std::atoi(value.c_str());
            } else if (key == "fault" && value == "short") {
                route.fault = FakeRoute::Fault::ShortBody;
            } else if (key == "fault" && value == "gzip") {
                route.fault = FakeRoute::Fault::Gzip;
            } else if (key == "fault" && value == "stall") {
                route.fault = FakeRoute::Fault::Stall;
            } else if (key == "location") {
                route.location = value;
            } else if (key == "fail" && std::atoi(value.c_str()) > 0) {
                route.failOn = std::atoi(value.c_str());
            } else if (key == "pad") {
                route.padding = std::strtoull(value.c_str(), nullptr, 10);
            } else if (key == "restart" && value.empty()) {
                route.restarts = true;
            } else if (key == "then" && !value.empty()) {
                // Repeated then= options add up in the order written; "-" stands for an empty
                // body.
                route.laterFiles.push_back(value == "-" ? std::string() : value);
            } else {
                // Known keys with a value refused above end here too, such as fail=0 or an
                // unlisted fault.
                if (error)
                    *error = file + ":" + std::to_string(number) + ": unknown option " + option;
                return false;
            }
        }
        // A path under the content folder names a package served with the line's fault.
        const std::string content = kContentPath;
        // Such a line still needs its Cmd and file words to parse, but only the fault is used.
        if (route.path.compare(0, content.size(), content) == 0) {
            setContentFault(route.path.substr(content.size()), route.fault);
            continue;
        }
        addRoute(route);
    }
    return true;
}

std::vector<RecordedRequest> FakeGameServer::requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

size_t FakeGameServer::requestCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests.size();
}

// The routes' own counters are untouched, so a route with later files goes on where it was.
void FakeGameServer::clearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

// Counts what was recorded since the last clear, including requests that came before the call;
// false means the time ran out.
bool FakeGameServer::waitForRequests(size_t count, double seconds) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, std::chrono::duration<double>(seconds),
                              [&] { return m_requests.size() >= count; });
}

// The caller must hold m_mutex. An exact Cmd beats "*" wherever it stands: with "*" at index 0 and
// 4201 at index 1, Cmd 4201 gives 1 and Cmd 5 gives 0. -1 means no route.
int FakeGameServer::findRoute(const std::string& path, int cmd) const
{
    int any = -1;
    for (size_t i = 0; i < m_routes.size(); ++i) {
        const FakeRoute& candidate = m_routes[i];
        if (candidate.path != path)
            continue;
        // A request without Cmd takes the path's first route.
        if (candidate.cmd == cmd || cmd == FakeRoute::kAnyCmd)
            return static_cast<int>(i);
        if (candidate.cmd == FakeRoute::kAnyCmd && any < 0)
            any = static_cast<int>(i);
    }
    return any;
}

// True when the full time has passed, false when the server is stopping. The wait releases the
// mutex, so other requests are served meanwhile; their notifications only make it test the flag
// again.
bool FakeGameServer::pause(int milliseconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return !m_changed.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return m_stopping; });
}

void FakeGameServer::setContentFolder(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_content = folder;
    if (!m_content.empty() && m_content.back() != '/')
        m_content += '/';
}

void FakeGameServer::setContentFault(const std::string& name, FakeRoute::Fault fault)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_contentFaults.emplace_back(name, fault);
}

std::string FakeGameServer::filled(const std::string& text) const
{
    std::string content;
    {
        // Only the folder's name is copied under the lock; the files are read without it.
        std::lock_guard<std::mutex> lock(m_mutex);
        content = m_content;
    }
    std::string result = text;
    replaceAll(result, "{{base}}", baseURL());
    for (const char* kind : {"{{md5:", "{{size:"}) {
        const std::string marker = kind;
        // For "{{size:a.zip}}" at 0 the marker is 7 long and the end is found at 12, so the name
        // is the 5 characters between. All 14 give way to the size. A file that is not found
        // leaves an empty value, and a marker without "}}" ends the search.
        for (size_t at = result.find(marker); at != std::string::npos; at = result.find(marker, at)) {
            const size_t end = result.find("}}", at);
            if (end == std::string::npos)
                break;
            const std::string name = result.substr(at + marker.size(), end - at - marker.size());
            bool found = false;
            const std::string bytes = isPlainName(name) ? fileBytes(content + name, &found) : std::string();
            const std::string value = !found ? "" : marker == "{{md5:" ? md5Hex(bytes) : std::to_string(bytes.size());
            result.replace(at, end + 2 - at, value);
            at += value.size();
        }
    }
    return result;
}

std::string FakeGameServer::replyText(const FakeRoute& route) const
{
    if (route.file.empty())
        return std::string();
    return filled(fileBytes(m_fixtures + route.file));
}

// False only means the path lies outside the content folder and the routes should be tried. A
// missing package is answered with 404 here and returns true.
bool FakeGameServer::serveContent(const std::string& path, httplib::Response& response)
{
    const std::string prefix = kContentPath;
    if (path.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string name = path.substr(prefix.size());
    std::string folder;
    FakeRoute::Fault fault = FakeRoute::Fault::None;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        folder = m_content;
        // No early exit: when a name was given several faults, the last one counts.
        for (const auto& entry : m_contentFaults) {
            if (entry.first == name)
                fault = entry.second;
        }
    }
    bool found = false;
    const std::string bytes = !folder.empty() && isPlainName(name) ? fileBytes(folder + name, &found) : std::string();
    if (!found) {
        response.status = 404;
        return true;
    }
    response.status = 200;
    if (fault == FakeRoute::Fault::None) {
        response.set_content(bytes, "application/zip");
        return true;
    }
    const bool stall = fault == FakeRoute::Fault::Stall;
    // The full length is promised but the first call writes only half: of 1000 bytes 500 go out,
    // and the next call comes with offset 500. Returning false then breaks the connection off.
    // Every fault other than a stall is served this way. The bytes are captured by value because
    // the provider runs after this method has returned.
    response.set_content_provider(bytes.size(), "application/zip",
                                  [this, bytes, stall](size_t offset, size_t, httplib::DataSink& sink) {
                                      if (offset == 0) {
                                          sink.write(bytes.data(), bytes.size() / 2);
                                          return true;
                                      }
                                      // A stall holds the connection open until the server stops.
                                      if (stall)
                                          pause(3600 * 1000);
                                      return false;
                                  });
    return true;
}

void FakeGameServer::serve(const httplib::Request& request, httplib::Response& response)
{
    RecordedRequest record;
    record.method = request.method;
    record.path = request.path;
    for (const auto& header : request.headers)
        record.headers.emplace_back(header.first, header.second);
    record.body = request.body;
    const size_t query = request.target.find('?');
    // The body's fields take precedence; the query string is read only when the body is empty.
    record.fields = formFields(!request.body.empty() || query == std::string::npos ? request.body
                                                                                     : request.target.substr(query + 1));
    const std::string cmd = record.field("Cmd");
    if (record.method == "GET" && serveContent(record.path, response)) {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(std::move(record));
        }
        m_changed.notify_all();
        return;
    }
    FakeRoute route;
    bool found = false;
    bool failed = false;
    {
        // Choosing, counting and recording share one lock, so two simultaneous requests get
        // different numbers.
        std::lock_guard<std::mutex> lock(m_mutex);
        const int index = findRoute(record.path, cmd.empty() ? FakeRoute::kAnyCmd : std::atoi(cmd.c_str()));
        if (index >= 0) {
            found = true;
            // A copy, so the reply can be built without the lock while a test replaces the route.
            route = m_routes[static_cast<size_t>(index)];
            // Clears every route's count before this request is counted, so a restarting route
            // always sees itself as number 1 and keeps its first file.
            if (route.restarts)
                std::fill(m_routeRequests.begin(), m_routeRequests.end(), 0);
            const int number = ++m_routeRequests[static_cast<size_t>(index)];
            failed = number == route.failOn;
            // With two later files, request 2 takes index 0, request 3 index 1, and request 9
            // still index 1, as min(7, 1) holds it at the last.
            if (number > 1 && !route.laterFiles.empty())
                route.file = route.laterFiles[std::min(static_cast<size_t>(number - 2), route.laterFiles.size() - 1)];
        }
        // Recorded before any answer, so requests that end in 404, 500 or a fault are counted too.
        m_requests.push_back(std::move(record));
    }
    m_changed.notify_all();

    if (!found) {
        response.status = 404;
        return;
    }
    if (failed) {
        response.status = 500;
        return;
    }
    // The pause is cut short only by stop, and the request then ends with 503.
    if (route.delayMs > 0 && !pause(route.delayMs)) {
        response.status = 503;
        return;
    }
    response.status = route.status;
    if (!route.location.empty()) {
        std::string location = route.location;
        replaceAll(location, "{{base}}", baseURL());
        response.set_header("Location", location);
    }
    std::string reply = replyText(route);
    switch (route.fault) {
    case FakeRoute::Fault::None:
        reply.append(route.padding, ' ');
        response.set_content(reply, replyTypeOf(route.file));
        break;
    case FakeRoute::Fault::Gzip:
        // A type the server leaves alone, so the body is compressed once.
        response.set_header("Content-Encoding", "gzip");
        response.set_content(gzipped(reply, route.padding), "application/octet-stream");
        break;
    case FakeRoute::Fault::ShortBody: {
        // The promise exceeds what is sent by 64 bytes, so the client sees a short body even when
        // the reply is empty.
        const size_t promised = reply.size() + 64;
        response.set_content_provider(promised, kReplyType,
                                      [reply](size_t, size_t, httplib::DataSink& sink) {
                                          sink.write(reply.data(), reply.size());
                                          return false;  // closes the connection short of the promise
                                      });
        break;
    }
    case FakeRoute::Fault::Stall:
        response.set_content_provider(reply.size(), kReplyType,
                                      [this, reply](size_t offset, size_t, httplib::DataSink& sink) {
                                          if (offset == 0) {
                                              sink.write(reply.data(), reply.size() / 2);
                                              return true;
                                          }
                                          // Half the reply is out; the connection now stays open
                                          // until stop wakes the pause or the hour ends.
                                          pause(3600 * 1000);
                                          return false;
                                      });
        break;
    }
}

}  // namespace gxtest
