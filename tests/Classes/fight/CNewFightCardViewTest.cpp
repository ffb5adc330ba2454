#include "tests/Classes/fight/FightFixture.h"
