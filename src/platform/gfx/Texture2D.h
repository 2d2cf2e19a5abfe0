#pragma once
// A CPU-side RGBA8 image that the renderer uploads on first use and again
// whenever its version changes. Header-only so that the UI toolkit, which the
// renderer links, can create and fill textures without linking the renderer.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathTypes.h"

namespace engine {

class Texture2D {
public:
    enum class Filter { Bilinear, Point };
    enum class Wrap { Clamp, Repeat };

    Texture2D() : id_(NextId()) {}
    Texture2D(int w, int h, Color fill = Color::Clear()) : id_(NextId()) { Resize(w, h, fill); }
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    // Pixels are RGBA8, straight (not premultiplied) alpha, row 0 is the TOP row.
    // Texture coordinate v = 0 is the top row, v = 1 the bottom row; u = 0 the left column.
    int width() const { return width_; }
    int height() const { return height_; }
    std::vector<std::uint8_t>& pixels() {
        Paint();
        return pixels_;
    }
    const std::vector<std::uint8_t>& pixels() const {
        Paint();
        return pixels_;
    }

    // A texture of a known size whose pixels are made when first read or drawn (a sprite
    // recipe is painted only once something shows it). Starts transparent, then `painter`.
    void SetPainter(int w, int h, std::function<void(Texture2D&)> painter) {
        width_ = w > 0 ? w : 0;
        height_ = h > 0 ? h : 0;
        pixels_.clear();
        painter_ = std::move(painter);
    }
    bool painted() const { return !painter_; }

    void Resize(int w, int h, Color fill = Color::Clear()) {
        painter_ = nullptr;
        width_ = w > 0 ? w : 0;
        height_ = h > 0 ? h : 0;
        pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        for (std::size_t i = 0; i < pixels_.size(); i += 4) {
            pixels_[i] = ToByte(fill.r);
            pixels_[i + 1] = ToByte(fill.g);
            pixels_[i + 2] = ToByte(fill.b);
            pixels_[i + 3] = ToByte(fill.a);
        }
        MarkDirty();
    }
    void SetPixel(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
        if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
        Paint();
        std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
    // Call after writing pixels() directly so the GPU copy is refreshed.
    void MarkDirty() { ++version_; }
    std::uint64_t version() const { return version_; }
    // Unique for the process lifetime (never reused, unlike an address).
    std::uint64_t id() const { return id_; }

    Filter filter = Filter::Bilinear;
    Wrap wrap = Wrap::Clamp;
    std::string name;

    // Owned by the renderer: its GPU copy, released with the texture. Others leave it alone.
    mutable std::shared_ptr<void> gpuHandle;

    static std::uint8_t ToByte(float v) {
        v = v < 0.f ? 0.f : (v > 1.f ? 1.f : v);
        return static_cast<std::uint8_t>(v * 255.f + 0.5f);
    }

private:
    // Textures are never defined const, so a reader may make the pending pixels.
    void Paint() const {
        if (!painter_) return;
        auto painter = std::move(painter_);
        painter_ = nullptr;
        auto& self = const_cast<Texture2D&>(*this);
        self.pixels_.assign(static_cast<std::size_t>(width_) * height_ * 4, 0);
        painter(self);
        self.MarkDirty();
    }

    static std::uint64_t NextId() {
        static std::atomic<std::uint64_t> next{1};
        return next++;
    }

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
    mutable std::function<void(Texture2D&)> painter_;
    std::uint64_t version_ = 1;
    std::uint64_t id_;
};

}  // namespace engine
