#ifndef LIBS_GAMEDATA_SRC_RULES_REINCARNATIONROWS_H
#define LIBS_GAMEDATA_SRC_RULES_REINCARNATIONROWS_H

// The reincarnation screen goes no further than this level.
constexpr int kMaxReincarnationLevel = 3;

// Five rows per reincarnation level, one per quality (1 to 5).
constexpr int ReincarnationRowId(int quality, int level)
{
    return quality + 5 * (level - 1);
}

// Struct_Newlifeprop row of a ninja; it applies only from level 1 and for a
// quality other than 0.
constexpr int NewlifePropRowId(int quality, int level)
{
    return ReincarnationRowId(quality, level);
}
constexpr bool NewlifePropApplies(int quality, int level)
{
    return level >= 1 && quality != 0;
}
// Whether the ninja has a row of its own: five qualities per level, so any
// other quality's key would be another quality's row.
constexpr bool NewlifePropKeyed(int quality, int level)
{
    return quality >= 1 && quality <= 5 && level >= 1;
}

// Struct_Newlifeconfig row of the next reincarnation of a ninja now at
// `level`: the target is level + 1, capped at the screen's maximum.
constexpr int NewlifeConfigRowId(int quality, int level)
{
    return ReincarnationRowId(quality, level + 1 < kMaxReincarnationLevel ? level + 1 : kMaxReincarnationLevel);
}

// Base restrain percentage from m_restrain of five-property row 1.
int RestrainBasePercent(float restrain);
// Restrain percentage of a reincarnation level: the base at level 0, else
// the level's m_restrainadd in percent on top of the base.
int RestrainPercent(int level, float restrainAdd, int basePercent);

#endif
