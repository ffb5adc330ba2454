-- The scripts' entry; the game's scripts are added beside it.
local M = {}
return M
