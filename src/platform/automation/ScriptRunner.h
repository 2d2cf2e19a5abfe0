#pragma once
// The automation driver: plays and checks the game from a text script, one
// command per line ('#' starts a comment):
//   seed 7 | frames 60 | seconds 2.5 | set PATH VALUE | expect PATH OP VALUE
//   wait-until PATH OP VALUE TIMEOUT | dump PATH | echo TEXT   (VALUE may be @PATH)
// the engine's commands (EngineCommands: call, expect-absent, timescale,
// setting, clock, focus, background), and those the game adds (event, mark,
// expect-raised, tap, press, release, drag, screenshot). A failed check stops the run with the line, the
// expression and the actual value.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/automation/ValuePath.h"

namespace engine {

class Engine;

struct ScriptError {
    std::string message;
};

class ScriptRunner {
public:
    using Args = std::vector<std::string>;
    // A command returns nothing on success or throws ScriptError.
    using Command = std::function<void(const Args&)>;

    ScriptRunner(Engine& engine, std::ostream& out);

    void AddCommand(std::string name, Command cmd);
    // Runs a script file; returns the process exit code (0 when every line passed).
    int RunFile(const std::string& path);
    int RunText(const std::string& text, const std::string& source);

    // Splits a line into words; double-quoted words keep their spaces.
    static Args Tokenize(const std::string& line);
    // Parses a literal: number, true/false, null, "text", or a bare word as text.
    static nlohmann::json ParseLiteral(const std::string& word);
    // The right-hand side of a comparison: a literal, or "@PATH" for the value at another
    // path (a number read against a text compares as its decimal text).
    static nlohmann::json ExpectedValue(const nlohmann::json& actual, const std::string& word);
    // A finite number, or a ScriptError naming `what`.
    static double ParseNumber(const std::string& word, const char* what);
    // A whole number in [lo, hi]; anything else fails the script with `what` named.
    static std::int64_t ParseInteger(const std::string& word, const char* what, std::int64_t lo,
                                     std::int64_t hi);
    // Stops the script line with this message.
    [[noreturn]] static void Fail(const std::string& message) { throw ScriptError{message}; }
    // Evaluates `actual OP expected`; numbers compare with a small tolerance.
    static bool Compare(const nlohmann::json& actual, const std::string& op, const nlohmann::json& expected);

    Engine& engine() { return engine_; }
    std::ostream& out() { return out_; }

private:
    void RegisterBuiltins();
    void Expect(const Args& a, const std::string& text);
    void WaitUntil(const Args& a, const std::string& text);

    Engine& engine_;
    std::ostream& out_;
    std::map<std::string, Command, std::less<>> commands_;
    std::string currentLine_;
};

}  // namespace engine
