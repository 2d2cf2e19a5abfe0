// Automation scripts, value paths and settings files: the tokenizer, the literal
// parser, path reads and a settings merge either work or report their error
// (ScriptError for the driver, an exception for paths and JSON).
#include <nlohmann/json.hpp>

#include <sstream>

#include "FuzzSupport.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/automation/ValuePath.h"
#include "platform/core/Settings.h"

namespace {
void TryLine(const std::string& line) {
    try {
        for (const std::string& word : engine::ScriptRunner::Tokenize(line)) {
            (void)engine::ScriptRunner::ParseLiteral(word);
            try {
                (void)engine::ValuePath::Read(word);
            } catch (const std::exception&) {
            }
        }
    } catch (const engine::ScriptError&) {
    }
}

void TrySettings(const std::string& text) {
    try {
        const auto json = nlohmann::json::parse(text);
        if (!json.is_object()) return;
        engine::Settings::Clear();
        engine::Settings::MergeJson(json);
        (void)engine::Settings::GetString("configUrl");
        (void)engine::Settings::GetNumber("ads.fillRate", 1);
        (void)engine::Settings::GetBool("ads.reachable", true);
    } catch (const std::exception&) {
    }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QuietLogs();
    const std::string text(AsText(data, size));
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) TryLine(line);
    TrySettings(text);
    return 0;
}
