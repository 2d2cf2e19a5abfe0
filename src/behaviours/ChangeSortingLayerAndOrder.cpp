/*
 * Copies the two reflected values onto the renderer once, in Start; changing them afterwards has
 * no effect on it. Without a renderer it only logs a warning.
 */
#include "behaviours/ChangeSortingLayerAndOrder.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Reflector.h"

using namespace engine;

void ChangeSortingLayerAndOrder::Start() {
    Renderer* r = GetComponent<Renderer>();
    if (!r) {
        spdlog::warn("ChangeSortingLayerAndOrder on {} has no renderer", gameObject()->name());
        return;
    }
    r->sortingLayerID = Layer;
    r->sortingOrder = Order;
}

void ChangeSortingLayerAndOrder::Reflect(Reflector& r) {
    r.Field("Layer", Layer);
    r.Field("Order", Order);
}
