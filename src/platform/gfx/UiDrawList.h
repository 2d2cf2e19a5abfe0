#pragma once
// The per-frame list of UI geometry that the renderer draws over the 3D scene
// (except renderers lifted above the UI's sorting layer, see kSortingLayerID).
// The UI toolkit fills it; the renderer only reads it. Header-only and free of
// GL so that the UI library can use it without linking the renderer.
//
// Coordinates are screen pixels with the origin at the BOTTOM-LEFT corner and
// +y up, the same convention as Input::mousePosition(); the screen size is
// Screen::width() x Screen::height() (platform/input/Screen.h). Texture
// coordinates follow Texture2D: (0, 0) is the top-left texel.
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "platform/core/MathTypes.h"
#include "platform/gfx/Texture2D.h"

namespace engine {

struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    bool operator==(const UiRect&) const = default;
};

// Which part of a texture a quad shows: (u0, v0) lands on the quad's top-left
// corner, (u1, v1) on its bottom-right.
struct UiUvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// Greyscale is the shared grey UI material: the texel colour times the vertex
// colour, desaturated to its luminance.
enum class UiEffect : std::uint8_t { Normal, Grayscale };

struct UiVertex {
    Vector2 position;  // screen pixels, bottom-left origin
    Vector2 uv;
    Color color;  // multiplies the texel; straight alpha
};

// Everything that must match for two pieces of geometry to share a draw call.
struct UiDrawState {
    const Texture2D* texture = nullptr;  // null draws the vertex colour alone
    bool clipEnabled = false;            // scissor to clipRect when set
    UiRect clipRect;
    int sortingOrder = 0;  // higher draws later; equal orders keep submission order
    UiEffect effect = UiEffect::Normal;

    bool operator==(const UiDrawState& o) const {
        return texture == o.texture && clipEnabled == o.clipEnabled &&
               (!clipEnabled || clipRect == o.clipRect) && sortingOrder == o.sortingOrder &&
               effect == o.effect;
    }
};

// A run of triangles (three vertices each) drawn with one state.
struct UiDrawCommand {
    UiDrawState state;
    std::uint32_t firstVertex = 0;
    std::uint32_t vertexCount = 0;
};

class UiDrawList {
public:
    // The sorting layer the whole UI draws on. World renderers with a higher
    // sortingLayerID draw after the UI (over it); all others draw before it.
    // One fixed layer keeps the rule simple: effects are lifted over the UI by
    // their own layer, and canvases keep ordering among themselves by sortingOrder.
    static constexpr int kSortingLayerID = 0;

    // Textures passed in must stay alive until the renderer has drawn the frame.
    void Clear() {
        vertices_.clear();
        commands_.clear();
    }

    // An axis-aligned quad.
    void AddQuad(const UiDrawState& state, const UiRect& rect, Color color, const UiUvRect& uv = {}) {
        const Vector2 corners[4] = {{rect.x, rect.y + rect.height},
                                    {rect.x + rect.width, rect.y + rect.height},
                                    {rect.x + rect.width, rect.y},
                                    {rect.x, rect.y}};
        AddQuad(state, corners, color, uv);
    }

    // A quad of any shape (rotated, sheared): corners in order top-left,
    // top-right, bottom-right, bottom-left.
    void AddQuad(const UiDrawState& state, const Vector2 (&corners)[4], Color color,
                 const UiUvRect& uv = {}) {
        const Vector2 uvs[4] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
        static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
        Reserve(state, 6);
        for (int i : kOrder) vertices_.push_back({corners[i], uvs[i], color});
    }

    // Free-form triangles (radial fills, rounded shapes): vertices.size() must be a multiple of 3.
    void AddTriangles(const UiDrawState& state, std::span<const UiVertex> vertices) {
        const std::size_t n = vertices.size() - vertices.size() % 3;
        if (n == 0) return;
        Reserve(state, static_cast<std::uint32_t>(n));
        vertices_.insert(vertices_.end(), vertices.begin(),
                         vertices.begin() + static_cast<std::ptrdiff_t>(n));
    }

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    bool empty() const { return commands_.empty(); }

    // The list the renderer draws each frame.
    static UiDrawList& Main() {
        static UiDrawList list;
        return list;
    }

    // The UI toolkit installs one builder (nullptr removes it). Each drawn frame
    // the renderer clears Main(), calls the builder with it, then draws it over
    // the scene and under renderers on a layer above kSortingLayerID. Without a
    // window (headless) nothing calls the builder.
    using Builder = std::function<void(UiDrawList&)>;
    static void SetBuilder(Builder builder) { BuilderSlot() = std::move(builder); }
    static const Builder& builder() { return BuilderSlot(); }

private:
    // Starts a new command unless the last one has the same state.
    void Reserve(const UiDrawState& state, std::uint32_t count) {
        if (commands_.empty() || !(commands_.back().state == state)) {
            commands_.push_back({state, static_cast<std::uint32_t>(vertices_.size()), 0});
        }
        commands_.back().vertexCount += count;
    }
    static Builder& BuilderSlot() {
        static Builder slot;
        return slot;
    }

    std::vector<UiVertex> vertices_;
    std::vector<UiDrawCommand> commands_;
};

}  // namespace engine
