-- The mora game would open here over the hub's content area; the sample
-- bundle has none and only says the size it was given, as an engine log line.
function ShowMoraView(width, height)
    print("GX: moraView: ShowMoraView(" .. tostring(width) .. ", " .. tostring(height) .. ")")
end
