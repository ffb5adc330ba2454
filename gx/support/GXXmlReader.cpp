#include "gx/support/GXXmlReader.h"

#include "gx/platform/GXCommon.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>

namespace gx {

namespace {

// The flags, chosen once for every document:
// - a parse error is what XML calls a well-formedness error as pugixml checks
//   it (unclosed or mismatched tags, broken attributes, comments, CDATA);
//   duplicate attributes are refused after the parse;
// - the five predefined entities and character references are decoded; any
//   other "&name;" stays as written, and a DOCTYPE defines nothing;
// - line ends read as "\n"; attribute values keep their blanks;
// - comments, processing instructions and the declaration are skipped, and
//   texts of white space alone are dropped;
// - a text that is an element's first child is kept as the element's value,
//   which halves the nodes of a reply (see Text()).
constexpr unsigned kDocumentFlags =
    pugi::parse_cdata | pugi::parse_escapes | pugi::parse_eol | pugi::parse_embed_pcdata;
// A reply keeps text outside its root, so that text before it can be refused.
constexpr unsigned kReplyFlags = kDocumentFlags | pugi::parse_trim_pcdata | pugi::parse_fragment;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Trims the text (a text node's or an element's own) and reads each run of
// white space inside it as one blank.
void condense(const char* value)
{
    // Most texts hold no blank but single spaces between words: one test a
    // character tells them apart.
    bool clean = true;
    for (const char* c = value; *c; ++c) {
        if (static_cast<unsigned char>(*c) <= ' ' &&
            (*c != ' ' || c == value || static_cast<unsigned char>(c[1]) <= ' ')) {
            clean = false;
            break;
        }
    }
    if (clean)
        return;
    // The result is never longer: it is written over the text in the
    // document's own copy of the bytes, where pugixml keeps parsed texts
    // (and an element's own text, which set_value() cannot change).
    char* out = const_cast<char*>(value);
    bool blank = false;
    for (const char* c = value; *c; ++c) {
        if (isBlank(*c)) {
            blank = true;
            continue;
        }
        if (blank && out != value)
            *out++ = ' ';
        blank = false;
        *out++ = *c;
    }
    *out = '\0';
}

// True when two of the attributes from `first` on share a name.
bool hasDuplicateAttribute(pugi::xml_attribute first)
{
    // Most elements have a few attributes; a hostile one may have many.
    constexpr int kPairwiseLimit = 16;
    int count = 0;
    for (pugi::xml_attribute a = first; a && count <= kPairwiseLimit; a = a.next_attribute())
        ++count;
    if (count <= kPairwiseLimit) {
        for (pugi::xml_attribute a = first; a; a = a.next_attribute()) {
            for (pugi::xml_attribute b = a.next_attribute(); b; b = b.next_attribute()) {
                if (std::strcmp(a.name(), b.name()) == 0)
                    return true;
            }
        }
        return false;
    }
    std::unordered_set<std::string> names;
    for (pugi::xml_attribute a = first; a; a = a.next_attribute()) {
        if (!names.insert(a.name()).second)
            return true;
    }
    return false;
}

enum class Walk { kSound, kTooDeep, kDuplicateAttribute };

// One pass, without recursion, over the nodes below `top`: nesting, duplicate
// attributes and, when asked, condensed texts. `depthOfChildren` is the depth
// of top's children, 1 for a document's top level. pugixml's own walker costs
// a virtual call and more accessor calls a node, a fifth of a reply's read.
Walk walk(pugi::xml_node top, int depthOfChildren, bool attributes, bool condenseTexts)
{
    pugi::xml_node node = top.first_child();
    int depth = depthOfChildren;
    while (node) {
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_element) {
            if (depth > GXXmlReader::kMaxDepth)
                return Walk::kTooDeep;
            if (attributes) {
                const pugi::xml_attribute first = node.first_attribute();
                if (first && first.next_attribute() && hasDuplicateAttribute(first))
                    return Walk::kDuplicateAttribute;
            }
            if (condenseTexts) {
                const char* value = node.value();
                if (*value)
                    condense(value);
            }
            // Only elements have children.
            if (const pugi::xml_node child = node.first_child()) {
                node = child;
                ++depth;
                continue;
            }
        } else if (condenseTexts && type == pugi::node_pcdata) {
            condense(node.value());
        }
        pugi::xml_node next = node.next_sibling();
        while (!next) {
            node = node.parent();
            --depth;
            if (node == top)
                return Walk::kSound;
            next = node.next_sibling();
        }
        node = next;
    }
    return Walk::kSound;
}

Walk walkDocument(pugi::xml_document& document, bool attributes)
{
    return walk(document, 1, attributes, false);
}

Walk walkRoot(pugi::xml_node root)
{
    const pugi::xml_attribute first = root.first_attribute();
    if (first && first.next_attribute() && hasDuplicateAttribute(first))
        return Walk::kDuplicateAttribute;
    const char* value = root.value();
    if (*value)
        condense(value);
    return walk(root, 2, true, true);
}

bool parsed(pugi::xml_document& document, const char* data, size_t size, unsigned flags, pugi::xml_parse_result* result)
{
    *result = document.load_buffer(data, size, flags, pugi::encoding_utf8);
    return static_cast<bool>(*result);
}

pugi::xml_node replyRoot(pugi::xml_document& document, const char* data, size_t size)
{
    pugi::xml_parse_result result;
    if (!parsed(document, data, size, kReplyFlags, &result)) {
        // A fault after the root leaves the root whole: read again up to the
        // markup the fault is in.
        size_t end = result.offset > 0 ? std::min(static_cast<size_t>(result.offset), size) : 0;
        while (end > 0 && (end == size || data[end] != '<'))
            --end;
        if (end == 0 || !parsed(document, data, end, kReplyFlags, &result))
            return pugi::xml_node();
    }
    for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
        if (node.type() == pugi::node_element)
            return node;
        if (node.type() == pugi::node_pcdata)
            return pugi::xml_node();
    }
    return pugi::xml_node();
}

