#ifndef CLASSES_SCENE_SUBLAYER_ARENA_CRANKDATA_H
#define CLASSES_SCENE_SUBLAYER_ARENA_CRANKDATA_H

#include <pugixml.hpp>

#include <string>

// One row of the arena ranking; a missing or empty number reads 0.
struct CRankData {
    int rank = 0;
    std::string nick;
    int level = 0;

    static CRankData FromXML(pugi::xml_node item);
};

#endif
