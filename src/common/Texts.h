/*
 * Gives the game's fixed strings compile-time names in one struct that holds no per-object state.
 * The members are static constexpr views, which makes them implicitly inline: many source files
 * can include the header without a separate definition, and reading one allocates nothing. The two
 * sides of a lookup, such as the raiser and the handler of an event or the writer and the reader
 * of a saved value, meet only through equal characters, so both must use the same constant. A
 * string that also lives outside the program, such as a saved-game key or a clip name, cannot
 * change here alone.
 */
#pragma once
// The game's fixed strings: event names, saved-game keys, clip names, analytics event names,
// advertisement tags and player-facing texts. Every use site names the constant, never the
// literal, so a renamed string changes in one place.
#include <string_view>

// A struct used like a namespace: its members are public and static, so they are read as
// Texts::Name and no object is needed. Each view is built from a whole literal, so its characters
// last as long as the program and a zero byte follows them. That lets data() go to a function
// expecting a C string, which does not hold for string views in general.
struct Texts {
    static constexpr std::string_view AppName = "Pellmark";

    // Event bus names. Four constants differ from their strings; the string is what the bus compares.
    static constexpr std::string_view EventOnFireDownStay = "EventOnFireDownStay";
    static constexpr std::string_view EventOnFireUpStay = "EventOnFireUpStay";
    static constexpr std::string_view EventDoFire = "EventDoFire";
    static constexpr std::string_view EventOnAim = "EventOnAim";
    static constexpr std::string_view EventOnKill = "EventOnKill";
    // An enemy killed by a shot to its head (after "EventOnKill"'s own bookkeeping).
    static constexpr std::string_view EventOnHeadShot = "EventOnHeadShot";
    // This string is also the beginning of EventShakeCameraHard, so the names have to be compared
    // whole; a prefix match would take the hard shake for this event as well.
    static constexpr std::string_view EventShakeCamera = "EventShakeCamera";
    // A blast or a gate hit: the camera shakes harder and longer than for a shot.
    static constexpr std::string_view EventShakeCameraHard = "EventShakeCameraHard";
    static constexpr std::string_view EventShakeUI = "EventShakeUI";
    static constexpr std::string_view EventSwitchWeapon = "EventSwitchWeapon";
    static constexpr std::string_view EventSwitchTempWeapon = "EventSwitchTempWeapon";
    static constexpr std::string_view EventUpgradeWeapon = "EventUpgradeWeapon";
    static constexpr std::string_view EventReloadWeapon = "EventReloadWeapon";
    // Entering and leaving are separate events, here and for rapid reload and the fence below.
    // Code that tracks the whole span has to handle both names.
    static constexpr std::string_view EventOnEnterInfinityAmmo = "EventOnEnterInfinityAmmo";
    static constexpr std::string_view EventOnExitInfinityAmmo = "EventOnExitInfinityAmmo";
    static constexpr std::string_view EventOnEnterRapidReload = "EventOnEnterRapidReload";
    static constexpr std::string_view EventOnExitRapidReload = "EventOnExitRapidReload";
    static constexpr std::string_view EventOnEnterFence = "EventOnEnterFence";
    static constexpr std::string_view EventOnExitFence = "EventOnExitFence";
    // The string has an On that the constant lacks: it is EventOnTriggerTempWeapon. A search for
    // the constant's name misses any place that holds the string.
    static constexpr std::string_view EventTriggerTempWeapon = "EventOnTriggerTempWeapon";
    // Unlike the trigger above, this string equals its constant's name, so neither string of the
    // pair can be worked out from the other.
    static constexpr std::string_view EventStopTempWeapon = "EventStopTempWeapon";
    // The Temp and Super variants differ only in their last word but are two events; raising one
    // does not raise the other.
    static constexpr std::string_view EventRecoverLastSelectSlotOnTemp = "EventRecoverLastSelectSlotOnTemp";
    static constexpr std::string_view EventRecoverLastSelectSlotOnSuper = "EventRecoverLastSelectSlotOnSuper";
    static constexpr std::string_view EventContinueGameSuperFire = "EventContinueGameSuperFire";
    static constexpr std::string_view EventStopSuperFire = "EventStopSuperFire";
    static constexpr std::string_view EventSuperFireReady = "EventSuperFireReady";
    static constexpr std::string_view EventOnHealthChanged = "EventOnHealthChanged";
    static constexpr std::string_view EventOnHPLost = "EventOnHPLost";
    static constexpr std::string_view EventOnLevelChanged = "EventOnLevelChanged";
    static constexpr std::string_view EventUpdateBtnSlots = "EventUpdateBtnSlots";
    // Compared as EventUpdateSlotSelected. That string belongs to this constant and not to
    // EventUpdateSlotInfoSelected below, whose name looks closer to it.
    static constexpr std::string_view EventUpdateSlotUsed = "EventUpdateSlotSelected";
    // Info in the constant is Name in the string: the bus sees EventUpdateWeaponSlotName.
    static constexpr std::string_view EventUpdateWeaponSlotInfo = "EventUpdateWeaponSlotName";
    // Here name and string share almost nothing: the bus sees EventOnCloseGroupWeaponList. A new
    // constant given that string would be the same event as this one, since only the characters
    // count.
    static constexpr std::string_view EventUpdateSlotInfoSelected = "EventOnCloseGroupWeaponList";
    static constexpr std::string_view EventOnSelectedWeaponToSlot = "EventOnSelectedWeaponToSlot";
    static constexpr std::string_view EventOnWeaponUnlock = "EventOnWeaponUnlock";
    static constexpr std::string_view EventUpdateRedDot = "EventUpdateRedDot";
    static constexpr std::string_view EventUpdateWeaponTrial = "EventUpdateWeaponTrial";
    static constexpr std::string_view EventShowLoading = "EventShowLoading";
    static constexpr std::string_view EventShowMessageBox = "EventShowMessageBox";
    // Coins, diamonds and super fire have a spin reward event each, so the kind of reward is
    // already told by the event name.
    static constexpr std::string_view EventSpinRewardCoin = "EventSpinRewardCoin";
    static constexpr std::string_view EventSpinRewardDiamond = "EventSpinRewardDiamond";
    static constexpr std::string_view EventSpinRewardSuperFire = "EventSpinRewardSuperFire";
    static constexpr std::string_view EventSpawnUIDiamonds = "EventSpawnUIDiamonds";
    static constexpr std::string_view EventShowCollectionReward = "EventShowCollectionReward";
    static constexpr std::string_view EventShowCollectDailyEarnings = "EventShowCollectDailyEarnings";
    static constexpr std::string_view EventUpdateSuperFireItem = "EventUpdateSuperFireItem";

