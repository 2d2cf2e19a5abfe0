#pragma once
// The full-screen overlay of the house advertising network: a generated advert
// with a progress bar and a countdown, the close (or skip) button once the
// network allows it, and the banner strip at the bottom of the screen. It sits
// above every other canvas and swallows the touches of the game behind it.
// Headless runs keep the same objects (a script can tap them), undrawn.
#include "platform/core/Component.h"

namespace engine {

class GameObject;
class Image;
class Text;
class HouseAdNetwork;

class HouseAdOverlay final : public Component {
    PM_COMPONENT(HouseAdOverlay)
public:
    static constexpr int kSortingOrder = 32000;

    // Creates the overlay once per process, kept across scene loads; later calls return it.
    static HouseAdOverlay* Ensure();

    void Reflect(Reflector& r) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Build();
    void ShowAdvert(const HouseAdNetwork& network);

    GameObject* screen_ = nullptr;
    GameObject* closeButton_ = nullptr;
    GameObject* banner_ = nullptr;
    Image* backdrop_ = nullptr;
    Image* progress_ = nullptr;
    Text* headline_ = nullptr;
    Text* countdown_ = nullptr;
    Text* closeLabel_ = nullptr;
    int advertIndex_ = 0;
    bool wasShowing_ = false;
};

}  // namespace engine
