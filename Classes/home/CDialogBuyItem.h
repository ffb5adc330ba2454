#ifndef CLASSES_HOME_CDIALOGBUYITEM_H
#define CLASSES_HOME_CDIALOGBUYITEM_H

#include "gx/base_nodes/GXNode.h"

// The buy-or-use dialog of one consumable kind. Until the home screens are
// built it knows the catalogue item of its kind and calls its two callbacks.
class CDialogBuyItem : public gx::GXNode {
public:
    using Callback = void (gx::GXObject::*)();

    // Picks the catalogue list and 1-based position of the kind; an unknown
    // kind picks nothing.
    void SetType(int kind);
    int GetType() const { return m_kind; }
    int GetList() const { return m_list; }
    int GetPosition() const { return m_position; }

    void SetConfirmCallbackFunc(gx::GXObject* target, Callback handler);
    void SetCancelCallbackFunc(gx::GXObject* target, Callback handler);

    // After a purchase, and on closing without one: the callback, then the
    // dialog leaves its parent.
    void Confirm();
    void Cancel();

private:
    static void Call(gx::GXObject* target, Callback handler);

    int m_kind = -1;
    int m_list = -1;
    int m_position = 0;
    gx::GXObject* m_pConfirmTarget = nullptr;
    Callback m_confirmHandler = nullptr;
    gx::GXObject* m_pCancelTarget = nullptr;
    Callback m_cancelHandler = nullptr;
};

#endif
