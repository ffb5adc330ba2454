#ifndef CLASSES_SCENE_SUBLAYER_EQUIPDETAILDELEGATE_H
#define CLASSES_SCENE_SUBLAYER_EQUIPDETAILDELEGATE_H

class CEquipDetailView;

// What the detail dialog of a card that is no ninja reports to the cell
// that opened it. The dialog never acts on the card; the delegate reads it
// back with GetEquip() and closes the dialog itself when it acts.
class EquipDetailDelegate {
public:
    // The dialog removes itself right after.
    virtual void onEquipClose(CEquipDetailView* dialog) = 0;
    virtual void onEquipBtnChange(CEquipDetailView* dialog) = 0;
    virtual void onEquipBtnUpgrade(CEquipDetailView* dialog) = 0;
    virtual void onEquipBtnRemove(CEquipDetailView* dialog) = 0;
};

#endif
