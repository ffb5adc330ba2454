#ifndef CLASSES_UTILS_REPLYFIELDS_H
#define CLASSES_UTILS_REPLYFIELDS_H

#include "gx/support/GXXmlReader.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstring>

// The texts of one reply entry's fields, each field the entry's first child
// element of its name. All are found in one pass over the children: asking
// for each field by name would walk the children once a field, which was
// most of the time of reading a long list.
template <size_t N>
class ReplyFields {
public:
    explicit ReplyFields(const char* const (&names)[N]) : m_names(names) {}

    void Read(pugi::xml_node entry)
    {
        bool found[N] = {};
        size_t missing = N;
        for (pugi::xml_node child = entry.first_child(); missing > 0 && child; child = child.next_sibling()) {
            const char* name = child.name();
            for (size_t i = 0; i < N; ++i) {
                if (!found[i] && std::strcmp(name, m_names[i]) == 0) {
                    m_texts[i] = gx::GXXmlReader::Text(child);
                    found[i] = true;
                    --missing;
                    break;
                }
            }
        }
        for (size_t i = 0; i < N; ++i) {
            if (!found[i])
                m_texts[i] = nullptr;
        }
    }

    // The field's text; null when the entry has no such child or it has no text.
    const char* Text(size_t field) const { return field < N ? m_texts[field] : nullptr; }
    // The text, or "" for none.
    const char* TextOrEmpty(size_t field) const
    {
        const char* text = Text(field);
        return text ? text : "";
    }

private:
    const char* const (&m_names)[N];
    const char* m_texts[N] = {};
};

#endif
