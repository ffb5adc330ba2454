#ifndef CLASSES_PLATFORM_NATIVEGAMEHOOKSINSTALL_H
#define CLASSES_PLATFORM_NATIVEGAMEHOOKSINSTALL_H

// Tells the platform bridge where the game keeps what it shows: the server
// list's notice address, the signed-in player for the chat page, and the home
// screen to refresh when a web page closes.
void InstallNativeGameHooks();

#endif
