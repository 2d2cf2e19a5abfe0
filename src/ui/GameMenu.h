#pragma once
#include "common/GameFlow.h"

// The game flow controller. The fields and operations that the layers beneath
// it use live in GameFlow; the flow itself follows.
class GameMenu : public GameFlow {
    PM_COMPONENT(GameMenu)
public:
    // The live controller, as its own type.
    static GameMenu* Live();

    void ToWin() override;
    void ToLost() override;
    void AddLevelCacheCoin(int count) override;
    void AddLevelCacheDiamond(int count) override;

    void Reflect(engine::Reflector& r) override;
    // Makes the live controller's fields readable and writable by name through the automation driver.
    static void RegisterNamedRoot();
};
