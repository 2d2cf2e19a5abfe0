#pragma once
// The icon kind lives in common with the fly-in request that carries it.
#include "common/DiamondSpawnerType.h"
