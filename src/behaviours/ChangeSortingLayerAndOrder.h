#pragma once
// Gives its object's renderer a fixed sorting layer and order when it starts,
// to draw a particle or sprite effect over or under the user interface.
#include "platform/core/Component.h"

class ChangeSortingLayerAndOrder : public engine::Component {
    PM_COMPONENT(ChangeSortingLayerAndOrder)
public:
    int Layer = 0;
    int Order = 0;

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
};
