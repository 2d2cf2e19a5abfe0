#pragma once
// Runs the tutorial steps over the saved progress map: a step waits for its
// predecessor, then for its trigger event; if its precondition holds it shows an
// overlay until its completion event, which closes a list of steps and readies
// the steps that follow. The flow answers the battle's "is a step guiding?" from IsGuiding.
#include <functional>
#include <map>
#include <optional>
#include <string_view>

#include "data/GuideEvent.h"
#include "data/GuideInfo.h"
#include "data/GuideObject.h"
#include "platform/core/GameObject.h"
#include "ui/tutorial/GuideConditions.h"
#include "ui/tutorial/GuideOverlayHost.h"

class GuideManager {
public:
    using Deferral = std::function<void(std::function<void()>)>;

    // The process-wide manager.
    static GuideManager& Instance();

    bool IsGuiding = false;
    std::map<GuideObject, engine::Ref<engine::GameObject>> GuideObjectDic;

    // The progress map the steps live in (the saved game's); none disables the tutorial.
    void BindProgress(std::map<int, GuideInfo>* infos) { infos_ = infos; }
    std::map<int, GuideInfo>* Progress() const { return infos_; }
    void SetConditions(const GuideConditions* conditions) { conditions_ = conditions; }
    void SetOverlayHost(GuideOverlayHost* host) { host_ = host; }
    // How the AtOnce trigger is put off to the end of the frame (by default a routine on the
    // timer host; tests run it by hand).
    void SetDeferral(Deferral deferral) { defer_ = std::move(deferral); }

    void RegisterGuideObject(GuideObject key, engine::GameObject* control);
    engine::GameObject* GuideObjectFor(GuideObject key) const;

    void OnGuideEvent(GuideEvent e);
    // By name ("StartPlay", "MainPlayBtn"), for callers that hold the names; an unknown name is
    // logged and ignored.
    void OnGuideEvent(std::string_view eventName);
    void RegisterGuideObject(std::string_view objectName, engine::GameObject* control);
    static std::optional<GuideEvent> EventByName(std::string_view name);
    static std::optional<GuideObject> ObjectByName(std::string_view name);

    // The driver reads the state and sends events ("call GuideManager.OnGuideEvent 1").
    static void RegisterNamedRoot();

private:
    enum class Precondition { Holds, Waits, Skipped };
    Precondition Check(GuideInfo& step);
    Precondition CheckAutoFire(const GuideInfo& step);
    void StartGuide(GuideInfo& step);
    void FinishGuide(const GuideInfo& step);
    void CloseSteps(const GuideStaticData& step);
    void DeferAtOnce();

    std::map<int, GuideInfo>* infos_ = nullptr;
    const GuideConditions* conditions_ = nullptr;
    GuideOverlayHost* host_ = nullptr;
    Deferral defer_;
};
