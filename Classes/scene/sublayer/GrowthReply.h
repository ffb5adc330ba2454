#ifndef CLASSES_SCENE_SUBLAYER_GROWTHREPLY_H
#define CLASSES_SCENE_SUBLAYER_GROWTHREPLY_H

#include <string>

// A strengthening or reincarnation reply as the screens read it: the
// attributes of the document's first element.
struct GrowthReply {
    enum Outcome {
        kUnreadable = 0,  // no element, no "code", or a success without its values
        kRefused = 1,     // another "code"
        kDone = 2,        // "code" "0" with what the request needs
    };

    Outcome outcome = kUnreadable;
    int code = 0;
    // Strengthening only.
    bool succeeded = false;
    int level = 0;
    int stonesLeft = 0;

    // "/qx_w_star": a success needs "levelSuccess", "currentLevel" and "propLeft".
    static GrowthReply ReadStrength(const std::string& body);
    // "/qx_w_newlife": a success needs nothing more.
    static GrowthReply ReadNewlife(const std::string& body);
};

#endif
