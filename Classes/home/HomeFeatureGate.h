#ifndef CLASSES_HOME_HOMEFEATUREGATE_H
#define CLASSES_HOME_HOMEFEATUREGATE_H

// The level gate of the home screen's and the country scene's features.
class HomeFeatureGate {
public:
    HomeFeatureGate() = delete;

    // True when the player may open the feature: no gate row, no player
    // model, or a level at or above the row's. Otherwise the row's tip
    // shows on the hub at its default place and the answer is false.
    static bool Pass(int featureId);
};

#endif
