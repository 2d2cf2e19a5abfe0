#pragma once
// The seam for the maker's own analytics and consent service. In this game every
// operation returns at once without effect, apart from the fixed answers: not in
// Europe and personalised ads agreed. The setting "consentRegion" = "EU" answers
// as a player in Europe would (in Europe, consent as last set, none at first), so
// both consent roads of the flow can be played.
#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

enum class QuestType { NEW = 0, MAIN = 1, SUB = 2 };

class OrvaneSDKHelper {
public:
    static constexpr const char* QUEST_TYPE_NEW = "new";
    static constexpr const char* QUEST_TYPE_MAIN = "main";
    static constexpr const char* QUEST_TYPE_SUB = "sub";
    static constexpr const char* ADV_TYPE_REWARD = "reward";
    static constexpr const char* ADV_TYPE_INTERSTITIAL = "interstitial";
    static constexpr const char* ADV_TYPE_BANNER = "banner";
    static constexpr const char* ADV_TYPE_NATIVE = "native";
    static constexpr std::array<const char*, 28> gdprlst{
        "be", "bg", "cs", "dk", "de", "ee", "ie", "gr", "es", "fr", "hr", "it", "cy", "lv",
        "lt", "lu", "hu", "mt", "nl", "at", "pl", "pt", "ro", "si", "sk", "fi", "se", "gb"};
    static inline bool inited = false;

    static void Init() {}
    static bool IsEurope();
    static bool gdprMember() { return false; }
    static bool IsPersonalizedAdAgree();
    static void SetPersonalizedAdAgree(bool consent);
    static void LogGdprPageShow() {}
    static void LogGdprAgree() {}
    static void LogMainPageShow() {}
    static void PlayVideo() {}
    static void StopPlayVideo() {}
    static void LogQuestBegin(int /*questIndex*/) {}
    static void LogQuestCompleted(int /*questIndex*/) {}
    static void LogQuestFailed(int /*questIndex*/) {}
    static void LogQuestBegin(int, QuestType, const std::string&, const std::string&, int, int) {}
    static void LogQuestCompleted(int, QuestType, const std::string&, const std::string&, int, int) {}
    static void LogQuestFailed(int, QuestType, const std::string&, const std::string&, int, int) {}
    // Would log only while `inited` is set, which nothing sets.
    static void LogBuy(const std::string& /*itemName*/) {}
    static void LogByBranch(const std::string& /*eventName*/) {}
    static void LogByBranch(const std::string&, const std::map<std::string, std::string>&) {}
    static std::string VerifyQuestType(QuestType questType);
    static void OnInterstitialRequest(const std::string&, bool) {}
    static void OnRewardRequest(const std::string&, bool) {}
    static void OnInterstitialShow(const std::string&) {}
    static void OnInterstitialClick(const std::string&) {}
    static void OnInterstitialClose(const std::string&) {}
    static void OnRewardOpen(const std::string&) {}
    static void OnRewardShow(const std::string&) {}
    static void OnRewardClick(const std::string&) {}
    static void OnRewardFinish(const std::string&) {}
    static void OnRewardClose(const std::string&) {}
    static void LogCustomEvent(const std::string&, const std::string&) {}

    // The flow's reports by name ("LogMainPageShow", "LogQuestBegin" with its index, "LogBuy"
    // with an item, "LogByBranch" with an event, "PlayVideo", ...); unknown names are ignored.
    static void Report(std::string_view call, const std::vector<std::string>& args);

private:
    static inline bool personalizedAdAgreed_ = false;  // the answer in Europe
};
