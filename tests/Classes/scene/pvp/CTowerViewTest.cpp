#include "tests/Classes/scene/pvp/PvpFixture.h"