    // Defined for completeness; nothing raises or handles them.
    static constexpr std::string_view EventStartLevel = "EventStartLevel";
    // Close in wording to EventContinueGameSuperFire and EventStopSuperFire above, but a different
    // string from both, so a handler registered under this name would not hear either of them.
    static constexpr std::string_view EventEnterSuperFire = "EventEnterSuperFire";
    static constexpr std::string_view EventExitSuperFire = "EventExitSuperFire";
    static constexpr std::string_view EventSuperFiring = "EventSuperFiring";

    // Saved-game keys of the progress store.
    static constexpr std::string_view PPKey_CoinCount = "PPKey_CoinCount";
    // The PPKey_ prefix is part of the stored key, not only of the constant's name. Dropping it
    // from the string would address another entry, and progress saved under the old key would no
    // longer be found.
    static constexpr std::string_view PPKey_CurrentSelectedSlotId = "PPKey_CurrentSelectedSlotId";
    static constexpr std::string_view PPKey_LastEarningCycleTime = "PPKey_LastEarningCycleTime";
    static constexpr std::string_view PPKey_GrandTotalEarning = "PPKey_GrandTotalEarning";
    // AUTO is in capitals in the string too. Views compare exact characters, so PPKey_IsAutoFire
    // would not equal this key.
    static constexpr std::string_view PPKey_IsAUTOFire = "PPKey_IsAUTOFire";
    static constexpr std::string_view PPKey_HasChangedAUTOFire = "PPKey_HasChangedAUTOFire";
    static constexpr std::string_view PPKey_SlotWeaponIdDic = "PPKey_SlotWeaponIdDic";
    static constexpr std::string_view PPKey_SlotOwnedList = "PPKey_SlotOwnedList";
    static constexpr std::string_view PPKey_WeaponOwnedList = "PPKey_WeaponOwnedList";
    static constexpr std::string_view PPKey_WeaponLevelDic = "PPKey_WeaponLevelDic";
    static constexpr std::string_view PPKey_GuideInfoDic = "PPKey_GuideInfoDic";

