#ifndef CLASSES_SCENE_SUBLAYER_CFIGHTDATA_H
#define CLASSES_SCENE_SUBLAYER_CFIGHTDATA_H

#include <string>

#include <pugixml.hpp>

// A duel opponent (also a friend row), as one "user" of a duel page gives it.
struct CFightData {
    int m_id = 0;
    int m_country = 0;
    std::string m_nick;
    int m_level = 0;
    int m_attackLow = 0;
    int m_attackHigh = 0;
    int m_defenseLow = 0;
    int m_defenseHigh = 0;
    int m_coin = 0;
    int m_firstNinja = 0;
    int m_firstNinjaStar = 0;
    int m_newLife = 0;

    // Missing numbers read 0, a missing nick "".
    static CFightData FromXML(pugi::xml_node user);
};

#endif
