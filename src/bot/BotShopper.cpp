/*
 * Runs a shop visit as a state machine that hands out one action per call of Next, and reads
 * prices, stats and balances from the screen through BotEyes. The first pass opens each available
 * slot, reads its weapons into offers_, puts the best owned one in place and closes the list. Then
 * buying_ is set and each round picks one offer, reopens its slot, reads the weapon again, buys,
 * assigns and closes, until no offer is worth its price. NewTrip must be called to start a visit;
 * slot_, pending_ and waitFrames_ are shared by the phases, so each phase has to leave them ready
 * for the next.
 */
#include "bot/BotShopper.h"

#include <spdlog/spdlog.h>

#include <algorithm>

#include "bot/BotEyes.h"
#include "bot/WeaponValue.h"
#include "data/GameDataManager.h"

namespace {
// The paths below are built from this one, so it has to stay defined first.
const std::string kList = "GameMenu/GroupWeaponList";
const std::string kRow = kList + "/Panel/WeaponSR/Viewport/Content";
const std::string kViewport = kList + "/Panel/WeaponSR/Viewport";
// Ends in a slash, unlike the other paths, so that a child's name can be added directly.
const std::string kDetail = kList + "/Panel/Detail/";
const std::string kBack = kList + "/Panel/BtnBack";
// An item's object name is this prefix followed by the weapon id; Survey cuts the id out of it and
// TapItem puts it back.
const std::string kItem = "GroupWeaponItem_";
constexpr int kSlots = 3;
// A visit buys at most this much; the row is scrolled at most this often per opening.
constexpr int kMaxBuys = 24;
// Counted from each opening of a list. Survey stops at this number, while TapItem may go on to
// twice as many, which leaves at least four drags to get back to the chosen weapon after a survey.
constexpr int kMaxDrags = 4;
// Frames to wait for a list to open or close, or for the detail to show a tapped weapon.
constexpr int kPatience = 120;
constexpr int kReadPatience = 30;
// The currency counters roll to a new total; read them once they have settled.
constexpr int kCounterSettleFrames = 45;
// A diamond is scarcer than a coin; what one is worth when a price mixes them.
constexpr double kCoinsPerDiamond = 25.0;

// Button names count slots from 0, while the log message counts them from 1.
std::string SlotButton(int slot) {
    return "GameMenu/SlotRow/BtnWeaponSlot" + std::to_string(slot);
}
// The balance is what the counter shows, so it reads 0 while the counter is hidden and lags behind
// while the counter is rolling.
int Coins() {
    return static_cast<int>(BotEyes::Number("GameMenu/CurrencyBar/CoinGroup/TextCoin"));
}
int Diamonds() {
    return static_cast<int>(BotEyes::Number("GameMenu/CurrencyBar/DiamondGroup/TextDiamond"));
}
// The slot is part of the key because the same weapon id may turn up in another slot's list, where
// it has to be read again.
std::string ReadKey(int slot, const std::string& id) {
    return std::to_string(slot) + ":" + id;
}
// The column is "Now" or "Next". The values follow the order of WeaponStats: attack, ammo, reload.
// A label that is missing reads as 0.
WeaponStats Shown(const char* column) {
    const std::string c = column;
    return {BotEyes::Number(kDetail + "Attack/" + c),
            static_cast<int>(BotEyes::Number(kDetail + "Ammo/" + c)),
            BotEyes::Number(kDetail + "Reload/" + c)};
}
// A price label shows one number, and only its colour tells the currency. The other amount keeps
// the offer's default.
void ReadPrice(const std::string& label, ShopOffer& o) {
    const int amount = static_cast<int>(BotEyes::Number(label));
    if (BotEyes::LabelColoured(label, "#3AD6E6"))
        o.diamonds = amount;
    else
        o.coins = amount;
}
}  // namespace

