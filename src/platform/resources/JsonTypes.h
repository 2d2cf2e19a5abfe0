#pragma once
// Moved to the object model; this name stays for code written against it.
#include "platform/core/JsonTypes.h"
