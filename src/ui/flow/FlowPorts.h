#pragma once
// The flow controller's reach into the parts beside it, one interface for each: the battle
// it drives, the saved game, ads and analytics, the tutorial, the device's sound and the
// reward wheel. The program installs the real ones (FlowPorts::InstallDefaults) at start-up;
// tests install doubles of the ones they record. A part not installed is its null object
// (NullFlowBattle, ...), so the flow runs with whatever the program links.
#include <memory>

#include "ui/flow/FlowAds.h"
#include "ui/flow/FlowAudio.h"
#include "ui/flow/FlowBattle.h"
#include "ui/flow/FlowSavedGame.h"
#include "ui/flow/FlowTutorial.h"
#include "ui/flow/FlowWheel.h"

class FlowPorts {
public:
    // The ports in use.
    static FlowPorts& Get();
    // Installs the parts this program has.
    static void InstallDefaults();
    // Puts the null object in place of every part (tests start from here and install only
    // what they record).
    static void Reset();

    FlowPorts();

    FlowBattle& battle() const;
    FlowSavedGame& savedGame() const;
    FlowAds& ads() const;
    FlowTutorial& tutorial() const;
    FlowAudio& audio() const;
    FlowWheel& wheel() const;

    // Puts a part in place of the one of its kind and returns it, for the caller to keep
    // configuring; the ports own it from then on. A part is never none: Reset puts the null
    // objects back.
    template <class Part>
    Part& Install(std::unique_ptr<Part> part) {
        Part& installed = *part;
        Set(std::move(part));
        return installed;
    }

private:
    void Set(std::unique_ptr<FlowBattle> part) { battle_ = std::move(part); }
    void Set(std::unique_ptr<FlowSavedGame> part) { savedGame_ = std::move(part); }
    void Set(std::unique_ptr<FlowAds> part) { ads_ = std::move(part); }
    void Set(std::unique_ptr<FlowTutorial> part) { tutorial_ = std::move(part); }
    void Set(std::unique_ptr<FlowAudio> part) { audio_ = std::move(part); }
    void Set(std::unique_ptr<FlowWheel> part) { wheel_ = std::move(part); }

    std::unique_ptr<FlowBattle> battle_;
    std::unique_ptr<FlowSavedGame> savedGame_;
    std::unique_ptr<FlowAds> ads_;
    std::unique_ptr<FlowTutorial> tutorial_;
    std::unique_ptr<FlowAudio> audio_;
    std::unique_ptr<FlowWheel> wheel_;
};
