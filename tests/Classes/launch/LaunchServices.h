#ifndef TESTS_CLASSES_LAUNCH_LAUNCHSERVICES_H
#define TESTS_CLASSES_LAUNCH_LAUNCHSERVICES_H

#include "tests/support/FakeGameServer.h"

#include <string>

namespace gx {
class GXNode;
}
#include <vector>

namespace launchtest {

// The services the boot scene makes, with the tables loaded, the base
// configuration read, server 7 of the fake server chosen and put on the
// session (not signed in).
void MakeServices(const std::string& baseURL);
// Signs the session in as the area login would.
void SignIn(const char* userId, const char* session);

// A finger down and up at the centre of the node, through the GL view.
void Tap(gx::GXNode* node);

// The recorded requests to one path, in order.
std::vector<gxtest::RecordedRequest> RequestsTo(const gxtest::FakeGameServer& server, const std::string& path);
// The recorded paths, in order.
std::vector<std::string> Paths(const gxtest::FakeGameServer& server);
// The names of a request's fields, in order.
std::vector<std::string> FieldNames(const gxtest::RecordedRequest& request);

}  // namespace launchtest

#endif
