#ifndef EXTENSIONS_GXBREADER_GXBFORMATCHECK_H
#define EXTENSIONS_GXBREADER_GXBFORMATCHECK_H

#include <functional>
#include <string>
#include <vector>

namespace gx {
namespace extension {

class GXBDataCursor;

// A decode-only walk over the fields of a UI file: every field is read and
// checked, nothing is built. The reader runs it before building anything,
// so that a malformed file has no effect at all, and uses its skipping to
// pass over the records of classes it has no loader for.
class GXBFormatCheck {
public:
    // Told the name of each nested file a property may read; returns a
    // fault that stops the whole read (a file that includes itself, or files
    // nested too deep), or an empty text.
    typedef std::function<std::string(const std::string& name)> NestedVisitor;

    // A file a field names: a sheet's frame (sheet "" for a whole image),
    // an image, a bitmap font, a nested UI file, an animation of a file, or
    // a sound of a timeline.
    struct Reference {
        enum Kind { kFrame, kImage, kBitmapFont, kUIFile, kAnimation, kSound };
        Kind kind;
        std::string file;
        std::string name;  // the frame or animation; empty for the others
    };
    typedef std::function<void(const Reference& reference)> ReferenceVisitor;

    // strings: the file's string cache, filled by checkBody.
    GXBFormatCheck(GXBDataCursor& cursor, std::vector<std::string>& strings, bool jsControlled,
                   NestedVisitor visitor = NestedVisitor());

    // Told every file a field of the body names, as the walk reads it.
    void setReferenceVisitor(ReferenceVisitor visitor) { m_references = std::move(visitor); }

    // Magic, version and the script-controlled flag. Logs why a header is
    // refused: no bytes, wrong magic, or the version warning.
    static bool readHeader(GXBDataCursor& cursor, const std::string& documentName, bool* jsControlled);
    // A name for log lines: the file's name, or a stand-in for bare bytes.
    static std::string describe(const std::string& documentName);

    // Everything after the header: string cache, timelines, the node graph.
    bool checkBody();
    // One node record with its children; depth counts the records above it.
    bool skipNode(int depth);
    // What follows the class, controller and member fields of a record.
    bool skipNodeBody(int depth);
    bool skipKeyframe(unsigned int propertyType);
    bool skipValue(unsigned int propertyType);

private:
    bool skipString();
    bool skipFloats(int count);
    bool skipUnsigned();
    bool skipSigned();
    bool skipBytes(int count);
    bool readStringIndex(unsigned int* index);
    bool skipTimelines();
    bool skipProperties();
    // Reads `count` string indexes and tells the reference visitor of them.
    bool readReference(Reference::Kind kind, int count);

    GXBDataCursor& m_cursor;
    std::vector<std::string>& m_strings;
    bool m_bJSControlled;
    NestedVisitor m_visitor;
    ReferenceVisitor m_references;
};

}  // namespace extension
}  // namespace gx

#endif
