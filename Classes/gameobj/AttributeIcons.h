#ifndef CLASSES_GAMEOBJ_ATTRIBUTEICONS_H
#define CLASSES_GAMEOBJ_ATTRIBUTEICONS_H

// The frame names of a ninja's attribute ("attri": 1 water, 2 fire, 3 wind,
// 4 soil, 5 thunder) in three sizes; entry 0 is the empty name (no icon).
extern const char* const attri_icon[6];
extern const char* const attri_big_icon[6];
extern const char* const attri_small_icon[6];

// The table's frame name for the attribute; null for an attribute outside
// 1 to 5 (a card record without one reads -1), so no caller shows entry 0
// or reads past the table.
const char* AttributeIcon(const char* const (&table)[6], int attribute);

#endif
