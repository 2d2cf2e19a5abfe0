/*
 * Keeps a shared list of the enabled lights, which Main searches for the brightest of one type.
 * Lights enter it in OnEnable and leave it in OnDisable or, at the latest, in the destructor, so
 * the list holds no dangling pointers.
 */
#include "platform/render/Light.h"

#include <algorithm>
#include <string>

#include "platform/core/Reflector.h"

namespace engine {

Light::~Light() {
    std::erase(all_, this);
}
void Light::OnEnable() {
    // The check keeps a light from being listed twice.
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}
void Light::OnDisable() {
    std::erase(all_, this);
}

Light* Light::Main(LightType type) {
    Light* best = nullptr;
    // The strict comparison lets the light enabled first win a tie.
    for (Light* l : all_)
        if (l->type == type && (!best || l->intensity > best->intensity)) best = l;
    return best;
}

void Light::Reflect(Reflector& r) {
    std::string kind = type == LightType::Point ? "Point" : "Directional";
    r.Field("lightType", kind);
    // Any name other than "Point" reads as Directional.
    if (r.reading()) type = kind == "Point" ? LightType::Point : LightType::Directional;
    r.Field("range", range);
    r.Field("color", color);
    r.Field("intensity", intensity);
}

}  // namespace engine
