// In the browser, the page's script (and the browser tests driving it) reads values by the
// driver's paths: pm_read_value("GameMenu.Coin") gives {"value": 0}, or {"error": "..."}.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <exception>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/automation/ValuePath.h"

extern "C" EMSCRIPTEN_KEEPALIVE const char* pm_read_value(const char* path) {
    static std::string answer;
    nlohmann::json out;
    try {
        out["value"] = engine::ValuePath::Read(path);
    } catch (const std::exception& e) {
        out["error"] = e.what();
    }
    answer = out.dump();
    return answer.c_str();
}
#endif
