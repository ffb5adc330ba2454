-- The home screen hands itself over once its buttons are built; the sample
-- bundle adds no buttons of its own and only says what it was given, as an
-- engine log line.
function InitMenuBtnsView(home)
    print("GX: MenuBtnsView: InitMenuBtnsView(" .. tolua.type(home) .. ")")
end

-- The unread-message count, as text, once the message list has come.
function SetMessageCount(count)
    print("GX: MenuBtnsView: SetMessageCount(" .. tostring(count) .. ")")
end
