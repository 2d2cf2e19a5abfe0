/*
 * Answers the consent questions from a setting and the last consent given, and passes reports
 * arriving by name on to the matching method. The setting is read again on each question, so a
 * change takes effect at once.
 */
#include "monetization/OrvaneSDKHelper.h"

#include <charconv>

#include "platform/core/Settings.h"

namespace {

bool InEuropeByConfiguration() {
    return engine::Settings::GetString("consentRegion") == "EU";
}

int IntArg(const std::vector<std::string>& args) {
    int value = 0;
    // from_chars does not throw: text without a leading number leaves 0, and "12abc" gives 12.
    if (!args.empty()) std::from_chars(args[0].data(), args[0].data() + args[0].size(), value);
    return value;
}

std::string TextArg(const std::vector<std::string>& args) {
    return args.empty() ? std::string() : args[0];
}

}  // namespace

bool OrvaneSDKHelper::IsEurope() {
    return InEuropeByConfiguration();
}

bool OrvaneSDKHelper::IsPersonalizedAdAgree() {
    // Outside Europe the stored consent is ignored, though it is kept and counts once the region
    // says "EU".
    return InEuropeByConfiguration() ? personalizedAdAgreed_ : true;
}

void OrvaneSDKHelper::SetPersonalizedAdAgree(bool consent) {
    personalizedAdAgreed_ = consent;
}

std::string OrvaneSDKHelper::VerifyQuestType(QuestType questType) {
    switch (questType) {
        case QuestType::NEW:
            return QUEST_TYPE_NEW;
        case QuestType::MAIN:
            return QUEST_TYPE_MAIN;
        case QuestType::SUB:
            return QUEST_TYPE_SUB;
    }
    // Reached only by a value cast from outside the enum.
    return "";
}

void OrvaneSDKHelper::Report(std::string_view call, const std::vector<std::string>& args) {
    if (call == "LogMainPageShow") return LogMainPageShow();
    if (call == "LogGdprPageShow") return LogGdprPageShow();
    if (call == "LogGdprAgree") return LogGdprAgree();
    if (call == "PlayVideo") return PlayVideo();
    if (call == "StopPlayVideo") return StopPlayVideo();
    // A single argument selects the overload that takes just the index.
    if (call == "LogQuestBegin") return LogQuestBegin(IntArg(args));
    if (call == "LogQuestCompleted") return LogQuestCompleted(IntArg(args));
    if (call == "LogQuestFailed") return LogQuestFailed(IntArg(args));
    if (call == "LogBuy") return LogBuy(TextArg(args));
    if (call == "LogByBranch") return LogByBranch(TextArg(args));
    if (call == "Init") return Init();
}
