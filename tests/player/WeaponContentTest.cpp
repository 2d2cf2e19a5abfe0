// Every weapon of the table has a first-person model that loads without a logged
// fault, carries the weapon of its kind and the animator states that kind plays.
#include <spdlog/fmt/fmt.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include <mutex>

#include "data/SuperFireInfo.h"
#include "data/WeaponInfo.h"
#include "platform/audio/AudioClip.h"

#include <set>
#include "PlayerTestSupport.h"
#include "platform/animation/AnimatorController.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"
#include "player/AimScript.h"

using namespace engine;

namespace {

// Gathers the text of log messages at warning level or above. The base sink holds its mutex around
// sink_it_, so several threads may log at once, but reading lines takes no lock and should wait
// until the sink is detached.
class Warnings : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<std::string> lines;

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        // The payload is only a view into the logger's buffer, so the text is copied before the
        // call returns.
        if (msg.level >= spdlog::level::warn) lines.emplace_back(msg.payload.data(), msg.payload.size());
    }
    void flush_() override {}
};

// Builds the list of animator states an arm must have from its flags. A projectile weapon, for
// example, needs Draw, Idle, Hold, Fire and Reload. The groups add up, so a name may appear twice,
// which only repeats a lookup.
std::vector<std::string> StatesOf(const ArmControllerScript& arm) {
    std::vector<std::string> s = {"Draw", "Idle"};
    auto add = [&](std::initializer_list<const char*> names) {
        s.insert(s.end(), names.begin(), names.end());
    };
    if (arm.isMeleeWeapon) add({"Attack 1", "Attack 2", "Attack 3"});
    if (arm.grenade) add({"Hold", "Throw"});
    if (arm.projectileWeapon) add({"Hold", "Fire", "Reload"});
    if (arm.minigun) add({"Spin", "Fire", "Reload"});
    if (!arm.isMeleeWeapon && !arm.grenade && !arm.projectileWeapon) add({"Fire", "Reload"});
    // Weapons that load round by round need one more state to end the reload. The null check
    // allows an arm that has no record yet.
    if (arm.weaponInfo && arm.weaponInfo->ReloadOneByOne) add({"Reload Close"});
    return s;
}

}  // namespace

class WeaponContentTest : public PlayerFixture {};

TEST_F(WeaponContentTest, EveryWeaponOfTheTableHasAModelOfItsKind) {
    int models = 0;
    for (const std::string& id : GameDataManager::WeaponIds) {
        const WeaponInfo& w = *GameDataManager::WeaponInfos.at(id);
        if (w.PrefabName.empty()) continue;  // blast records
        SCOPED_TRACE(id + " " + w.PrefabName);
        // The sink is attached just before the player is created, so it sees the faults of loading
        // the model as well as those of the first four frames: one inside Player and three here.
        auto sink = std::make_shared<Warnings>();
        spdlog::default_logger()->sinks().push_back(sink);
        PlayerController* p = Player(id);
        Frames(3);
        auto& sinks = spdlog::default_logger()->sinks();
        // Detached before the checks, because a failing ASSERT leaves the test at once and would
        // otherwise keep the sink on the default logger for later tests.
        sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
        // gtest evaluates the streamed part only on failure, so front() is never called on an
        // empty list.
        EXPECT_TRUE(sink->lines.empty()) << sink->lines.front();
        ASSERT_EQ(p->weaponInfo->ID, id);
        ArmControllerScript* arm = Arm();
        ASSERT_NE(arm, nullptr);
        EXPECT_NE(p->aimScript.get(), nullptr);
        EXPECT_TRUE(arm->bulletSpawnPoint);
        EXPECT_GT(arm->fireRate, 0.f);
        ASSERT_NE(arm->animator(), nullptr);
        const auto& controller = arm->animator()->runtimeAnimatorController();
        ASSERT_NE(controller, nullptr);
        for (const std::string& state : StatesOf(*arm)) {
            bool found = false;
            // Only the first layer is searched; a state found just on a higher layer counts as
            // missing.
            for (const auto& s : controller->layers()[0].states) found = found || s.name == state;
            EXPECT_TRUE(found) << "no state " << state;
        }
        // The kind the table's weapon type names.
        EXPECT_EQ(arm->useShotgunSpread, w.PrefabName.starts_with("Shotgun_"));
        // Comparing for equality checks both directions: a Melee_ prefab must set the flag, and a
        // prefab of another name must leave it clear.
        EXPECT_EQ(arm->isMeleeWeapon, w.PrefabName.starts_with("Melee_"));
        EXPECT_TRUE(arm->projectile.empty() || Resources::LoadPrefab(arm->projectile) != nullptr);
        // The reload clip lasts the record's reload duration at speed 1.
        if (!arm->isMeleeWeapon && !arm->grenade && w.ReloadDuration > 0) {
            // This loop alone would pass if there were no Reload state. The StatesOf check above
            // covers that, since it demands one for each weapon that gets this far.
            for (const auto& s : controller->layers()[0].states) {
                if (s.name == "Reload") {
                    EXPECT_NEAR(s.clipLength(), w.ReloadDuration, 1e-3);
                }
            }
        }
        ++models;
        // The old player has to be gone before the next round creates another object with the same
        // name and tag.
        Object::DestroyImmediate(p->gameObject());
        Frames(1);
    }
    // Without a lower bound the test would also pass on an empty table or one where no record
    // names a prefab.
    EXPECT_GE(models, 26);
}

