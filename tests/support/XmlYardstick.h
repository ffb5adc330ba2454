#ifndef TESTS_SUPPORT_XMLYARDSTICK_H
#define TESTS_SUPPORT_XMLYARDSTICK_H

#include <pugixml.hpp>

#include <cstddef>
#include <cstring>
#include <string>

namespace gxtest {

// What reading a reply cannot beat: pugixml alone parsing the text and
// visiting every element's text, nothing kept. Answers the texts' length.
inline size_t ParseAndWalkXml(const std::string& text)
{
    struct Walker : pugi::xml_tree_walker {
        bool for_each(pugi::xml_node& node) override
        {
            if (node.type() == pugi::node_element)
                length += std::strlen(node.child_value());
            return true;
        }
        size_t length = 0;
    };
    pugi::xml_document document;
    document.load_buffer(text.data(), text.size());
    Walker walker;
    document.traverse(walker);
    return walker.length;
}

}  // namespace gxtest

#endif
