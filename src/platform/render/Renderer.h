#pragma once
// Base of everything that draws in the world: the sorting keys for
// transparent surfaces and the renderer's own material. Renderers register
// themselves while enabled so that the render system finds them without a
// scene walk.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/gfx/Material.h"

namespace engine {

class Renderer : public Component {
public:
    // For Ref<Renderer> fields; concrete renderers report their own type names.
    static constexpr std::string_view kTypeName = "Renderer";
    ~Renderer() override;

    // Transparent surfaces draw in order of layer id, then order, then far to near.
    // A layer id above UiDrawList::kSortingLayerID (0) draws this renderer after
    // the UI, over it, still depth-tested against the scene.
    int sortingLayerID = 0;
    int sortingOrder = 0;

    // This renderer's own material; changing it affects this renderer only.
    Material& material() { return material_; }
    const Material& material() const { return material_; }
    void setMaterial(const Material& m) { material_ = m; }

    // Every enabled renderer of the running scene, in enabling order.
    static const std::vector<Renderer*>& All() { return all_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Reads and writes sortingLayerID, sortingOrder and "material" (a resource
    // path to a .mat asset or an inline material object).
    void ReflectRenderer(Reflector& r);

    Material material_;

private:
    void Unlist();
    static inline std::vector<Renderer*> all_;
    bool listed_ = false;
};

}  // namespace engine
