/*
 * Keeps a pointer to one ScriptRunner and, in browser builds, exports C functions through which
 * the page reads values and runs script text. Answers travel as JSON text in one static string
 * shared by both functions, so a returned pointer holds good until the next call of either.
 */
#include "platform/automation/PageDriver.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/automation/ScriptRunner.h"
#include "platform/automation/ValuePath.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

namespace {
// Not owned, and null until Attach is called; returning a reference lets Attach replace the
// pointer.
ScriptRunner*& Attached() {
    static ScriptRunner* runner = nullptr;
    return runner;
}

#ifdef __EMSCRIPTEN__
// The text the last call returned: the page reads it before it calls again.
std::string& Answer() {
    static std::string answer;
    return answer;
}
#endif
}  // namespace

void PageDriver::Attach(ScriptRunner* runner) {
    Attached() = runner;
}

}  // namespace engine

#ifdef __EMSCRIPTEN__
extern "C" EMSCRIPTEN_KEEPALIVE const char* pm_read_value(const char* path) {
    nlohmann::json out;
    try {
        out["value"] = engine::ValuePath::Read(path);
    } catch (const std::exception& e) {
        out["error"] = e.what();
    }
    engine::Answer() = out.dump();
    return engine::Answer().c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* pm_run_script(const char* text) {
    nlohmann::json out;
    if (engine::ScriptRunner* runner = engine::Attached()) {
        std::ostringstream log;
        // Sends the runner's output into `log` for this call. The old buffer must go back before
        // `log` is destroyed, and RunText reports a failed line as a code, so the restore is
        // reached then too.
        std::streambuf* saved = runner->out().rdbuf(log.rdbuf());
        out["code"] = runner->RunText(text, "page");
        runner->out().rdbuf(saved);
        out["output"] = log.str();
    } else {
        out["code"] = 1;
        out["output"] = "no script runner is attached";
    }
    engine::Answer() = out.dump();
    return engine::Answer().c_str();
}
#endif
