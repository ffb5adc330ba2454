#ifndef CLASSES_SCENE_ANIM_FIGHTEFFECTDELEGATE_H
#define CLASSES_SCENE_ANIM_FIGHTEFFECTDELEGATE_H

// Hears the two moments of a skill effect's timeline: the strike begins
// and ends.
class FightEffectDelegate {
public:
    virtual void skillEffectHitBegin() = 0;
    virtual void skillEffectHitEnd() = 0;

protected:
    // Not deleted through this interface.
    ~FightEffectDelegate() = default;
};

#endif
