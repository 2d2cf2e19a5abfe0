/*
 * Turns a JSON shape recipe into a sprite with a texture. LoadAsset reads and parses a recipe file
 * and passes the JSON to FromRecipe, which checks it and gives the texture a painter to run later.
 * A recipe that fails in either step is logged under its source name and yields null.
 */
#include "platform/ui/Sprite.h"

#include <spdlog/spdlog.h>
#include <fstream>
#include <sstream>

#include "platform/core/JsonTypes.h"
#include "platform/ui/SpriteRasterizer.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Vector4 border)
    : texture_(std::move(texture)), border_(border) {}

Vector2 Sprite::size() const {
    return texture_ ? Vector2(texture_->width(), texture_->height()) : Vector2(0, 0);
}

std::shared_ptr<Sprite> Sprite::FromRecipe(const nlohmann::json& recipe, const std::string& source) {
    try {
        // A missing field or one of the wrong type throws here, and the catch below turns that
        // into a log line and null.
        const int w = recipe.at("width").get<int>(), h = recipe.at("height").get<int>();
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096)
            throw std::runtime_error("width and height must be 1..4096");
        auto shapes = recipe.value("shapes", nlohmann::json::array());
        // A broken recipe fails here: painting into an empty image reads every shape and
        // touches no pixel. The real painting waits until something shows the sprite.
        Texture2D probe;
        SpriteRasterizer::Paint(shapes, probe);
        auto tex = std::make_shared<Texture2D>();
        tex->name = source;
        // The painter owns its copies of the shapes and the source name because it runs after this
        // call has returned. It catches its own errors, as the outer try no longer covers it by
        // then.
        tex->SetPainter(w, h, [shapes = std::move(shapes), source](Texture2D& target) {
            try {
                SpriteRasterizer::Paint(shapes, target);
            } catch (const std::exception& e) {
                spdlog::error("sprite recipe {}: {}", source, e.what());
            }
        });
        const Vector4 border = recipe.contains("border") ? recipe.at("border").get<Vector4>() : Vector4(0);
        auto sprite = std::make_shared<Sprite>(std::move(tex), border);
        sprite->path_ = source;
        return sprite;
    } catch (const std::exception& e) {
        spdlog::error("sprite recipe {}: {}", source, e.what());
        return nullptr;
    }
}

std::shared_ptr<Sprite> Sprite::LoadAsset(const std::string& file, std::string_view path) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad JSON comes back as a discarded value. A file that can't be
    // opened gives empty text, which ends up the same way.
    const auto json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded()) {
        spdlog::error("sprite recipe {}: not valid JSON ({})", path, file);
        return nullptr;
    }
    return FromRecipe(json, std::string(path));
}

}  // namespace engine
