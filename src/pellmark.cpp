// pellmark: the game. See README.md for the flags.
#include <CLI/CLI.hpp>
#include <regex>

#include "app/GameApp.h"
#include "app/StartupTimer.h"

int main(int argc, char** argv) {
    // Marked before the options are parsed, so that parsing comes after the start mark.
    StartupTimer::MarkProcessStart();
    // The options below are bound to these fields by reference, so the object must live until
    // parsing is done. A field whose flag is not given keeps its default.
    GameOptions o;
    CLI::App app{"Pellmark: defend the gate against the rising dead."};
    app.add_flag("--headless", o.headless, "Run without a window (tests, bots, benchmarks)");
    app.add_option("--seed", o.seed, "Seed of the random source");
    app.add_option("--frames", o.frames, "Run this many frames, then quit");
    app.add_option("--seconds", o.seconds, "Run this many seconds of game time, then quit");
    app.add_option("--script", o.script, "Play an automation script, then quit with its result")
        ->check(CLI::ExistingFile);
    app.add_option("--data-dir", o.dataDir, "Folder for the saved game and downloaded files");
    app.add_option("--config-url", o.configUrl, "URL of the remote game configuration file");
    app.add_option("--screenshot", o.screenshot, "Save a PNG of the last frame to this file");
    std::string size;
    app.add_option("--size", size, "Window size WxH (default 540x960)");
    app.add_option("--log-level", o.logLevel, "trace, debug, info, warn, error, critical or off")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "critical", "off"}));
    app.add_option("--assets", o.assetDir, "Content folder (default: the source tree's assets/)");
    app.add_flag("--autoplay", o.autoplay, "Let the bot play (headless or in the window)");
    app.add_option("--levels", o.levels, "Levels the bot plays, A-B (default 1-10)");
    app.add_option("--report", o.report, "Write the bot's balance report here (JSON; CSV beside it)");
    app.add_option("--jobs", o.jobs, "Processes sharing the bot's levels (0: one per core; default 1)")
        ->check(CLI::Range(0, 256));
    // The pointer is kept so that --replay can exclude this option; giving both is a parse error.
    auto* record = app.add_option("--record", o.record, "Record the run's input to this replay file");
    app.add_option("--replay", o.replay, "Play a recorded run again and check that it ends the same")
        ->check(CLI::ExistingFile)
        ->excludes(record);
    // The macro returns from main on a parse error and also after --help, so the lines below run
    // only with accepted options.
    CLI11_PARSE(app, argc, argv);
    // Without --size the width and height keep the defaults of GameOptions.
    if (!size.empty()) {
        std::smatch m;
        // The whole text must match, with a small x and two to five digits on each side: "540x960"
        // passes, "540X960" and "5x960" do not. The digit limit also keeps stoi below from
        // overflowing.
        if (!std::regex_match(size, m, std::regex(R"((\d{2,5})x(\d{2,5}))"))) {
            std::fprintf(stderr, "--size must look like 540x960\n");
            return 2;
        }
        o.width = std::stoi(m[1]);
        o.height = std::stoi(m[2]);
    }
    return GameApp::Run(o);
}
