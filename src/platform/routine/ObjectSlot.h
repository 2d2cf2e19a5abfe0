#pragma once
// The liveness cell shared between an object and every handle to it: the
// object clears it when it dies. Routines watch their host's cell, so it lives
// here, below the object model that owns one per object.
namespace engine {

class Object;

struct ObjectSlot {
    Object* target = nullptr;
};

}  // namespace engine
