#pragma once
// The menus' road to the ad and analytics wrappers (through the flow's ports): a rewarded
// video whose failure is shown in the message box, an interstitial whose completion runs
// once (at once when there is none), and an analytics event. The loading mask is taken
// down whatever the video's outcome.
#include <functional>
#include <string>
#include <vector>

class MenuAds {
public:
    using Callback = std::function<void()>;

    // A rewarded video failed: the loading mask comes down and the message box says so.
    static void ShowVideoFailed();

    // `onFail` runs after the failure message was raised.
    static void RewardVideo(const std::string& tag, Callback onReward, Callback onFail = nullptr);
    // Tests answer the video requests themselves: the player gets the tag and the three outcomes
    // (reward, end, fail) to call. None: the ad wrapper.
    using VideoPlayer =
        std::function<void(const std::string& tag, Callback reward, Callback end, Callback fail)>;
    static void SetVideoPlayer(VideoPlayer player);
    static void Interstitial(const std::string& tag, Callback onDone);
    static void Log(const std::string& name, const std::vector<std::string>& keyValues);
    // "level", the level in decimal, "prefabName", the layout in play.
    static std::vector<std::string> LevelAndPrefab();
    static std::string LevelText();
    static std::string PrefabName();
};
