#ifndef CLASSES_GAMEOBJ_IGAMEOBJBASE_H
#define CLASSES_GAMEOBJ_IGAMEOBJBASE_H

#include "Classes/gameobj/ISerializable.h"
#include "Classes/gameobj/IUpgradeable.h"

// A growing object that is saved.
class IGameObjBase : public IUpgradeable, public ISerializable {
public:
    virtual bool IsInUse() = 0;
};

#endif
