#pragma once
// "Ads": advertisement requests the automation driver can make as a feature of the game
// would, with a count of the callbacks each kind received, so a scenario can check the
// callback contract end to end:
//   call Ads.PlayRewardVideo "VideoParameterUnlockSlot"
//   call Ads.PlayInterstitialAd "VideoManySucceedLevel" "3"
//   expect Ads.continuations == 1
class AdRequests {
public:
    static inline int rewards = 0;
    static inline int ends = 0;
    static inline int fails = 0;
    static inline int continuations = 0;

    static void RegisterNamedRoot();
};
