/*
 * Checks a quality and level before turning them into a row id, then reads the row into a fresh
 * record. When the check fails no table is read and the record is returned as constructed.
 */
#include "Classes/scene/sublayer/ReincarnationTableRows.h"

#include "Classes/gameobj/CardTables.h"
#include "libs/gamedata/src/records/Struct_Ninjafiveprop.h"
#include "libs/gamedata/src/rules/ReincarnationRows.h"

namespace reincarnationrows {

namespace {

bool Keyed(int quality, int level)
{
    return NewlifePropKeyed(quality, level) && level <= kMaxReincarnationLevel;
}

}  // namespace

Struct_Newlifeprop Prop(int quality, int level)
{
    Struct_Newlifeprop row;
    if (Keyed(quality, level))
        cardtables::ReadRow(NewlifePropRowId(quality, level), &row);
    return row;
}

Struct_Newlifeconfig Config(int quality, int level)
{
    Struct_Newlifeconfig row;
    // Level 1 is passed only to test the quality. The ninja's own level may be 0 here, before its
    // first reincarnation, which Prop's check would turn away.
    if (Keyed(quality, 1) && level >= 0)
        cardtables::ReadRow(NewlifeConfigRowId(quality, level), &row);
    return row;
}

int BaseRestrainPercent()
{
    Struct_Ninjafiveprop row;
    cardtables::ReadRow(1, &row);
    return ::RestrainBasePercent(row.m_restrain);
}

}  // namespace reincarnationrows