// Clears the purchases and offers of the last visit, so read purchases() before calling this.
// BestSlot gives -1 again until an owned gun has been read.
void BotShopper::NewTrip() {
    phase_ = Phase::OpenSlot;
    slot_ = 0;
    buying_ = false;
    offers_.clear();
    assigned_.clear();
    read_.clear();
    purchases_.clear();
    buys_ = 0;
}

// An empty result means that the visit is over. A change of phase without a tap returns Wait, so
// the new phase runs on the next call, when the screen may have changed.
std::optional<BotAction> BotShopper::Next() {
    switch (phase_) {
        case Phase::Done:
            return std::nullopt;
        case Phase::OpenSlot:
            return OpenSlot();
        case Phase::WaitList:
            return WaitList();
        case Phase::Survey:
            return Survey();
        case Phase::Select: {
            // TapItem may return drags for several calls, and the phase stays here until it
            // returns a tap. The wait counter starts again at the tap so that Reading gets its
            // full patience.
            auto a = TapItem(pending_);
            if (!a) {
                phase_ = Phase::Assign;
                return BotAction::Wait();
            }
            if (a->kind == BotAction::Kind::Tap) {
                waitFrames_ = 0;
                phase_ = Phase::Reading;
            }
            return a;
        }
        case Phase::Reading:
            return Reading();
        case Phase::Assign:
            return Assign();
        case Phase::Close:
            waitFrames_ = 0;
            phase_ = Phase::WaitClosed;
            return BotAction::TapOn(kBack, true);
        case Phase::WaitClosed:
            // Counts only while the list is still shown. When patience runs out the visit goes on
            // anyway, so a list that will not close cannot hold it up for good.
            if (BotEyes::Shown(kList) && ++waitFrames_ < kPatience) return BotAction::Wait();
            // The survey moves on to the next slot here; while buying, slot_ is set by Choose
            // instead.
            if (!buying_) ++slot_;
            phase_ = buying_ ? Phase::Choose : Phase::OpenSlot;
            return BotAction::Wait();
        case Phase::Choose:
            return Choose();
        case Phase::Buy:
            return Buy();
        case Phase::AfterBuy:
            return AfterBuy();
    }
    return std::nullopt;
}

std::optional<BotAction> BotShopper::OpenSlot() {
    // Goes on from slot_, so slots already visited are not opened again. Running past the last
    // slot ends the survey.
    for (; slot_ < kSlots; ++slot_) {
        const std::string button = SlotButton(slot_);
        // A lock means the slot cannot be had yet; the unlock mark means a tap buys it.
        if (!BotEyes::Control(button) || BotEyes::Shown(button + "/ImgLock")) continue;
        if (BotEyes::Shown(button + "/ImgUnlock")) spdlog::info("bot: unlocks weapon slot {}", slot_ + 1);
        waitFrames_ = 0;
        phase_ = Phase::WaitList;
        return BotAction::TapOn(button);
    }
    buying_ = true;
    phase_ = Phase::Choose;
    return BotAction::Wait();
}

std::optional<BotAction> BotShopper::WaitList() {
    // The list must have shown items too, since an empty row would look to Survey as if everything
    // had been read.
    if (BotEyes::Shown(kList) && !BotEyes::ShownChildren(kRow).empty()) {
        drags_ = 0;
        phase_ = buying_ ? Phase::Select : Phase::Survey;
        return BotAction::Wait();
    }
    if (++waitFrames_ > kPatience) {
        // The slot did not open its list (a video offer, a message): leave it.
        if (!buying_) ++slot_;
        // After a failed opening in the buying pass the offer is barred; otherwise Choose would
        // pick the same one again.
        phase_ = buying_ ? Phase::Choose : Phase::OpenSlot;
        if (buying_) offers_[slot_][pending_].allowed = false;
    }
    return BotAction::Wait();
}

