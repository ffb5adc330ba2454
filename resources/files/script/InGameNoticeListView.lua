-- The activity news page; the hub opens it once per session.
function showInGameNoticeView()
    local hub = GetMainMenu and GetMainMenu()
    if hub then
        hub:ShowTextTip("No news from the village today.", -1)
    end
end
