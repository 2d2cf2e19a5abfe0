/*
 * Shows or hides a message panel on request from the event bus, listening from Awake to OnDestroy.
 * Show stores the message's callbacks, and the two click handlers hide the panel before running
 * theirs.
 */
#include "ui/menus/MessageBox.h"

#include "common/EventDispatcher.h"
#include "common/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Reflector.h"
#include "platform/ui/Text.h"

void MessageBox::Awake() {
    EventDispatcher::AddEventListener(Texts::EventShowMessageBox, this, &MessageBox::Show);
}

void MessageBox::OnDestroy() {
    EventDispatcher::RemoveEventListener(Texts::EventShowMessageBox, this, &MessageBox::Show);
}

void MessageBox::Show(const bool& show, const MessageBoxModel& model) {
    if (MessageBoxPanel) MessageBoxPanel->SetActive(show);
    // A hide request ignores the model, so the last text and callbacks stay stored.
    if (!show) return;
    if (TextContent) TextContent->text = model.Content;
    OKCallback = model.OKCallback;
    CloseCallback = model.CloseCallback;
}

void MessageBox::OnClickOK() {
    auto callback = OKCallback;  // the callback may raise the next message
    if (MessageBoxPanel) MessageBoxPanel->SetActive(false);
    if (callback) callback();
}

void MessageBox::OnClickClose() {
    // Copied as in OnClickOK: a callback that raises a new message makes Show assign
    // CloseCallback, which would replace the function while it is still running.
    auto callback = CloseCallback;
    if (MessageBoxPanel) MessageBoxPanel->SetActive(false);
    if (callback) callback();
}

void MessageBox::Reflect(engine::Reflector& r) {
    r.Field("MessageBoxPanel", MessageBoxPanel);
    r.Field("TextContent", TextContent);
    r.Method("OnClickOK", [this](const nlohmann::json&) {
        OnClickOK();
        return nlohmann::json();
    });
    r.Method("OnClickClose", [this](const nlohmann::json&) {
        OnClickClose();
        return nlohmann::json();
    });
}