// Each call does one thing: it taps the first unread weapon in view, drags the row, or finishes.
// Reading leads back here after each weapon, and the read_ set is what makes the loop move on.
std::optional<BotAction> BotShopper::Survey() {
    const auto view = BotEyes::Area(kViewport);
    if (!view) return BotAction::Wait();
    bool unreadToTheRight = false;
    for (const std::string& name : BotEyes::ShownChildren(kRow)) {
        if (name.rfind(kItem, 0) != 0) continue;
        const std::string id = name.substr(kItem.size());
        if (read_.count(ReadKey(slot_, id))) continue;
        const auto at = BotEyes::Place(kRow + "/" + name);
        if (!at) continue;
        // The centre must lie inside the viewport as well as being pressable. Items beyond the
        // right edge are only noted, as a reason to scroll.
        if (view->Contains(*at) && BotEyes::Control(kRow + "/" + name)) {
            pending_ = id;
            waitFrames_ = 0;
            phase_ = Phase::Reading;
            return BotAction::TapOn(kRow + "/" + name);
        }
        if (at->x > view->x + view->width) unreadToTheRight = true;
    }
    if (unreadToTheRight && drags_ < kMaxDrags) {
        ++drags_;
        const float y = view->center().y;
        // Starts and ends 30 pixels inside the viewport: with x = 100 and a width of 800 the
        // finger goes from 870 to 130, moving the row by up to 740 pixels.
        return BotAction::DragFrom({view->x + view->width - 30.f, y}, {view->x + 30.f, y});
    }
    phase_ = Phase::Assign;
    return BotAction::Wait();
}

// Waits for the detail to show the tapped weapon. One that never appears is still marked as read,
// otherwise Survey would tap it again and again.
std::optional<BotAction> BotShopper::Reading() {
    if (!ReadDetail(pending_)) {
        if (++waitFrames_ <= kReadPatience) return BotAction::Wait();
        spdlog::debug("bot: the shop did not show weapon {}", pending_);
        read_.insert(ReadKey(slot_, pending_));
        phase_ = buying_ ? Phase::Assign : Phase::Survey;
        return BotAction::Wait();
    }
    read_.insert(ReadKey(slot_, pending_));
    // Picking an owned weapon in the row puts it in the slot.
    if (offers_[slot_][pending_].owned) assigned_[slot_] = pending_;
    phase_ = buying_ ? Phase::Buy : Phase::Survey;
    return BotAction::Wait();
}

bool BotShopper::ReadDetail(const std::string& id) {
    const auto record = GameDataManager::WeaponInfos.find(id);
    if (record == GameDataManager::WeaponInfos.end()) return false;
    // The panel may still show the weapon tapped before, so nothing is read until its name matches
    // the one in the game data. An id missing from the data also fails.
    if (BotEyes::PlainLabel(kDetail + "TextName") != record->second->Name) return false;
    ShopOffer o;
    o.weaponId = id;
    o.slot = slot_;
    const WeaponTraits traits = WeaponValue::TraitsOf(id);
    // Blades look strong on paper, but in play their swings hardly ever land on the
    // dead walking up to the gate; the bot, like a player who tried one, keeps to guns.
    if (!traits.melee) {
        o.valueNow = WeaponValue::DamagePerSecond(Shown("Now"), traits);
        o.valueNext = WeaponValue::DamagePerSecond(Shown("Next"), traits);
    }
    if (BotEyes::Shown(kDetail + "ImgTrial")) {
        // The free trial's view: not the player's weapon, nothing to buy.
        o.kind = ShopOffer::Kind::Max;
    } else if (BotEyes::Shown(kDetail + "BtnUnlock")) {
        o.kind = ShopOffer::Kind::Unlock;
        ReadPrice(kDetail + "GroupUnlock/Price/TextMoney", o);
        o.allowed = BotEyes::Control(kDetail + "BtnUnlock").has_value();
    } else if (BotEyes::Shown(kDetail + "BtnUpgrade")) {
        o.kind = ShopOffer::Kind::Upgrade;
        o.owned = true;
        ReadPrice(kDetail + "GroupUpgrade/Price/TextMoney", o);
        o.allowed = BotEyes::Control(kDetail + "BtnUpgrade").has_value();
    } else {
        o.kind = ShopOffer::Kind::Max;
        o.owned = BotEyes::Shown(kDetail + "GroupMax");
    }
    // Replaces the whole offer, including an earlier allowed = false. Anything that bars an offer
    // must therefore do so after this call.
    offers_[slot_][id] = o;
    return true;
}

