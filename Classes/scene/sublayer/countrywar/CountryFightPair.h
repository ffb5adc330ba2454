#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_COUNTRYFIGHTPAIR_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_COUNTRYFIGHTPAIR_H

// One declaration of war: the declaring country and the country declared on.
struct CountryFightPair {
    int from = 0;
    int to = 0;
};

#endif
