#pragma once
// The message box any part can raise over the bus. One message at a time: a new
// one replaces the text and the callbacks of the one shown.
#include <functional>

#include "common/MessageBoxModel.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class MessageBox : public engine::Component {
    PM_COMPONENT(MessageBox)
public:
    engine::Ref<engine::GameObject> MessageBoxPanel;
    engine::Ref<engine::Text> TextContent;
    std::function<void()> OKCallback;
    std::function<void()> CloseCallback;

    void Show(const bool& show, const MessageBoxModel& model);
    // Closes the box, then runs the OK callback, so a message the callback raises stays up.
    void OnClickOK();
    void OnClickClose();

    void Reflect(engine::Reflector& r) override;

protected:
    void Awake() override;
    void OnDestroy() override;
};
