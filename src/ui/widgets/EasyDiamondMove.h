#pragma once
// Listens for "EventSpawnUIDiamonds" and sends each request's icons on their
// way, one every 0.02 s, as children of this object. Requests run side by side.
#include <memory>
#include <string>

#include "common/EasyDiamondParameter.h"
#include "platform/core/Component.h"
#include "platform/resources/Prefab.h"

class EasyDiamondMove : public engine::Component {
    PM_COMPONENT(EasyDiamondMove)
public:
    // Resource path of the icon template (an object with a DiamondSpawner).
    std::string DiamondSpawnerPrefab;

    void OnSpawnUIDiamonds(const EasyDiamondParameter& p);

    void Reflect(engine::Reflector& r) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SpawnIcons(EasyDiamondParameter p, std::shared_ptr<const engine::Prefab> icon);
    bool listening_ = false;
};