    // Saved-game keys of the flow controller and of the rate prompt.
    static constexpr std::string_view CurrentLevel = "CurrentLevel";
    // There is no PPKey_ prefix here, although the coin count above is kept as PPKey_CoinCount.
    // The two balances follow different key styles, so take the constant and do not build the key
    // by pattern.
    static constexpr std::string_view DiamondCount = "DiamondCount";
    static constexpr std::string_view CurrentAvatarId = "CurrentAvatarId";
    static constexpr std::string_view IsRandomScene = "IsRandomScene";
    static constexpr std::string_view CurrentSceneName = "CurrentSceneName";
    // The current id and the unlocked ids are separate entries, CurrentSuperFireId here and
    // UnlockedSuperFireIds below. Writing one leaves the other as it was, so a change that
    // concerns both has to write both. Avatars follow the same split.
    static constexpr std::string_view CurrentSuperFireId = "CurrentSuperFireId";
    static constexpr std::string_view IsEnableVoice = "IsEnableVoice";
    static constexpr std::string_view IsEnableShake = "IsEnableShake";
    static constexpr std::string_view IsGDPRAgreed = "IsGDPRAgreed";
    static constexpr std::string_view UnlockedAvatarIds = "UnlockedAvatarIds";
    static constexpr std::string_view UnlockedSceneIds = "UnlockedSceneIds";
    static constexpr std::string_view UnlockedSuperFireIds = "UnlockedSuperFireIds";
    static constexpr std::string_view PrefabBreakTimes = "PrefabBreakTimes";
    static constexpr std::string_view CollectionRewardedTimes = "CollectionRewardedTimes";
    static constexpr std::string_view IsNewRateShown = "IsNewRateShown";
    static constexpr std::string_view NewRatePanelShowTimes = "NewRatePanelShowTimes";

    // Day of the last configuration download.
    static constexpr std::string_view lastUpdateConfigDate = "lastUpdateConfigDate";

    // Aiming settings, read with built-in defaults.
    static constexpr std::string_view YawAngleRate = "YawAngleRate";
    // Since these reads fall back to a default, a key that does not match the stored one goes
    // unnoticed: the built-in value is used and nothing fails.
    static constexpr std::string_view PitchAngleRate = "PitchAngleRate";
    // The Scoping keys add a suffix to the two rates above and are entries of their own, so
    // changing YawAngleRate leaves YawAngleRateScoping untouched.
    static constexpr std::string_view YawAngleRateScoping = "YawAngleRateScoping";
    static constexpr std::string_view PitchAngleRateScoping = "PitchAngleRateScoping";
    static constexpr std::string_view PitchAngleLimit = "PitchAngleLimit";
    static constexpr std::string_view IgnoreDeltaXOnDrag = "IgnoreDeltaXOnDrag";
    static constexpr std::string_view IgnoreDeltaYOnDrag = "IgnoreDeltaYOnDrag";
    static constexpr std::string_view FreePerspectiveX = "FreePerspectiveX";
    static constexpr std::string_view FreePerspectiveY = "FreePerspectiveY";

    // Clip names played on panels, props and pickups.
    static constexpr std::string_view AnimationDiamondUp = "DiamondUp";
    // The string is the constant's name without its Animation prefix, so AnimationDiamondScale
    // holds DiamondScale. The three police tape clips and target_down below do not follow this
    // pattern.
    static constexpr std::string_view AnimationDiamondScale = "DiamondScale";
    static constexpr std::string_view AnimationPanelClose = "PanelClose";
    static constexpr std::string_view AnimationLosePanel = "LosePanel";
    static constexpr std::string_view AnimationLosePanelOpenRetry = "LosePanelOpenRetry";
    static constexpr std::string_view AnimationWeaponSlotIn = "WeaponSlotIn";
    static constexpr std::string_view AnimationWeaponSlotOut = "WeaponSlotOut";
    static constexpr std::string_view AnimationWeaponSlotStayIn = "WeaponSlotStayIn";
    static constexpr std::string_view AnimationWeaponSlotStayOut = "WeaponSlotStayOut";
    static constexpr std::string_view AnimationFenceDown = "FenceDown";
    // The tape clips share the stem SA_Prop_PoliceTape_04_ and end in 00, 01 and 02 for full, hit
    // and broken. Only the constants name the state, so swapping two strings would show the wrong
    // one without a compile error.
    static constexpr std::string_view AnimationPoliceTapeFull = "SA_Prop_PoliceTape_04_00";
    static constexpr std::string_view AnimationPoliceTapeHit = "SA_Prop_PoliceTape_04_01";
    static constexpr std::string_view AnimationPoliceTapeBroken = "SA_Prop_PoliceTape_04_02";
    // Lower case with an underscore, unlike the other clip names. It has to match the clip's own
    // name, so bringing it in line with the rest means renaming the clip as well.
    static constexpr std::string_view AnimationTargetDown = "target_down";

