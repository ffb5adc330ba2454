#ifndef CLASSES_SCENE_SUBLAYER_NINJADETAILDELEGATE_H
#define CLASSES_SCENE_SUBLAYER_NINJADETAILDELEGATE_H

class CNinjaDetailView;

// What a ninja's detail dialog reports to the cell that opened it. The
// dialog never acts on the card; the delegate reads it back with GetNinja()
// and closes the dialog itself when it acts (only close removes it alone).
class NinjaDetailDelegate {
public:
    // The dialog removes itself right after.
    virtual void onClose(CNinjaDetailView* dialog) = 0;
    virtual void onBtnChange(CNinjaDetailView* dialog) = 0;
    virtual void onBtnUpgrade(CNinjaDetailView* dialog) = 0;
    virtual void onBtnStrength(CNinjaDetailView* dialog) = 0;
};

#endif
