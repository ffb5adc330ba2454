/*
 * Turns an XML document into start, end and text events for one delegate. The file overload of
 * parse loads the bytes and calls the memory overload, which builds the whole tree and then walks
 * it. The walker calls the parser's own event methods, and these forward to the delegate or drop
 * the event when none is set. The delegate must therefore be set before parsing.
 */
#include "gx/platform/GXSAXParser.h"

#include "gx/platform/GXFileUtils.h"
#include "gx/support/GXXmlReader.h"

#include <cstring>
#include <vector>

namespace gx {

namespace {

void reportStart(GXSAXParser* parser, pugi::xml_node element)
{
    std::vector<const char*> atts;
    for (pugi::xml_attribute attribute = element.first_attribute(); attribute; attribute = attribute.next_attribute()) {
        atts.push_back(attribute.name());
        atts.push_back(attribute.value());
    }
    // The closing null lets the delegate find the end; an element without attributes gets an array
    // holding just this null.
    atts.push_back(nullptr);
    parser->startElement(element.name(), atts.data());
}

// Reports the document's tree in order without recursing: an element's start,
// its children, then its end.
void report(GXSAXParser* parser, pugi::xml_node first)
{
    pugi::xml_node node = first;
    // For <a><b/>t</a> the events are start a, start b, end b, text t, end a. Node types other
    // than elements and text, such as comments, are stepped over.
    while (node) {
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_pcdata || type == pugi::node_cdata) {
            parser->textHandler(node.value(), static_cast<int>(std::strlen(node.value())));
        } else if (type == pugi::node_element) {
            reportStart(parser, node);
            // An element with children gets its end event later, when the climb below returns to
            // it.
            if (pugi::xml_node child = node.first_child()) {
                node = child;
                continue;
            }
            parser->endElement(node.name());
        }
        // After a last sibling, climbs and closes each finished parent until one has a next
        // sibling. The document node is no element, so the climb stops below it and no end is
        // reported for it.
        while (!node.next_sibling() && node.parent() && node.parent().type() == pugi::node_element) {
            node = node.parent();
            parser->endElement(node.name());
        }
        node = node.next_sibling();
    }
}

}  // namespace

GXSAXParser::GXSAXParser() : m_pDelegator(nullptr) {}

bool GXSAXParser::init(const char*)
{
    return true;
}

void GXSAXParser::setDelegator(GXSAXDelegator* pDelegator)
{
    m_pDelegator = pDelegator;
}

bool GXSAXParser::parse(const char* pszFile)
{
    unsigned long size = 0;
    unsigned char* bytes = GXFileUtils::sharedFileUtils()->getFileData(pszFile, "rt", &size);
    bool result = false;
    if (bytes && size > 0)
        result = parse(reinterpret_cast<const char*>(bytes), static_cast<unsigned int>(size));
    delete[] bytes;
    return result;
}

bool GXSAXParser::parse(const char* pXMLData, unsigned int uDataLength)
{
    pugi::xml_document document;
    // The events are sent while document is alive, since the names and values point into it.
    if (GXXmlReader::Parse(document, pXMLData, uDataLength, GXXmlReader::Mode::kDocument, "XML data"))
        report(this, document.first_child());
    return true;
}

void GXSAXParser::startElement(const char* name, const char** atts)
{
    if (m_pDelegator)
        m_pDelegator->startElement(this, name, atts);
}

void GXSAXParser::endElement(const char* name)
{
    if (m_pDelegator)
        m_pDelegator->endElement(this, name);
}

void GXSAXParser::textHandler(const char* s, int len)
{
    if (m_pDelegator)
        m_pDelegator->textHandler(this, s, len);
}

}  // namespace gx