    // Analytics event names (the rate prompt appends how often it was shown).
    static constexpr std::string_view StatisticsEventOnMainMenuShow = "OnMainMenuShow";
    // Analytics strings are the constants' names without StatisticsEvent, so this one is
    // OnSettingMenuShow. Data recorded under a name stays under it: a new spelling starts a second
    // series beside the old one.
    static constexpr std::string_view StatisticsEventOnSettingMenuShow = "OnSettingMenuShow";
    static constexpr std::string_view StatisticsEventOnSceneMenuShow = "OnSceneMenuShow";
    static constexpr std::string_view StatisticsEventOnSuperFireMenuShow = "OnSuperFireMenuShow";
    static constexpr std::string_view StatisticsEventOnCollectionMenuShow = "OnCollectionMenuShow";
    static constexpr std::string_view StatisticsEventOnFailed = "OnFailed";
    static constexpr std::string_view StatisticsEventOnSucceed = "OnSucceed";
    static constexpr std::string_view StatisticsEventContinueGame = "ContinueGame";
    // A Succeed name is an event of its own beside the plain one, a pattern that returns below for
    // spins, slots, earnings, trial weapons and diamonds. ContinueGame is a prefix of
    // ContinueGameSucceed, so a report that matches prefixes would count the successes under the
    // plain name too.
    static constexpr std::string_view StatisticsEventContinueGameSucceed = "ContinueGameSucceed";
    static constexpr std::string_view StatisticsEventQuitGameState = "QuitGameState";
    static constexpr std::string_view StatisticsEventQuitGameLevel = "QuitGameLevel";
    static constexpr std::string_view StatisticsEventQuitGamePrefab = "QuitGamePrefab";
    static constexpr std::string_view StatisticsEventBuyScene = "BuyScene";
    static constexpr std::string_view StatisticsEventBuySuperFire = "BuySuperFire";
    static constexpr std::string_view StatisticsEventVoiceState = "VoiceState";
    static constexpr std::string_view StatisticsEventShakeState = "ShakeState";
    static constexpr std::string_view StatisticsEventResetSuperFire = "ResetSuperFire";
    static constexpr std::string_view StatisticsEventResetSuperFireSucceed = "ResetSuperFireSucceed";
    static constexpr std::string_view StatisticsEventStartSpinVideo = "StartSpinVideo";
    static constexpr std::string_view StatisticsEventStartSpinVideoSucceed = "StartSpinVideoSucceed";
    static constexpr std::string_view StatisticsEventCollectionDiamondStartSpinVideo =
        "CollectionDiamondStartSpinVideo";
    static constexpr std::string_view StatisticsEventCollectionDiamondStartSpinVideoSucceed =
        "CollectionDiamondStartSpinVideoSucceed";
    static constexpr std::string_view StatisticsEventSpinPanelShow = "SpinPanelShow";
    static constexpr std::string_view StatisticsEventCollectionSpinPanelShow = "CollectionSpinPanelShow";
    static constexpr std::string_view StatisticsEventUnlockSlot = "UnlockSlot";
    static constexpr std::string_view StatisticsEventUnlockSlotVideo = "UnlockSlotVideo";
    static constexpr std::string_view StatisticsEventUnlockSlotVideoSucceed = "UnlockSlotVideoSucceed";
    static constexpr std::string_view StatisticsEventUnlockWeapon = "UnlockWeapon";
    static constexpr std::string_view StatisticsEventUpgradeWeaponLevel = "UpgradeWeaponLevel";
    // Only the stem of the logged name, because the count is appended to it. The stem ends without
    // a separator, so the joining code has to supply one if it is wanted.
    static constexpr std::string_view StatisticsEventShowRatePanel = "ShowRatePanel";
    static constexpr std::string_view StatisticsEventRateNo = "RateNo";
    static constexpr std::string_view StatisticsEventRateYesStepOne = "RateYesStepOne";
    static constexpr std::string_view StatisticsEventRateYesStepTwo = "RateYesStepTwo";
    static constexpr std::string_view StatisticsEventShowMultiplicityEarningPanel =
        "ShowMultiplicityEarningPanel";
    static constexpr std::string_view StatisticsEventGetMultiplicityEarningVideo =
        "GetMultiplicityEarningVideo";
    static constexpr std::string_view StatisticsEventGetMultiplicityEarningVideoSucceed =
        "GetMultiplicityEarningVideoSucceed";
    static constexpr std::string_view StatisticsEventShowTrialWeapon = "ShowTrialWeapon";
    static constexpr std::string_view StatisticsEventClickTrialWeaponVideo = "ClickTrialWeaponVideo";
    static constexpr std::string_view StatisticsEventClickTrialWeaponVideoSucceed =
        "ClickTrialWeaponVideoSucceed";
    static constexpr std::string_view StatisticsEventBuyAvatar = "BuyAvatar";
    static constexpr std::string_view StatisticsEventDoubleDiamond = "DoubleDiamond";
    static constexpr std::string_view StatisticsEventDoubleDiamondSucceed = "DoubleDiamondSucceed";

