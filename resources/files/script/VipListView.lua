-- The store's VIP page: read from its UI file, it shows the player's VIP
-- level and goes under the store's "node_tablecontent" with tag 100, so
-- that the next tab removes it.
function InitVipListView(storeView)
    local list = storeView:getNode("node_tablecontent")
    local proxy = GXBProxy:create()
    local page = proxy and proxy:readNodeGraphFromFile("store/VipListView.ccbi")
    if not list or not page then
        print("GX: the VIP page could not be built")
        return
    end
    local player = CPlayerDataMgr:instance()
    local level = player and player:GetVipLevel() or 0
    local label = page:getChildByTag(1)
    if label then
        SetLabelText(label, tostring(level))
    end
    list:addChild(page, 0, 100)
    print("GX: the VIP page shows VIP level " .. level)
end
