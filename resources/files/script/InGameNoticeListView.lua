-- The activity news page; the hub opens it once per session.
function showInGameNoticeView()
    print("the activity news are shown")
end