// The root of the parsed document, or an empty node when it is refused.
pugi::xml_node parse(pugi::xml_document& document, const char* data, size_t size, GXXmlReader::Mode mode,
                     bool* tooDeep)
{
    document.reset();
    if (!data || size == 0)
        return pugi::xml_node();
    pugi::xml_node root;
    if (mode == GXXmlReader::Mode::kReply) {
        root = replyRoot(document, data, size);
    } else {
        pugi::xml_parse_result result;
        if (parsed(document, data, size, kDocumentFlags, &result))
            root = document.document_element();
    }
    if (!root) {
        // A malformed document deeper than allowed is told apart all the same.
        if (walkDocument(document, false) == Walk::kTooDeep)
            *tooDeep = true;
        return pugi::xml_node();
    }
    switch (mode == GXXmlReader::Mode::kReply ? walkRoot(root) : walkDocument(document, true)) {
    case Walk::kSound:
        return root;
    case Walk::kTooDeep:
        *tooDeep = true;
        break;
    case Walk::kDuplicateAttribute:
        break;
    }
    return pugi::xml_node();
}

}  // namespace

pugi::xml_node GXXmlReader::Parse(pugi::xml_document& document, const char* data, size_t size, Mode mode,
                                  const char* what, bool* tooDeep)
{
    bool deep = false;
    const pugi::xml_node root = parse(document, data, size, mode, &deep);
    if (deep)
        GXLog("%s: nested deeper than %d elements, refused", what, kMaxDepth);
    if (tooDeep)
        *tooDeep = deep;
    if (!root)
        document.reset();
    return root;
}

const char* GXXmlReader::Text(pugi::xml_node element)
{
    // A first child of text is the element's value (parse_embed_pcdata).
    const char* value = element.value();
    if (*value)
        return value;
    const pugi::xml_node first = element.first_child();
    const pugi::xml_node_type type = first.type();
    return type == pugi::node_pcdata || type == pugi::node_cdata ? first.value() : nullptr;
}

const char* GXXmlReader::Attribute(pugi::xml_node element, const char* name)
{
    const pugi::xml_attribute attribute = element.attribute(name);
    return attribute ? attribute.value() : nullptr;
}

pugi::xml_node GXXmlReader::FirstElement(pugi::xml_node parent)
{
    pugi::xml_node node = parent.first_child();
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

pugi::xml_node GXXmlReader::NextElement(pugi::xml_node element)
{
    pugi::xml_node node = element.next_sibling();
    while (node && node.type() != pugi::node_element)
        node = node.next_sibling();
    return node;
}

}  // namespace gx
