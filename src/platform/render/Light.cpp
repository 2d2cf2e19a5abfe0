/*
 * Lights add themselves to one shared list while enabled, and Main scans it for the brightest.
 */
#include "platform/render/Light.h"

#include "platform/resources/Reflector.h"

namespace engine {

Light::~Light() {
    std::erase(all_, this);
}
void Light::OnEnable() {
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}
void Light::OnDisable() {
    std::erase(all_, this);
}

Light* Light::Main() {
    Light* best = nullptr;
    // The comparison is strict, so on a tie the light enabled earlier wins.
    for (Light* l : all_)
        if (!best || l->intensity > best->intensity) best = l;
    return best;
}

void Light::Reflect(Reflector& r) {
    r.Field("color", color);
    r.Field("intensity", intensity);
}

}  // namespace engine
