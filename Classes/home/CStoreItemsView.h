#ifndef CLASSES_HOME_CSTOREITEMSVIEW_H
#define CLASSES_HOME_CSTOREITEMSVIEW_H

#include "Classes/scene/sublayer/CPlaceholderView.h"

#include <string>

// The store screen, until it is built: it shows the tab and the item it
// was asked to bring into view beside its name.
class CStoreItemsView : public CPlaceholderView {
public:
    CStoreItemsView() : CPlaceholderView("CStoreItemsView", E_STOREITEMSVIEW) {}

    // -1: the store's own default tab.
    void SetTabView(int tab) { m_tab = tab; }
    int GetTabView() const { return m_tab; }
    void FocusItemID(int itemId) { m_focusItem = itemId; }
    int GetFocusItemID() const { return m_focusItem; }

protected:
    std::string GetShownName() const override
    {
        return GetClassName() + " tab " + std::to_string(m_tab) + " item " + std::to_string(m_focusItem);
    }

private:
    int m_tab = -1;
    int m_focusItem = 0;
};

#endif
