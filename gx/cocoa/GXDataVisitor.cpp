/*
 * Lets an operation be chosen by an object's type, and uses that to print nested values as text.
 * The base overloads fall back to visitObject, which the printer implements by writing the
 * object's address. For a container, the printer writes an opening tag, raises its indent level,
 * renders each entry through a fresh printer at that level, then lowers the level and closes the
 * tag. Text gathers in m_sResult until clear is called, so successive visits append to each other.
 */
#include "gx/cocoa/GXDataVisitor.h"

#include "gx/cocoa/GXArray.h"
#include "gx/cocoa/GXBool.h"
#include "gx/cocoa/GXDictionary.h"
#include "gx/cocoa/GXDouble.h"
#include "gx/cocoa/GXFloat.h"
#include "gx/cocoa/GXInteger.h"
#include "gx/cocoa/GXSet.h"
#include "gx/cocoa/GXString.h"

#include <cstdarg>
#include <cstdio>  // Required for: vsnprintf()

namespace gx {

void GXDataVisitor::visit(const GXBool* p)
{
    visitObject(p);
}

void GXDataVisitor::visit(const GXInteger* p)
{
    visitObject(p);
}

void GXDataVisitor::visit(const GXFloat* p)
{
    visitObject(p);
}

void GXDataVisitor::visit(const GXDouble* p)
{
    visitObject(p);
}

void GXDataVisitor::visit(const GXString* p)
{
    visitObject(p);
}

void GXDataVisitor::visit(const GXArray* p)
{
    visitObject(p);
}

void GXDataVisitor::visit(const GXDictionary* p)
{
    visitObject(p);
}

void GXDataVisitor::visit(const GXSet* p)
{
    visitObject(p);
}

GXPrettyPrinter::GXPrettyPrinter(int indentLevel)
{
    setIndentLevel(indentLevel);
}

void GXPrettyPrinter::clear()
{
    m_sResult.clear();
}

std::string GXPrettyPrinter::getResult()
{
    return m_sResult;
}

void GXPrettyPrinter::setIndentLevel(int indentLevel)
{
    m_nIndentLevel = indentLevel;
    // A negative level gives no tabs; converted to an unsigned length it would ask for an enormous
    // string.
    m_sIndentStr.assign(indentLevel > 0 ? indentLevel : 0, '\t');
}

void GXPrettyPrinter::appendFormat(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    va_list sizing;
    va_copy(sizing, args);
    // The first call only measures. It uses up its argument list, which is why it gets a copy and
    // the second call gets the original.
    int length = std::vsnprintf(nullptr, 0, format, sizing);
    va_end(sizing);
    if (length > 0) {
        std::size_t start = m_sResult.size();
        // Makes room for the terminating zero that vsnprintf writes, then trims it off. For the
        // text "42" the string grows by 3 and ends up 2 longer.
        m_sResult.resize(start + length + 1);
        std::vsnprintf(&m_sResult[start], length + 1, format, args);
        m_sResult.resize(start + length);
    }
    va_end(args);
}

void GXPrettyPrinter::appendRendered(GXObject* object)
{
    // The nested printer starts at the current level, so the tags of an inner container line up
    // with the entries around it.
    GXPrettyPrinter element(m_nIndentLevel);
    object->acceptVisitor(element);
    m_sResult += element.getResult();
}

void GXPrettyPrinter::visitObject(const GXObject* p)
{
    appendFormat("%p", static_cast<const void*>(p));
}

void GXPrettyPrinter::visit(const GXBool* p)
{
    m_sResult += p->getValue() ? "true" : "false";
}

void GXPrettyPrinter::visit(const GXInteger* p)
{
    appendFormat("%d", p->getValue());
}

void GXPrettyPrinter::visit(const GXFloat* p)
{
    appendFormat("%f", p->getValue());
}

void GXPrettyPrinter::visit(const GXDouble* p)
{
    appendFormat("%lf", p->getValue());
}

void GXPrettyPrinter::visit(const GXString* p)
{
    // Passing the length keeps any zero bytes inside the string, where a plain C string append
    // would stop.
    m_sResult.append(p->getCString(), p->length());
}

void GXPrettyPrinter::visit(const GXArray* p)
{
    m_sResult += "\n" + m_sIndentStr + "<array>\n";
    // Entries sit one tab deeper than their tags: an array printed at level 0 has its tags at the
    // margin and its entries, numbered 00, 01 and so on, after one tab.
    setIndentLevel(m_nIndentLevel + 1);
    for (unsigned int i = 0; i < p->count(); ++i) {
        if (i > 0) {
            m_sResult += "\n";
        }
        appendFormat("%s%02u: ", m_sIndentStr.c_str(), i);
        appendRendered(p->objectAtIndex(i));
    }
    setIndentLevel(m_nIndentLevel - 1);
    m_sResult += "\n" + m_sIndentStr + "</array>";
}

void GXPrettyPrinter::visit(const GXDictionary* p)
{
    m_sResult += "\n" + m_sIndentStr + "<dict>\n";
    setIndentLevel(m_nIndentLevel + 1);
    bool first = true;
    for (const GXDictElement& element : *p) {
        if (!first) {
            m_sResult += "\n";
        }
        first = false;
        m_sResult += m_sIndentStr + element.getStrKey() + ": ";
        appendRendered(element.getObject());
    }
    // Restores the level before the closing tag, so that it matches the opening one and the
    // printer can be used again.
    setIndentLevel(m_nIndentLevel - 1);
    m_sResult += "\n" + m_sIndentStr + "</dict>";
}

void GXPrettyPrinter::visit(const GXSet* p)
{
    m_sResult += "\n" + m_sIndentStr + "<set>\n";
    setIndentLevel(m_nIndentLevel + 1);
    for (GXSetIterator it = p->begin(); it != p->end(); ++it) {
        // The line break goes before each entry but the first, so none is left over after the
        // last.
        if (it != p->begin()) {
            m_sResult += "\n";
        }
        m_sResult += m_sIndentStr;
        appendRendered(*it);
    }
    setIndentLevel(m_nIndentLevel - 1);
    m_sResult += "\n" + m_sIndentStr + "</set>\n";
}

}  // namespace gx
