#ifndef CLASSES_LAUNCH_LAUNCHREPLY_H
#define CLASSES_LAUNCH_LAUNCHREPLY_H

#include "gx/support/GXXmlReader.h"

#include <string>

// A reply of the launch flow read whatever its code: the document's first
// element is the root, its "code" says whether the server did what was
// asked and, when not, "message" may say why.
class LaunchReply {
public:
    explicit LaunchReply(const std::string& body);
    LaunchReply(const LaunchReply&) = delete;
    LaunchReply& operator=(const LaunchReply&) = delete;

    // Empty when the body does not parse or holds no element.
    pugi::xml_node Root() const { return m_root; }
    // True when there is a root whose "code" is "0".
    bool Succeeded() const;
    // The root's attribute; empty when it or the root is missing.
    std::string Attribute(const char* name) const;
    // "code" as a decimal 32-bit number; 0 when missing or not one.
    int Code() const;

private:
    pugi::xml_document m_document;
    pugi::xml_node m_root;
};

#endif
