#ifndef CLASSES_SCENE_MAINMENU_SUBMENUTYPE_H
#define CLASSES_SCENE_MAINMENU_SUBMENUTYPE_H

// The hub's screen types; the names are script constants too.
enum SUBMENUTYPE {
    E_DEFAULTMENU = 0,
    E_GAMELEVELLIST = 1,
    E_GAMEROUND = 2,
    E_GAMEGROUPVIEW = 3,
    E_BACKPACKVIEW = 4,
    E_UPGRADEVIEW = 5,
    E_FIGHTLISTEVIEW = 6,
    E_PLUNDERLISTVIEW = 7,
    E_STOREITEMSVIEW = 8,
    E_FRIENDLISTVIEW = 9,
    E_MSGLLSTVIEW = 10,
    E_MARKLSTVIEW = 11,
    E_GAMEOBJLISTVIEW = 12,   // the card pickers, built by their callers
    E_GAMEBOOKLISTVIEW = 13,
    E_GAMESETTING = 14,
    E_TOWERVIEW = 15,
    E_TOWERFLOORVIEW = 16,
    E_TOWERBOSSVIEW = 17,     // built by its caller
    E_NATIONWARVIEW = 18,
    E_SKILLFIGHTVIEW = 19,
    E_ACTIVITYVIEW = 20,
    E_SUBMENUNULL = 21,       // no screen: a new hub's type
    E_INFORMATIONVIEW = 22,
    E_FRIENDSLISTVIEW = 23,
    E_COUNTRYWARDEFAULT = 24,
    E_COUNTRYINFO = 25,       // only a previous type, for the music
    E_COUNTRYTREASURE = 26,
    E_ARENAVIEW = 27,
    E_RAMENVIEW = 28,
    E_MONEYTREEVIEW = 29,
    E_STRENGTHVIEW = 30,
    E_REINCARNATIONVIEW = 31,
    E_ROULETTEVIEW = 32,
    E_MORAVIEW = 33,
    E_SUBMENUCOUNT = 34,
};

#endif
