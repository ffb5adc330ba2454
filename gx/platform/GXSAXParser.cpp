#include "gx/platform/GXSAXParser.h"

#include "gx/platform/GXFileUtils.h"

#include <tinyxml2.h>

#include <cstring>
#include <vector>

namespace gx {

namespace {

// Walks a parsed document and reports it to the parser.
class XmlSaxHander : public tinyxml2::XMLVisitor {
public:
    explicit XmlSaxHander(GXSAXParser* parser) : m_parser(parser) {}

    bool VisitEnter(const tinyxml2::XMLElement& element, const tinyxml2::XMLAttribute* firstAttribute) override
    {
        std::vector<const char*> atts;
        for (const tinyxml2::XMLAttribute* attribute = firstAttribute; attribute; attribute = attribute->Next()) {
            atts.push_back(attribute->Name());
            atts.push_back(attribute->Value());
        }
        atts.push_back(nullptr);
        m_parser->startElement(element.Value(), atts.data());
        return true;
    }

    bool VisitExit(const tinyxml2::XMLElement& element) override
    {
        m_parser->endElement(element.Value());
        return true;
    }

    bool Visit(const tinyxml2::XMLText& text) override
    {
        const char* value = text.Value();
        m_parser->textHandler(value, static_cast<int>(std::strlen(value)));
        return true;
    }

private:
    GXSAXParser* m_parser;
};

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
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (pXMLData && uDataLength > 0)
        document.Parse(pXMLData, uDataLength);
    XmlSaxHander handler(this);
    document.Accept(&handler);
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
