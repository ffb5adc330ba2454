/*
 * Turns a reply body into an outcome and, for strengthening, its values. Both readers go through
 * ReadCode, which parses the body and sorts it by "code"; ReadStrength then reads further
 * attributes, but only from a reply that is done.
 */
#include "Classes/scene/sublayer/GrowthReply.h"

#include "Classes/network/QXReply.h"
#include "Classes/utils/ReplyValues.h"

#include <cstring>

namespace {

// The outcome by "code"; the root is kept for the rest.
GrowthReply ReadCode(const std::string& body, pugi::xml_document& document, pugi::xml_node* root)
{
    GrowthReply reply;
    *root = QXReply::ParseRoot(document, body);
    const pugi::xml_attribute code = root->attribute("code");
    if (!*root || !code)
        return reply;
    reply.code = ParseDecimal(code.value());
    // The text is compared because the number alone is ambiguous: "12" is refused with code 12,
    // while "00" also parses to 0 and must not pass as done.
    if (std::strcmp(code.value(), "0") == 0)
        reply.outcome = GrowthReply::kDone;
    else if (reply.code != 0)
        reply.outcome = GrowthReply::kRefused;
    // A code that names no message ("", "abc", "00") reads as unreadable.
    return reply;
}

}  // namespace

GrowthReply GrowthReply::ReadStrength(const std::string& body)
{
    // The document owns the tree that the root points into, so it has to outlive the attribute
    // reads below.
    pugi::xml_document document;
    pugi::xml_node root;
    GrowthReply reply = ReadCode(body, document, &root);
    if (reply.outcome != kDone)
        return reply;
    const pugi::xml_attribute success = root.attribute("levelSuccess");
    const pugi::xml_attribute level = root.attribute("currentLevel");
    const pugi::xml_attribute left = root.attribute("propLeft");
    if (!success || !level || !left) {
        reply.outcome = kUnreadable;
        return reply;
    }
    // Any text but "0" counts as success. A failed strengthening is still kDone, so callers must
    // test both fields.
    reply.succeeded = std::strcmp(success.value(), "0") != 0;
    reply.level = ParseDecimal(level.value());
    reply.stonesLeft = ParseDecimal(left.value());
    return reply;
}

GrowthReply GrowthReply::ReadNewlife(const std::string& body)
{
    pugi::xml_document document;
    pugi::xml_node root;
    return ReadCode(body, document, &root);
}