TEST_F(WeaponContentTest, TheFiveSuperFiresLookAndSoundUnlikeEachOther) {
    std::set<std::string> looks, sounds;
    for (const SuperFireInfo& sf : GameDataManager::SuperFireInfoDatas) {
        // Joins the effect names and the type into one key, so that the set counts different
        // looks. The bars keep names apart: without them "A" with "BC" would equal "AB" with "C".
        looks.insert(sf.EffectMuzzle + "|" + sf.EffectBullet + "|" + sf.EffectHit + "|" +
                     std::to_string(static_cast<int>(sf.SuperFireType)));
        if (!sf.SoundFire.empty()) {
            EXPECT_NE(Resources::Load<AudioClip>(sf.SoundFire), nullptr) << sf.SoundFire;
            sounds.insert(sf.SoundFire);
        }
        for (const std::string* fx : {&sf.EffectMuzzle, &sf.EffectBullet, &sf.EffectHit})
            EXPECT_TRUE(fx->empty() || Resources::LoadPrefab(*fx) != nullptr) << *fx;
    }
    // A set drops duplicates, so if two of the five records shared a look only 4 keys would be
    // left.
    EXPECT_EQ(looks.size(), 5u);
    EXPECT_EQ(sounds.size(), 4u);  // the continuous fire has none of its own
}

// The super fire weapon is held (and shown in the super fire menu) in the look of the super fire in
// force: a model of its own for every super fire, the reward wheel's super fire winning over the
// chosen one.
TEST_F(WeaponContentTest, TheSuperFireWeaponTakesTheLookOfTheSuperFireInForce) {
    // Puts weapon 1081 in hand and describes its gun as one line per mesh part: mesh, colour and
    // position along z, rounded to three decimals so that looks compare as text. A part without a
    // colour counts as white. If the gun is missing, the expectation fails and the look is empty,
    // but the player is still destroyed for the next call.
    auto heldGun = [&] {
        PlayerController* p = Player("1081");
        Frames(2);
        engine::Transform* gun = p->CurrentAvatar->transform()->Find("Rig/Gun");
        EXPECT_NE(gun, nullptr);
        auto* mesh = gun ? gun->gameObject()->GetComponent<MeshRenderer>() : nullptr;
        std::vector<std::string> look;
        for (const MeshPart& part : mesh ? mesh->parts : std::vector<MeshPart>{}) {
            const Color c = part.color.value_or(Color::White());
            look.push_back(fmt::format("{} {:.3f} {:.3f} {:.3f} {:.3f}", static_cast<int>(part.mesh), c.r,
                                       c.g, c.b, part.position.z));
        }
        Object::DestroyImmediate(p->gameObject());
        Frames(1);
        return look;
    };
    std::set<std::vector<std::string>> looks;
    for (const std::string& id : GameDataManager::SuperFireIds) {
        SCOPED_TRACE(id);
        EXPECT_NE(Resources::LoadPrefab("Weapons/SuperFire_Cannon/" + id), nullptr);
        PlayerState::Current().CurrentSuperFireId = id;
        looks.insert(heldGun());
    }
    // The sizes match only if no two super fires give the same list of parts.
    EXPECT_EQ(looks.size(), GameDataManager::SuperFireIds.size());
    PlayerState::Current().CurrentSuperFireId = "SF_01";
    // SF_01 is the chosen one here, so a gun that looks like SF_03 can only come from the flow's
    // extra id. That id is then cleared and SF_03 chosen directly, which must give the same look.
    flow_->AdditionalSuperFireId = "SF_03";
    const auto wheel = heldGun();
    flow_->AdditionalSuperFireId.clear();
    PlayerState::Current().CurrentSuperFireId = "SF_03";
    EXPECT_EQ(wheel, heldGun());
}
