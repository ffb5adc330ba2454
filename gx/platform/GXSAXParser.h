#ifndef GX_PLATFORM_GXSAXPARSER_H
#define GX_PLATFORM_GXSAXPARSER_H

namespace gx {

// Receives the events of GXSAXParser in document order. The texts belong to
// the parsed document and are valid only during the call.
class GXSAXDelegator {
public:
    virtual ~GXSAXDelegator() = default;
    // atts: attribute name, value, name, value ..., closed by a null entry.
    virtual void startElement(void* ctx, const char* name, const char** atts) = 0;
    virtual void endElement(void* ctx, const char* name) = 0;
    virtual void textHandler(void* ctx, const char* s, int len) = 0;
};

// Parses a whole XML document, then reports its element tree as events.
class GXSAXParser {
public:
    GXSAXParser();

    // The encoding is taken from the document itself.
    bool init(const char* pszEncoding);
    void setDelegator(GXSAXDelegator* pDelegator);
    // Reads the resource through the file utilities; false when nothing was read.
    bool parse(const char* pszFile);
    // Malformed input is not reported: the events cover what the reader kept.
    bool parse(const char* pXMLData, unsigned int uDataLength);

    // Used by the tree walker.
    void startElement(const char* name, const char** atts);
    void endElement(const char* name);
    void textHandler(const char* s, int len);

private:
    GXSAXDelegator* m_pDelegator;
};

}  // namespace gx

#endif
