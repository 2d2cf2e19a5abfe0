/*
 * Copies Layer and Order to the renderer once, in Start, so changing them later does not reach it;
 * without a renderer it logs a warning and changes nothing.
 */
#include "behaviours/ChangeSortingLayerAndOrder.h"

#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/render/Renderer.h"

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
