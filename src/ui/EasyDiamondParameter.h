#pragma once
// The fly-in request lives in common so the battle's pickups can raise it too.
#include "common/EasyDiamondParameter.h"