    // Logged by the advertising wrapper with the request's tag.
    static constexpr std::string_view StatisticsEventRewardedVideo = "RewardedVideo";
    // The wrapper's event names do not tell which offer the video belonged to; the tag does.
    // Telling offers apart therefore takes the tag together with the event name.
    static constexpr std::string_view StatisticsEventRewardedVideoClicked = "RewardedVideoClicked";
    static constexpr std::string_view StatisticsEventRewardedVideoSucceed = "RewardedVideoSucceed";
    static constexpr std::string_view StatisticsEventInterstitial = "Interstitial";
    static constexpr std::string_view StatisticsEventInterstitialSucceed = "InterstitialSucceed";
    static constexpr std::string_view StatisticsEventInterstitialClicked = "InterstitialClicked";

    // Advertisement tags.
    static constexpr std::string_view VideoParameterContinueGame = "VideoContinueGame";
    // Tags here begin with Video where the constant has VideoParameter, so this one is
    // VideoManySucceedLevel. Three tags below, for the slot, the multiplied earning and the trial
    // weapon, keep the full prefix.
    static constexpr std::string_view VideoParameterManySucceedLevel = "VideoManySucceedLevel";
    static constexpr std::string_view VideoParameterManyFailedLevel = "VideoManyFailedLevel";
    static constexpr std::string_view VideoParameterBuyScene = "VideoBuyScene";
    static constexpr std::string_view VideoParameterBuySuperFire = "VideoBuySuperFire";
    static constexpr std::string_view VideoParameterResetSuperFire = "VideoResetSuperFire";
    static constexpr std::string_view VideoParameterStartSpin = "VideoStartSpin";
    static constexpr std::string_view VideoParameterCollectionDiamondStartSpin =
        "VideoCollectionDiamondStartSpin";
    static constexpr std::string_view VideoParameterGetConllectionCannon = "VideoGetConllectionCannon";
    // The whole constant name is the tag here. Deriving it by the pattern of the tags above would
    // give VideoUnlockSlot, which is a different tag.
    static constexpr std::string_view VideoParameterUnlockSlot = "VideoParameterUnlockSlot";
    static constexpr std::string_view VideoParameterGetMultiplicityEarning =
        "VideoParameterGetMultiplicityEarning";
    static constexpr std::string_view VideoParameterTrialWeapon = "VideoParameterTrialWeapon";
    static constexpr std::string_view VideoParameterDoubleDiamond = "VideoDoubleDiamond";

    // Player-facing texts.
    static constexpr std::string_view String_LEVEL = "LV.";
    // Ends in a space so that a number can follow directly: with 12 it reads "reach level 12".
    // String_LEVEL has no such space and gives "LV.12".
    static constexpr std::string_view String_REACH_LEVEL = "reach level ";
    static constexpr std::string_view String_UNLOCK = "UNLOCK";
    static constexpr std::string_view String_UPGRADE = "UPGRADE";
    static constexpr std::string_view String_INFINITY = "INFINITY";
    // The trailing space matters here as well: appending 7 gives "ZOMBIE REMAINING 7", and a
    // trimmed literal would run the word and the number together.
    static constexpr std::string_view String_ZOMBIE_REMAINING = "ZOMBIE REMAINING ";
    static constexpr std::string_view String_VIDEO_PLAYED_FAILED =
        "YOU DIDN'T GET THE REWARD, BECAUSE VIDEO PLAYED FAILED";
    // Contains the whole shorter message and adds a sentence about the network. The two literals
    // are independent, so rewording the first leaves this one unchanged.
    static constexpr std::string_view String_VIDEO_PLAYED_FAILED_CHECK_NETWORK =
        "YOU DIDN'T GET THE REWARD, BECAUSE VIDEO PLAYED FAILED.PLEASE CHECK YOUR NETWORK CONNECTION";
    static constexpr std::string_view String_NO_VIDEO_CAN_BE_PLAYED = "SORRY, NO VIDEO CAN BE PLAYED";
    // The only player-facing text here put as a question, so it needs a place where the player can
    // answer; the others just inform.
    static constexpr std::string_view String_NOT_ENOUGH_DIAMONDS_WATCH_VIDEO =
        "YOU DONT'T HAVE ENOUGH DIAMONDS. DO YOU WANT TO WATCH A VIDEO INSTEAD?";
};
