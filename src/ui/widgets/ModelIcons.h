#pragma once
// Icons of weapons and battle scenes, drawn from their 3D models: each model is
// drawn once, alone, from a fixed angle, and its picture kept for the process.
// Where nothing is drawn (headless) the icon is the sprite at a fallback path.
#include <memory>
#include <string>

#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

class ModelIcons {
public:
    enum class View { Side, Overview };
    static constexpr int kSize = 256;

    // Puts the model's icon (or, failing that, the fallback sprite) into `image`.
    static void Apply(engine::Image& image, const std::string& modelPath, const std::string& fallbackSprite,
                      View view = View::Side);
    // The cached icon of a model; none when models are not drawn or the model is missing.
    static std::shared_ptr<const engine::Sprite> Get(const std::string& modelPath, View view);
    static void Clear();

private:
    static std::shared_ptr<const engine::Sprite> Render(const std::string& modelPath, View view);
};
