#ifndef CLASSES_NETWORK_GAMEVERSION_H
#define CLASSES_NETWORK_GAMEVERSION_H

#include <string>

// The platform name the game server knows this client by: "ios".
std::string GetPlatForm();
// The game version sent to the servers: the application's version.
std::string GetGameVersion();

#endif
