/*
 * Measures what is drawn under an object by walking its vertices one at a time. VisitDrawn gathers
 * the active, enabled mesh and sprite renderers and hands each vertex, already in world space, to
 * a callback. Of projects the points and grows a screen rectangle, while CentreDepth grows a world
 * box and projects only its centre.
 */
#include "platform/render/ScreenBounds.h"

#include <algorithm>
#include <functional>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine {

namespace {

using VisitPoint = std::function<void(const Vector3&)>;

void VisitMesh(const Mesh& mesh, const glm::mat4& model, const VisitPoint& visit) {
    for (const MeshVertex& v : mesh.vertices) visit(Vector3(model * glm::vec4(v.position, 1.f)));
}

void VisitMeshRenderer(const MeshRenderer& r, const VisitPoint& visit) {
    const glm::mat4 world = r.transform()->localToWorldMatrix();
    if (auto mesh = r.mainMesh()) VisitMesh(*mesh, world, visit);
    // A part's local matrix applies first, then the renderer's world matrix, so parts move with
    // the object.
    for (const MeshPart& part : r.parts)
        if (auto mesh = Mesh::Primitive(part.mesh)) VisitMesh(*mesh, world * part.LocalMatrix(), visit);
}

void VisitSprite(const SpriteRenderer& s, const Camera& camera, const VisitPoint& visit) {
    const Transform* t = s.transform();
    const Vector2 size = s.size();
    glm::mat4 world = t->localToWorldMatrix();
    // A billboard keeps its position and scale but takes the camera's rotation in place of its
    // own, so its corners depend on the camera passed in.
    if (s.billboard)
        world = glm::scale(
            glm::translate(glm::mat4(1.f), t->position()) * glm::mat4_cast(camera.transform()->rotation()),
            t->lossyScale());
    world = glm::scale(world, {size.x, size.y, 1.f});
    // Corners of a unit quad centred on the origin: a sprite of size 2 x 1 reaches 1 sideways and
    // 0.5 up and down before the transform's scale.
    for (float x : {-0.5f, 0.5f})
        for (float y : {-0.5f, 0.5f}) visit(Vector3(world * glm::vec4(x, y, 0.f, 1.f)));
}

// Every vertex the renderers under `root` draw, in world space.
void VisitDrawn(const GameObject& root, const Camera& camera, const VisitPoint& visit) {
    std::vector<MeshRenderer*> meshes;
    root.GetComponentsInChildren(meshes);
    for (const MeshRenderer* r : meshes)
        if (r->isActiveAndEnabled()) VisitMeshRenderer(*r, visit);
    std::vector<SpriteRenderer*> sprites;
    root.GetComponentsInChildren(sprites);
    for (const SpriteRenderer* s : sprites)
        if (s->isActiveAndEnabled()) VisitSprite(*s, camera, visit);
}

}  // namespace

std::optional<Rect> ScreenBounds::Of(const GameObject& root, const Camera& camera) {
    // The bounds start inside out, so the first accepted point sets both ends.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    bool any = false;
    VisitDrawn(root, camera, [&](const Vector3& world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        if (s.z < camera.nearClipPlane) return;  // behind the camera: not drawn
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
        any = true;
    });
    if (!any) return std::nullopt;
    return Rect::MinMax(lo, hi);
}

std::optional<float> ScreenBounds::CentreDepth(const GameObject& root, const Camera& camera) {
    Vector3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    bool any = false;
    VisitDrawn(root, camera, [&](const Vector3& world) {
        lo = glm::min(lo, world);
        hi = glm::max(hi, world);
        any = true;
    });
    if (!any) return std::nullopt;
    // This is the middle of the box, not the vertices' average: depths of 10 to 14 straight ahead
    // give 12, however the vertices crowd.
    return camera.WorldToScreenPoint((lo + hi) * 0.5f).z;
}

}  // namespace engine
