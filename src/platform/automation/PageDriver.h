#pragma once
// In the browser, the page's script (and the browser tests and measurements driving it) reads
// values by the driver's paths and runs driver lines on the running game:
//   pm_read_value("GameMenu.Coin")        -> {"value": 0} or {"error": "..."}
//   pm_run_script("instantiate Avatars/Zombie_Walker Z1 0,0,12")  -> {"code": 0, "output": "..."}
// A script runs to its end before the page's next frame. On the desktop nothing is attached.
namespace engine {

class ScriptRunner;

class PageDriver {
public:
    // The runner pm_run_script uses; it must live as long as the page.
    static void Attach(ScriptRunner* runner);
};

}  // namespace engine
