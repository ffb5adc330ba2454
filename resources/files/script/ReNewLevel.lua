-- A chapter whose hard level lies above the normal range starts over: the
-- list asks for the progress again and redraws its cells with the reply.
function ShowReNewDlg(chapterId, chapterName, listView)
    listView:ReFreshRoundInfo()
end
