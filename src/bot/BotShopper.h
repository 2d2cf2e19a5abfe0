#pragma once
// The bot's visit to the weapon shop between levels, made only of taps and drags:
// it opens each weapon slot's list, taps every weapon in the row to read its
// detail (damage, magazine, reload, price, whether the button can be pressed),
// then buys what adds the most damage a second for its price, again and again
// while the coins last, puts the strongest weapon it owns in each slot and
// closes the list. Unlockable slots are unlocked on the way.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "bot/BotAction.h"
#include "bot/ShopOffer.h"

class BotShopper {
public:
    // After each level the shop is worth another visit.
    void NewTrip();
    // In the main menu with nothing in front of it: the next action of the visit,
    // or none when the visit is over.
    std::optional<BotAction> Next();
    bool shopping() const { return phase_ != Phase::Done; }

    // What this visit bought, in order.
    const std::vector<ShopPurchase>& purchases() const { return purchases_; }
    // The slot whose weapon hits hardest, as last seen in the shop; -1 before a visit.
    int BestSlot() const;
    // What a purchase adds to the strongest weapon owned (damage a second) for its
    // price; 0: not worth buying.
    static double ValuePerCoin(const ShopOffer& offer, double bestOverall);

private:
    enum class Phase {
        Done,
        OpenSlot,
        WaitList,
        Survey,
        Select,
        Reading,
        Assign,
        Close,
        WaitClosed,
        Choose,
        Buy,
        AfterBuy
    };

    std::optional<BotAction> OpenSlot();
    std::optional<BotAction> WaitList();
    std::optional<BotAction> Survey();
    std::optional<BotAction> Reading();
    std::optional<BotAction> Assign();
    std::optional<BotAction> Choose();
    std::optional<BotAction> Buy();
    std::optional<BotAction> AfterBuy();
    // Taps the row's item for a weapon, scrolling the row first when it is out of view.
    std::optional<BotAction> TapItem(const std::string& weaponId);
    bool ReadDetail(const std::string& weaponId);
    double BestOwned(int slot) const;
    std::string BestOwnedId(int slot) const;
    const ShopOffer* BestBuy() const;

    Phase phase_ = Phase::Done;
    int slot_ = 0;
    // The visit reads the shop once (survey) and then buys (buying).
    bool buying_ = false;
    std::map<int, std::map<std::string, ShopOffer>> offers_;
    std::map<int, std::string> assigned_;
    std::set<std::string> read_;
    std::string pending_;
    ShopOffer::Kind pendingKind_ = ShopOffer::Kind::Max;
    int coinsBefore_ = 0, diamondsBefore_ = 0;
    int waitFrames_ = 0;
    int drags_ = 0;
    int buys_ = 0;
    std::vector<ShopPurchase> purchases_;
};
