#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_COUNTRYRANKDATA_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_COUNTRYRANKDATA_H

#include <pugixml.hpp>

#include <string>
#include <vector>

// One country of the war's country ranking, as a "country" element gives it.
// Numbers are clamped to 32 bits and a missing one reads 0; the rank is the
// place the ranking gives the country.
struct CountryRankData {
    int rank = 0;
    int country = 0;
    int wins = 0;
    int losses = 0;
    std::string king;

    // A country without a "king" text is shown with `noKing`.
    static CountryRankData FromXML(pugi::xml_node country, const std::string& noKing);
    // Every "country" child of `list`, ranked: more wins first, among equal
    // wins fewer losses first; ranks from 1 in that order.
    static std::vector<CountryRankData> RankedFromXML(pugi::xml_node list, const std::string& noKing);
};

#endif
