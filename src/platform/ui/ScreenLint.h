#pragma once
// Checks a screen as a player meets it, from the last layout of the running
// UiSystem, and lists one line per fault:
//   ghost      an interactable button that is not drawn (DrawnCheck) yet takes a tap at its place
//   text-fit   a shown text larger than its rectangle (overflowing, or wrapped onto more lines
//              than it holds)
//   off-screen a shown widget partly off the screen (what a mask shows is what counts)
//   overlap    two drawn interactable buttons, one's centre inside the other
//   contrast   a shown text under 3:1 against what is behind it: the pixels of the last frame
//              when a renderer draws, else the colours (and sprites) of the images behind it;
//              a text with an outline is read against its outline
//   small      a drawn interactable button under 120 px (reference) on its short side
// What a scroll view's mask hides is scrolled away, not a fault; a text under an opaque widget
// drawn over it is hidden, not checked.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ScreenLint {
public:
    static constexpr float kMinContrast = 3.f;
    static constexpr float kMinTouchSide = 120.f;  // reference pixels (canvas units)

    // The last drawn frame, RGBA8, top row first.
    struct Pixels {
        const std::vector<std::uint8_t>* rgba = nullptr;
        int width = 0, height = 0;
    };

    // The faults of the screen as the last layout left it; `pixels` when a renderer drew it.
    static std::vector<std::string> Run(const Pixels* pixels = nullptr);
};

}  // namespace engine
