-- The home screen hands itself over once its buttons are built; the sample
-- bundle adds no buttons of its own and only says what it was given, as an
-- engine debug line (VELMORA_LOG=debug).
function InitMenuBtnsView(home)
    debugprint("GX: MenuBtnsView: InitMenuBtnsView(" .. tolua.type(home) .. ")")
end

-- The unread-message count, as text, once the message lists have come while
-- the home screen shows: the red badge beside the News button shows it.
function SetMessageCount(count)
    debugprint("GX: MenuBtnsView: SetMessageCount(" .. tostring(count) .. ")")
    local hub = GetMainMenu and GetMainMenu()
    local home = hub and hub:GetCurrentSubMenu()
    local badge = home and home:getNode("sprite_msg_frame")
    local label = home and home:getNode("label_msg_news")
    if not badge or not label then
        print("GX: MenuBtnsView: the home screen has no message badge")
        return
    end
    SetLabelText(label, tostring(count))
    badge:setVisible(true)
    label:setVisible(true)
end
