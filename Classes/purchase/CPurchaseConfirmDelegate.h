#ifndef CLASSES_PURCHASE_CPURCHASECONFIRMDELEGATE_H
#define CLASSES_PURCHASE_CPURCHASECONFIRMDELEGATE_H

// What the purchase count dialog sells.
enum BUY_TYPE {
    BUY_TYPE_NONE = 0,
    BUY_TYPE_CONSUME = 1,   // a consumable, in a count the player chooses
    BUY_TYPE_GIFTPACK = 2,  // a gift pack, always one
};

class CPurchaseConfirmDialogView;

// Hears the purchase the player confirmed in the count dialog, and that the
// dialog closed (after the purchase, if any); a closed dialog reports no more.
class CPurchaseConfirmDelegate {
public:
    virtual void onBtnBuy(BUY_TYPE type, int id, int count) = 0;
    virtual void onPurchaseConfirmClosed(CPurchaseConfirmDialogView*) {}

protected:
    ~CPurchaseConfirmDelegate() = default;
};

#endif
