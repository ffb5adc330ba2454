#ifndef TESTS_SUPPORT_NESTEDXML_H
#define TESTS_SUPPORT_NESTEDXML_H

#include <string>

namespace gxtest {

// `depth` elements of `name`, each inside the one before, between `before`
// and `after`; left unclosed when asked.
inline std::string NestedXml(int depth, const std::string& before = "", const std::string& after = "",
                             bool closed = true, const std::string& name = "a")
{
    std::string text = before;
    for (int i = 0; i < depth; ++i)
        text += "<" + name + ">";
    for (int i = 0; closed && i < depth; ++i)
        text += "</" + name + ">";
    return text + after;
}

// The line the XML reader logs when it refuses a document nested too deep.
inline std::string TooDeepLine(const std::string& what)
{
    return "GX: " + what + ": nested deeper than 256 elements, refused\n";
}

}  // namespace gxtest

#endif
