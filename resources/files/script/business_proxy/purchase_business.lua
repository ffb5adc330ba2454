-- The recharge page.
local hub = GetMainMenu and GetMainMenu()
if hub then
    hub:ShowTextTip("The recharge counter opens soon.", -1)
end
