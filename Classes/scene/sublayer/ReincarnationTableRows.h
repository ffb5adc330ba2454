#ifndef CLASSES_SCENE_SUBLAYER_REINCARNATIONTABLEROWS_H
#define CLASSES_SCENE_SUBLAYER_REINCARNATIONTABLEROWS_H

#include "libs/gamedata/src/records/Struct_Newlifeconfig.h"
#include "libs/gamedata/src/records/Struct_Newlifeprop.h"

// The reincarnation rows the screen and its result dialog read. A quality
// outside 1 to 5 or a level outside 1 to 3 reads zeros: its key would
// name a row of the neighbouring level.
namespace reincarnationrows {

// The factors of reincarnation level `level`.
Struct_Newlifeprop Prop(int quality, int level);
// The costs of the next reincarnation of a ninja now at `level`.
Struct_Newlifeconfig Config(int quality, int level);
// The restraint percent every ninja starts from.
int BaseRestrainPercent();

}  // namespace reincarnationrows

#endif
