-- The activity data of the hub's pages would be loaded here; the
-- post-login loader waits until the script hands the chain back to it.
local loader = GetLoadScene()
if loader then
    loader:LoadRoundInfo()
end
