#pragma once
// Shared helpers of the game: the app's data folder, the user data files (JSON records kept
// as Base64 text), JSON text of a value and a membership test.
#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

#include "platform/core/BoundedJson.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/ConfigurableJoint.h"
#include "platform/services/AdError.h"
#include "platform/services/AdPlacement.h"

class GameHelper {
public:
    // Layers and masks of the game's named layers (SetupLayers).
    static inline int EnvironmentLayer = 0, GroundLayer = 0, ObstacleLayer = 0, UILayer = 0, EnemyLayer = 0,
                      ActorLayer = 0, CorpseLayer = 0, PropLayer = 0, GhostLayer = 0, BulletLayer = 0;
    static inline std::uint32_t EnvironmentLayerMasks = 0, GroundLayerMasks = 0, ObstacleLayerMasks = 0,
                                EnemyLayerMasks = 0, ActorLayerMasks = 0, CorpseLayerMasks = 0,
                                PropLayerMasks = 0, GhostLayerMasks = 0, BulletLayerMasks = 0;
    static inline std::uint32_t SceneLayerMasks = 0;        // Default | Ground | Obstacle
    static inline std::uint32_t FireObjectsLayerMasks = 0;  // Actor | Prop
    // Scratch map reused by the analytics wrapper to assemble event parameters.
    static inline std::unordered_map<std::string, std::string> parameters;

    // ---- Advertising and analytics (GameHelperAds.cpp). Callbacks run on the main thread.
    using RewardCallback = std::function<void(const engine::AdPlacement&)>;
    using EndCallback = std::function<void()>;
    using FailCallback = std::function<void(const engine::AdError&)>;

    // A rewarded video. `reward` runs at most once, only after the network reports the video
    // watched: the one place a caller pays. `end` runs when the video ends and again when it
    // closes (so possibly twice). `fail` runs when the video cannot be shown or stops playing.
    // With no network or no video ready, this shows the player why and none of them runs.
    // Raises the loading overlay; callers hide it again in each callback. A newer request
    // replaces this one: its notifications then reach only the newer caller. A video that
    // neither ends, closes nor fails within the setting "ads.rewardedTimeout" (real seconds)
    // is taken off the screen and `fail` runs, as for a video that failed to show.
    static constexpr std::string_view kRewardedTimeoutSetting = "ads.rewardedTimeout";
    static constexpr double kDefaultRewardedTimeout = 90;
    static void PlayRewardVideo(RewardCallback reward, EndCallback end, FailCallback fail,
                                std::string_view tag, const std::string& level,
                                const std::string& prefabName);
    // An interstitial, when they are switched on and one is ready; `listener` runs exactly once
    // afterwards: when the interstitial closes, fails to show or fails while it waits, or at
    // once when none is shown.
    static void PlayInterstitialAd(std::function<void()> listener, std::string_view tag,
                                   const std::string& level);
    static void ShowBanner();
    static void HideBanner();
    static bool CheckRewardVideoReady();
    static bool IsConnectingNetwork();
    // An analytics event with key, value, key, value ... (a repeated key keeps its last value).
    static void LogEvent(std::string_view eventName, const std::vector<std::string>& kvs = {});

    // Whether interstitials are switched on (the game configuration's switch); the data
    // layer installs it, and interstitials stay off until it does.
    static void SetInterstitialSwitch(std::function<bool()> isOn);
    static bool InterstitialsOn();

    // A callback that does nothing once `owner` is destroyed, for requests whose answer may
    // come after the requesting object is gone.
    template <class Owner, class F>
    static auto WhileAlive(Owner* owner, F callback) {
        return
            [ref = engine::Ref<Owner>(owner), callback = std::move(callback)](const auto&... args) mutable {
                if (ref) callback(args...);
            };
    }

    // Names the game's layers in the engine and fills the layer fields.
    static void SetupLayers();

    // Sets the layer of the object and, if asked, of every descendant (inactive ones too).
    static void SetLayer(engine::GameObject* go, int layer, bool includeChildren);
    // Depth-first pre-order search from `parent` itself, inactive nodes included.
    static engine::Transform* GetTransformByName(engine::Transform* parent, std::string_view name);
    // The same search limited to active nodes.
    static engine::Transform* FindInChildren(engine::Transform* node, std::string_view name);
    static engine::Transform* FindInChildren(engine::GameObject* go, std::string_view name);

    template <class T>
    static T* GetOrAddComponent(engine::GameObject* go) {
        if (T* c = go->GetComponent<T>()) return c;
        return go->AddComponent<T>();
    }

    // The folder for the app's own files, ending with "/".
    static std::string DataPath();

    // Writes `data` as JSON, encoded as Base64 of its UTF-8 text, to DataPath() + dataName,
    // creating the folder when missing. Throws std::runtime_error when the file cannot be written.
    template <typename T>
    static void WriteUserDataServiceRequest(std::string_view dataName, const T& data) {
        WriteUserDataText(dataName, nlohmann::json(data).dump());
    }

    // The record in DataPath() + dataName, or none when the file does not exist. A file that is
    // not Base64 is read as plain JSON. Malformed or too deeply nested JSON, or JSON of
    // another shape, throws (nlohmann::json::exception or std::runtime_error).
    template <typename T>
    static std::optional<T> ReadUserDataServiceRequest(std::string_view dataName) {
        std::optional<std::string> text = ReadUserDataText(dataName);
        if (!text) return std::nullopt;
        return engine::BoundedJson::Parse(*text).get<T>();
    }

    // Compact JSON text of the value.
    template <typename T>
    static std::string ToJson(const T& value) {
        return nlohmann::json(value).dump();
    }

    template <typename Container, typename Item>
    static bool Contains(const Container& container, const Item& item) {
        return std::find(std::begin(container), std::end(container), item) != std::end(container);
    }

    // The JSON text a user data file holds (Base64 decoded when it is Base64), or none when
    // the file is missing. Throws std::runtime_error when it exists but cannot be read.
    static std::optional<std::string> ReadUserDataText(std::string_view dataName);
    static void WriteUserDataText(std::string_view dataName, std::string_view json);

    // ---- Joint set-up for ragdoll rigs (GameHelperJoints.cpp); nothing calls these during play.
    // Probe direction per joint key ("Chest_Head": up, ...), filled once per run.
    static const std::map<std::string, engine::Vector3>& nodeRayNormals();
    // Slerp drive, axes right/up, anchors by UpdateAnchor, angular motion locked, projection on.
    static void ToDefault(engine::ConfigurableJoint* joint);
    // As ToDefault, but angular motion about x limited to -45..45 degrees.
    static void ToDynamic(engine::ConfigurableJoint* joint);
    // Places the anchors: at the connected body (or between two bone boxes), or above the joint.
    static void UpdateAnchor(engine::ConfigurableJoint* joint);
    static engine::Vector3 GenerateJointParentAnchor(engine::ConfigurableJoint* joint,
                                                     engine::BoxCollider* parentBox,
                                                     engine::BoxCollider* childBox);
    static engine::Vector3 GenerateJointAnchor(engine::ConfigurableJoint* joint,
                                               engine::Collider* parentCollider,
                                               engine::Collider* childCollider);
};
