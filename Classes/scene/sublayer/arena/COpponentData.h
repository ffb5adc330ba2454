#ifndef CLASSES_SCENE_SUBLAYER_ARENA_COPPONENTDATA_H
#define CLASSES_SCENE_SUBLAYER_ARENA_COPPONENTDATA_H

#include <pugixml.hpp>

#include <string>

// One arena opponent as the list reply's "user" element gives him; a
// missing or empty number reads 0.
struct COpponentData {
    int ninja = 0;  // data id of his first ninja
    int country = 0;
    std::string nick;
    int level = 0;
    int rank = 0;  // the sort key and the rank fought for
    int winexp = 0;
    int wincoin = 0;
    int failexp = 0;
    int failcoin = 0;
    int firstninjastar = 0;
    int newlife = 0;

    static COpponentData FromXML(pugi::xml_node user);
};

#endif