// Surveying puts each owned weapon it taps into the slot, so the last one tapped may not be the
// best; this puts the best one back. It is called again after every drag, and once the tap is
// recorded the next call finds the slot right and closes the list. If the item cannot be reached,
// the list is closed as it is.
std::optional<BotAction> BotShopper::Assign() {
    const std::string best = BestOwnedId(slot_);
    const auto current = assigned_.find(slot_);
    if (!best.empty() && (current == assigned_.end() || current->second != best)) {
        auto a = TapItem(best);
        if (a && a->kind == BotAction::Kind::Tap) assigned_[slot_] = best;
        if (a) return a;
    }
    phase_ = Phase::Close;
    return BotAction::Wait();
}

// Copies what it needs from the offer at once, because the weapon is read again before the
// purchase.
std::optional<BotAction> BotShopper::Choose() {
    const ShopOffer* best = buys_ < kMaxBuys ? BestBuy() : nullptr;
    if (!best) {
        phase_ = Phase::Done;
        return std::nullopt;
    }
    slot_ = best->slot;
    pending_ = best->weaponId;
    pendingKind_ = best->kind;
    waitFrames_ = 0;
    phase_ = Phase::WaitList;
    return BotAction::TapOn(SlotButton(slot_));
}

// Reading has just refreshed the offer, so a changed kind or a button that cannot be pressed shows
// up here. The offer is then barred instead of buying something other than what was chosen.
std::optional<BotAction> BotShopper::Buy() {
    const std::string button =
        kDetail + (pendingKind_ == ShopOffer::Kind::Unlock ? "BtnUnlock" : "BtnUpgrade");
    const ShopOffer& o = offers_[slot_][pending_];
    if (o.kind != pendingKind_ || !o.allowed || !BotEyes::Control(button)) {
        offers_[slot_][pending_].allowed = false;
        phase_ = Phase::Assign;
        return BotAction::Wait();
    }
    // Taken before the tap, because AfterBuy works out the price paid from the drop in these
    // counters.
    coinsBefore_ = Coins();
    diamondsBefore_ = Diamonds();
    // Counts attempts, whether or not anything turns out to have been paid, so the limit also ends
    // a run of failed taps.
    ++buys_;
    waitFrames_ = 0;
    phase_ = Phase::AfterBuy;
    return BotAction::TapOn(button);
}

std::optional<BotAction> BotShopper::AfterBuy() {
    if (++waitFrames_ < kCounterSettleFrames) return BotAction::Wait();
    ShopPurchase p;
    p.weaponId = pending_;
    p.slot = slot_;
    // The cost is what left the balance, not the price on the label: a counter going from 1,200 to
    // 950 means 250 coins.
    p.coins = coinsBefore_ - Coins();
    p.diamonds = diamondsBefore_ - Diamonds();
    const bool unlock = pendingKind_ == ShopOffer::Kind::Unlock;
    // ReadDetail comes first so that it runs in either case and stores the weapon's new level,
    // price and values for the next Choose.
    if (!ReadDetail(pending_) || (p.coins <= 0 && p.diamonds <= 0)) {
        // Nothing was paid: do not try this one again on this visit.
        offers_[slot_][pending_].allowed = false;
    } else {
        p.what = unlock ? "unlock" : "upgrade to " + BotEyes::PlainLabel(kDetail + "TextLV");
        // A newly unlocked weapon is taken to be in the slot already, so Assign does not tap it
        // again when it is the best one.
        if (unlock) assigned_[slot_] = pending_;
        spdlog::info("bot: bought {}", p.Describe());
        purchases_.push_back(p);
    }
    phase_ = Phase::Assign;
    return BotAction::Wait();
}

