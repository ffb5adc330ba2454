-- The split of a ninja card, called by the backpack's split button with the
-- ninja's bag id. The sample bundle has no split dialog: it keeps the id it
-- was asked for and has the backpack read the player model again.
splitAskedFor = nil

function ShowSplitDlg(id)
    splitAskedFor = id
    local backpack = getMyBackpackView()
    if backpack ~= nil then
        backpack:ReFreshData()
    end
end
