-- The home screen hands itself over once its buttons are built; the sample
-- bundle adds no buttons of its own and only says what it was given, as an
-- engine debug line (VELMORA_LOG=debug).
function InitMenuBtnsView(home)
    debugprint("GX: MenuBtnsView: InitMenuBtnsView(" .. tolua.type(home) .. ")")
end

-- The unread-message count, as text, once the message list has come.
function SetMessageCount(count)
    debugprint("GX: MenuBtnsView: SetMessageCount(" .. tostring(count) .. ")")
end
