-- The store's VIP page. A page it builds goes under the store's
-- "node_tablecontent" with tag 100, so that the next tab removes it; until
-- the VIP privileges are served there is none, only a note.
function InitVipListView(storeView)
    print("GX: the VIP page has no privileges to list yet")
    local hub = GetMainMenu and GetMainMenu()
    if hub then
        hub:ShowTextTip("VIP privileges open soon.", -1)
    end
end
