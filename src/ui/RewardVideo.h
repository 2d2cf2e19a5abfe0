#pragma once
// The menus' one road to a rewarded video: every panel asks here, so the ad
// wrapper is reached in one place. Callbacks: rewarded, ended, failed to play.
#include <functional>
#include <string>

struct RewardVideoCallbacks {
    std::function<void()> OnReward;
    std::function<void()> OnEnd;
    std::function<void()> OnFail;
};

class RewardVideo {
public:
    using Player = std::function<void(const std::string& tag, RewardVideoCallbacks callbacks)>;

    // Asks for a video with the advertisement tag, the level and the current layout name.
    static void Play(const std::string& tag, RewardVideoCallbacks callbacks);
    // Installs the ad wrapper (start-up) or a scripted one (tests).
    static void SetPlayer(Player player);

    // The player-facing text of a failed video.
    static constexpr const char* kFailedText = "YOU DIDN'T GET THE REWARD, BECAUSE VIDEO PLAYED FAILED";
};
