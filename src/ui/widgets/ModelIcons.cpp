#include "ui/widgets/ModelIcons.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include <spdlog/spdlog.h>
#include <glm/gtc/matrix_transform.hpp>

#include "data/GameDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/ClipSpace.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/resources/Prefab.h"
#include "platform/resources/Resources.h"

namespace {

using Cache = std::map<std::string, std::shared_ptr<const engine::Sprite>>;
Cache& Icons() {
    static Cache cache;
    return cache;
}

struct Box {
    engine::Vector3 min{std::numeric_limits<float>::max()};
    engine::Vector3 max{std::numeric_limits<float>::lowest()};
    bool empty() const { return min.x > max.x; }
    void Add(const engine::Vector3& p) {
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
};

glm::mat4 PartMatrix(const engine::MeshPart& p) {
    glm::mat4 m = glm::translate(glm::mat4(1.f), p.position);
    m *= glm::mat4_cast(engine::Quat::Euler(p.rotation));
    return glm::scale(m, p.scale);
}

// The model's extent as the camera sees it, in camera space.
Box ViewBounds(engine::GameObject& model, const glm::mat4& view) {
    Box box;
    std::vector<engine::MeshRenderer*> renderers;
    model.GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
    for (engine::MeshRenderer* r : renderers) {
        const glm::mat4 world = view * r->transform()->localToWorldMatrix();
        auto addMesh = [&](const engine::Mesh& mesh, const glm::mat4& m) {
            for (const auto& v : mesh.vertices) box.Add(engine::Vector3(m * glm::vec4(v.position, 1.f)));
        };
        if (auto mesh = r->mainMesh()) addMesh(*mesh, world);
        for (const auto& part : r->parts)
            if (auto mesh = engine::Mesh::Primitive(part.mesh)) addMesh(*mesh, world * PartMatrix(part));
    }
    return box;
}

// A battle scene as the gunner sees it, from above the gate down the road, under the scene's own
// sky and fog. A long lens brings the field (where its props stand) up close: on a small card the
// props and the colours are what tell one scene from another.
void SceneView(engine::CameraState& camera, const std::string& sceneId) {
    constexpr float kPitch = 8.f, kFov = 38.f;
    const glm::mat4 eye = glm::translate(glm::mat4(1.f), {0.f, 7.f, -2.f}) *
                          glm::mat4_cast(engine::Quat::Euler(kPitch, 0.f, 0.f));
    camera.view = glm::inverse(eye);
    camera.projection = engine::ClipSpace::Perspective(kFov, 1.f, 0.3f, 200.f);
    const SceneInfo* info = GameDataManager::FindSceneInfo(sceneId);
    if (!info) return;
    camera.background = info->AppliedFogColor();
    camera.skyTop = info->SkyColor();
    // Where a level line straight ahead meets the picture, the camera looking down by the pitch.
    camera.horizon = 0.5f + 0.5f * std::tan(glm::radians(kPitch)) / std::tan(glm::radians(kFov / 2.f));
    camera.fog = true;
    camera.fogColor = camera.background;
    camera.fogStart = info->FogStartDistance;
    camera.fogEnd = info->FogEndDistance;
}

glm::mat4 CameraView(ModelIcons::View view) {
    // Looking along -X, a little from above, so a model's forward (+Z) points right.
    (void)view;
    return glm::inverse(glm::mat4_cast(engine::Quat::Euler(8.f, -90.f, 0.f)));
}

}  // namespace

void ModelIcons::Clear() {
    Icons().clear();
}

std::shared_ptr<const engine::Sprite> ModelIcons::Get(const std::string& modelPath, View view) {
    const std::string key = modelPath + (view == View::Side ? "#side" : "#overview");
    auto it = Icons().find(key);
    if (it != Icons().end()) return it->second;
    auto icon = Render(modelPath, view);
    // Only a drawn icon is kept: headless runs may draw later (never here, but a failure is retried).
    if (icon) Icons().emplace(key, icon);
    return icon;
}

void ModelIcons::Apply(engine::Image& image, const std::string& modelPath, const std::string& fallbackSprite,
                       View view) {
    if (!modelPath.empty()) {
        if (auto icon = Get(modelPath, view)) {
            image.setSprite(icon);
            image.color = engine::Color::White();
            return;
        }
    }
    image.SetSpritePath(fallbackSprite);
}

std::shared_ptr<const engine::Sprite> ModelIcons::Render(const std::string& modelPath, View view) {
    engine::RenderSystem* render = engine::RenderSystem::current();
    if (render == nullptr || !render->drawing()) return nullptr;
    auto prefab = engine::Resources::LoadPrefab(modelPath);
    if (!prefab) return nullptr;
    // An inactive stage: the model's behaviours never wake, nothing else sees it.
    engine::GameObject* stage = engine::GameObject::Create("IconStage");
    stage->SetActive(false);
    engine::GameObject* model = engine::Instantiate(*prefab, stage->transform());
    // A weapon's icon shows the weapon, not the gunner's hands on it.
    if (engine::Transform* arms = model->transform()->Find("Rig/Arms"))
        engine::Object::DestroyImmediate(arms->gameObject());

    engine::CameraState camera;
    camera.background = {1, 0, 1, 1};  // the key colour, made transparent below
    // A key light from above and over the viewer's shoulder (the side views look along -X), so the
    // faces turned to the viewer are lit and dark guns read against the card.
    camera.lightDirection = glm::normalize(engine::Vector3{-0.6f, -0.7f, 0.35f});
    camera.lightColor = {1.05f, 1.f, 0.94f, 1};
    camera.ambient = {0.55f, 0.56f, 0.62f, 1};
    std::vector<std::uint8_t> rgba;
    bool drawn = false;
    bool empty = false;
    if (view == View::Overview) {
        SceneView(camera, modelPath);
        drawn = render->Snapshot(*model, camera, kSize, rgba);
    } else {
        camera.view = CameraView(view);
        const Box box = ViewBounds(*model, camera.view);
        empty = box.empty();
        if (!empty) {
            const engine::Vector3 centre = (box.min + box.max) * 0.5f;
            const float half = std::max(box.max.x - box.min.x, box.max.y - box.min.y) * 0.55f + 1e-3f;
            // Centre the box and put it well in front of the near plane.
            camera.view =
                glm::translate(glm::mat4(1.f), {-centre.x, -centre.y, -box.min.z + 1.f}) * camera.view;
            camera.projection = engine::ClipSpace::Orthographic(half, 1.f, 0.1f, box.max.z - box.min.z + 2.f);
            drawn = render->Snapshot(*model, camera, kSize, rgba);
        }
    }
    engine::Object::DestroyImmediate(stage);
    if (!drawn) {
        spdlog::warn("icon of {}: not drawn (nothing to draw: {})", modelPath, empty);
        return nullptr;
    }
    auto texture = std::make_shared<engine::Texture2D>(kSize, kSize);
    auto& px = texture->pixels();
    px = std::move(rgba);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const bool key = px[i] > 245 && px[i + 1] < 10 && px[i + 2] > 245;
        if (key) px[i] = px[i + 1] = px[i + 2] = px[i + 3] = 0;
    }
    texture->MarkDirty();
    texture->name = "icon:" + modelPath;
    spdlog::debug("icon drawn for {}", modelPath);
    return std::make_shared<engine::Sprite>(texture);
}
