#pragma once
// What an Animator layer is playing: a copy, valid while the controller lives.
#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    std::string_view name;  // empty when the layer plays nothing
    int nameHash = 0;
    float normalizedTime = 0;  // 1.5 = one and a half passes of the clip
    float length = 0;          // seconds of one pass at the state's speed
    float speed = 1;
    bool loop = false;

    bool IsName(std::string_view n) const {
        if (n == name) return !name.empty();
        // "Layer Name.State" names the same state.
        const size_t dot = n.rfind('.');
        return dot != std::string_view::npos && n.substr(dot + 1) == name && !name.empty();
    }
};

}  // namespace engine
