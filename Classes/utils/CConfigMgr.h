#ifndef CLASSES_UTILS_CCONFIGMGR_H
#define CLASSES_UTILS_CCONFIGMGR_H

// The general settings (Struct_Normalconfig) by setting id.
class CConfigMgr {
public:
    // The setting's value, stored unsigned and used as signed; 0 when the
    // table has no such row or no table manager exists.
    static int GetValue(int id);
};

#endif
