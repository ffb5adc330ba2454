#ifndef CLASSES_GAMEOBJ_VIPBADGE_H
#define CLASSES_GAMEOBJ_VIPBADGE_H

// The badge frames of the VIP levels.
class VipBadge {
public:
    VipBadge() = delete;

    static constexpr int kMaxLevel = 12;

    // The frame of a level 0 to 12; null for any other level.
    static const char* FrameName(int level);
};

#endif