// Returns a tap when the item can be pressed, a drag when the row has to move first, and nothing
// when the item is not shown or the drags are used up. Callers repeat the call until they get a
// tap or nothing.
std::optional<BotAction> BotShopper::TapItem(const std::string& id) {
    const std::string name = kRow + "/" + kItem + id;
    // Where the item lies tells which way to scroll; only a drawn one is tapped.
    const auto at = BotEyes::Place(name);
    const auto view = BotEyes::Area(kViewport);
    if (!at || !view) return std::nullopt;
    if (view->Contains(*at) && BotEyes::Control(name)) return BotAction::TapOn(name);
    if (drags_ >= 2 * kMaxDrags) return std::nullopt;
    ++drags_;
    const float y = view->center().y, left = view->x + 30.f, right = view->x + view->width - 30.f;
    // Dragging the row to the left brings what lies to the right into view.
    return at->x > view->x + view->width ? BotAction::DragFrom({right, y}, {left, y})
                                         : BotAction::DragFrom({left, y}, {right, y});
}

double BotShopper::BestOwned(int slot) const {
    double best = 0;
    if (const auto it = offers_.find(slot); it != offers_.end())
        for (const auto& [id, o] : it->second)
            if (o.owned) best = std::max(best, o.valueNow);
    return best;
}

std::string BotShopper::BestOwnedId(int slot) const {
    std::string out;
    // Starts below zero so that an owned weapon worth 0, such as a blade, can still fill a slot
    // that has nothing better. On a tie the first id in map order stays.
    double best = -1;
    if (const auto it = offers_.find(slot); it != offers_.end())
        for (const auto& [id, o] : it->second)
            if (o.owned && o.valueNow > best) {
                best = o.valueNow;
                out = id;
            }
    return out;
}

int BotShopper::BestSlot() const {
    int slot = -1;
    // Starts at zero, unlike BestOwnedId, so a slot whose owned weapons are all worth 0 is never
    // named the best.
    double best = 0;
    for (int s = 0; s < kSlots; ++s)
        if (const double v = BestOwned(s); v > best) {
            best = v;
            slot = s;
        }
    return slot;
}

double BotShopper::ValuePerCoin(const ShopOffer& o, double bestOverall) {
    if (o.kind == ShopOffer::Kind::Max) return 0;
    // The bot fights with its strongest weapon: only a purchase that makes it
    // stronger is worth coins; the rest is saved up.
    const double after = o.kind == ShopOffer::Kind::Unlock ? o.valueNow : o.valueNext;
    // With a best of 120, an upgrade from 100 to 130 gains 10, not 30. At 200 coins and 2 diamonds
    // the price is 200 + 25 * 2 = 250, which gives 0.04.
    const double gain = std::max(0.0, after - bestOverall);
    const double price = o.coins + kCoinsPerDiamond * o.diamonds;
    // The floor of 1 keeps a free offer from dividing by zero.
    return gain / std::max(1.0, price);
}

const ShopOffer* BotShopper::BestBuy() const {
    double overall = 0;
    // Compares against the best weapon over all slots, so improving a weaker one counts only if it
    // would overtake the strongest.
    for (int s = 0; s < kSlots; ++s) overall = std::max(overall, BestOwned(s));
    const int coins = Coins(), diamonds = Diamonds();
    const ShopOffer* best = nullptr;
    double bestValue = 0;
    for (const auto& slot : offers_)
        for (const auto& [id, o] : slot.second) {
            if (!o.allowed || o.coins > coins || o.diamonds > diamonds) continue;
            const double v = ValuePerCoin(o, overall);
            // Strictly greater than a start of 0, so an offer that adds nothing is never picked
            // and the visit can end with money left. The pointer returned refers into offers_ and
            // is valid only while that entry stays there.
            if (v > bestValue) {
                bestValue = v;
                best = &o;
            }
        }
    return best;
}
