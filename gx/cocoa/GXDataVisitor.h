#ifndef GX_COCOA_GXDATAVISITOR_H
#define GX_COCOA_GXDATAVISITOR_H

#include <string>

namespace gx {

class GXObject;
class GXBool;
class GXInteger;
class GXFloat;
class GXDouble;
class GXString;
class GXArray;
class GXDictionary;
class GXSet;

// Double dispatch over the value and container types: acceptVisitor calls
// the overload of the object's own type. Each overload defaults to
// visitObject, the operation for any other object.
class GXDataVisitor {
public:
    virtual ~GXDataVisitor() = default;

    virtual void visitObject(const GXObject* p) = 0;
    virtual void visit(const GXBool* p);
    virtual void visit(const GXInteger* p);
    virtual void visit(const GXFloat* p);
    virtual void visit(const GXDouble* p);
    virtual void visit(const GXString* p);
    virtual void visit(const GXArray* p);
    virtual void visit(const GXDictionary* p);
    virtual void visit(const GXSet* p);
};

// Renders a tree of values as indented text, one tab per level.
class GXPrettyPrinter : public GXDataVisitor {
public:
    GXPrettyPrinter(int indentLevel = 0);

    void visitObject(const GXObject* p) override;
    void visit(const GXBool* p) override;
    void visit(const GXInteger* p) override;
    void visit(const GXFloat* p) override;
    void visit(const GXDouble* p) override;
    void visit(const GXString* p) override;
    void visit(const GXArray* p) override;
    void visit(const GXDictionary* p) override;
    void visit(const GXSet* p) override;

    // Empties the result; the indent level stays.
    virtual void clear();
    virtual std::string getResult();

private:
    void setIndentLevel(int indentLevel);
    void appendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void appendRendered(GXObject* object);

    int m_nIndentLevel;
    std::string m_sIndentStr;
    std::string m_sResult;
};

}  // namespace gx

#endif
