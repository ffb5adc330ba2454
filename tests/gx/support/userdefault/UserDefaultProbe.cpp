// userdefault_probe WRITABLE CACHES set KEY TYPE VALUE [flush]
// userdefault_probe WRITABLE CACHES get KEY TYPE
// TYPE is bool, int, float, double or string; "get" prints the value.
#include "gx/platform/linux/GXFileUtilsIOS.h"
#include "gx/platform/linux/GXWritableFolderLock.h"
#include "gx/support/GXUserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 6)
        return 2;
    gx::GXFileUtilsIOS::setWritableRoot(argv[1]);
    // As the game does: the folder is this process's alone.
    std::string error;
    if (!gx::GXWritableFolderLock::acquire(argv[1], &error))
        return 3;
    setenv("XDG_CACHE_HOME", argv[2], 1);
    std::string command = argv[3];
    const char* key = argv[4];
    std::string type = argv[5];
    gx::GXUserDefault* defaults = gx::GXUserDefault::sharedUserDefault();
    if (command == "set" && argc >= 7) {
        const char* value = argv[6];
        if (type == "bool")
            defaults->setBoolForKey(key, std::strcmp(value, "true") == 0);
        else if (type == "int")
            defaults->setIntegerForKey(key, std::atoi(value));
        else if (type == "float")
            defaults->setFloatForKey(key, static_cast<float>(std::atof(value)));
        else if (type == "double")
            defaults->setDoubleForKey(key, std::atof(value));
        else if (type == "string")
            defaults->setStringForKey(key, value);
        else
            return 2;
        if (argc >= 8 && std::strcmp(argv[7], "flush") == 0)
            defaults->flush();
        // Leave without any clean-up, as a killed game would.
        std::_Exit(0);
    }
    if (command != "get")
        return 2;
    if (type == "bool")
        std::printf("%s\n", defaults->getBoolForKey(key, false) ? "true" : "false");
    else if (type == "int")
        std::printf("%d\n", defaults->getIntegerForKey(key, -1));
    else if (type == "float")
        std::printf("%.9g\n", static_cast<double>(defaults->getFloatForKey(key, -1.0f)));
    else if (type == "double")
        std::printf("%.17g\n", defaults->getDoubleForKey(key, -1.0));
    else if (type == "string")
        std::printf("[%s]\n", defaults->getStringForKey(key, "default").c_str());
    else
        return 2;
    return 0;
}
