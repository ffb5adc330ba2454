/*
 * Keeps integers by name in a map, treating a null key as the empty name, and merges one bag into
 * another.
 */
#include "Classes/scene/UIMessager.h"

void CUIMessger::AddData(const char* key, int value)
{
    m_data[key ? key : ""] = value;
}

int CUIMessger::GetData(const char* key)
{
    return m_data[key ? key : ""];
}

void CUIMessger::CopyTo(CUIMessger* other) const
{
    if (!other || other == this)
        return;
    for (const auto& entry : m_data)
        other->m_data[entry.first] = entry.second;
}
