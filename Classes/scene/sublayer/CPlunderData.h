#ifndef CLASSES_SCENE_SUBLAYER_CPLUNDERDATA_H
#define CLASSES_SCENE_SUBLAYER_CPLUNDERDATA_H

#include <string>

#include <pugixml.hpp>

// A holder of a mark chip, as one "user" of a plunder page gives it.
struct CPlunderData {
    int m_id = 0;
    std::string m_nick;
    int m_level = 1;
    int m_attackLow = 0;
    int m_attackHigh = 0;
    int m_defenseLow = 0;
    int m_defenseHigh = 0;
    int m_chakraLow = 0;
    int m_chakraHigh = 0;
    int m_coin = 0;
    int m_firstNinja = 0;
    int m_firstNinjaStar = 0;
    int m_newLife = 0;

    // Missing numbers read 0 (the level keeps 1), a missing nick "".
    static CPlunderData FromXML(pugi::xml_node user);
};

#endif
