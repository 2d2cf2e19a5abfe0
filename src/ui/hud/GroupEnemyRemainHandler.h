#pragma once
// The enemies-remaining bar of the HUD: its fill and "ZOMBIE REMAINING n%". The
// text is rebuilt only when the figure changes.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class GroupEnemyRemainHandler : public engine::Component {
    PM_COMPONENT(GroupEnemyRemainHandler)
public:
    engine::Ref<engine::Image> ImgFill;
    engine::Ref<engine::Text> TextRemain;

    // Shows `remaining` of `total`; a total of 0 shows an empty bar and 0 %.
    void Show(int remaining, int total);
    static int Percent(int remaining, int total) { return total > 0 ? remaining * 100 / total : 0; }

    void Reflect(engine::Reflector& r) override;

protected:
    void Update() override;

private:
    int shownPercent_ = -1;
};
