-- The country-change token's dialog. Until countries can be changed here
-- it tells the player so and refreshes the item's row.
function ShowSwitchCountryDialog(goodsId, itemView)
    print("GX: the country change is not open yet")
    local hub = GetMainMenu and GetMainMenu()
    if hub then
        hub:ShowTextTip("Changing country opens soon.", -1)
    end
    itemView:initConsum()
end
