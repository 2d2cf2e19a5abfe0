#pragma once
// The gate's hearts: one image per point of its maximum health, solid while the
// point is left and empty once it is lost.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
}

class HealthGroupHandler : public engine::Component {
    PM_COMPONENT(HealthGroupHandler)
public:
    std::string ImgHeartPrefab;
    std::string HeartSolid, HeartEmpty;
    std::vector<engine::Ref<engine::Image>> heartImgs;

    void OnHealthChanged(const int& health);
    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};
