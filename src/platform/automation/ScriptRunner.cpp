/*
 * Runs text scripts against the engine, one command per line. RunText splits a line into words and
 * passes them to a registered command, or to Expect and WaitUntil, which also need the line's text
 * for their messages. Values are read and written through ValuePath, with ParseLiteral and Compare
 * deciding types and equality. A failure becomes an exception that RunText turns into a
 * "source:line: message" report, and the script stops there.
 */
#include "platform/automation/ScriptRunner.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "platform/automation/EngineCommands.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
[[noreturn]] void Fail(const std::string& msg) {
    ScriptRunner::Fail(msg);
}

void NeedArgs(const ScriptRunner::Args& a, size_t n, const char* usage) {
    if (a.size() != n) Fail(std::string("usage: ") + usage);
}

const char* kOps[] = {"==", "!=", "<=", ">=", "<", ">"};
}  // namespace

double ScriptRunner::ParseNumber(const std::string& word, const char* what) {
    try {
        size_t used = 0;
        const double v = std::stod(word, &used);
        // The whole word must be used up, so "12abc" is refused, as are "inf" and "nan", which
        // stod accepts. An empty or too large word makes stod throw and ends in the same message.
        if (used == word.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
    Fail(std::string(what) + " must be a number, got '" + word + "'");
}

// Takes what ParseNumber takes, so "1e3" is 1000 while "2.5" is refused. Bounds up to 2^53 are
// exact as doubles.
std::int64_t ScriptRunner::ParseInteger(const std::string& word, const char* what, std::int64_t lo,
                                        std::int64_t hi) {
    const double v = ParseNumber(word, what);
    // Compared as doubles before any conversion: a float-to-integer cast out of range is undefined.
    if (v != std::trunc(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi))
        Fail(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " +
             std::to_string(hi) + ", got '" + word + "'");
    return static_cast<std::int64_t>(v);
}

ScriptRunner::ScriptRunner(Engine& engine, std::ostream& out) : engine_(engine), out_(out) {
    RegisterBuiltins();
}

// A later command with the same name replaces the earlier one. The words expect and wait-until are
// handled by RunText before this table is searched.
void ScriptRunner::AddCommand(std::string name, Command cmd) {
    commands_[std::move(name)] = std::move(cmd);
}

// Splits a line at spaces, tabs and carriage returns, up to a # outside quotes. Quotes stay part
// of the word, so ParseLiteral can still tell "3" the text from 3 the number.
ScriptRunner::Args ScriptRunner::Tokenize(const std::string& line) {
    Args words;
    std::string cur;
    bool inQuote = false, any = false;
    int depth = 0;  // inside a JSON list or record literal, spaces do not split
    for (size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (inQuote) {
            cur += ch;
            // A backslash takes the next character along, so an escaped quote does not end the
            // text.
            if (ch == '\\' && i + 1 < line.size())
                cur += line[++i];
            else if (ch == '"')
                inQuote = false;
        } else if (ch == '"') {
            cur += ch;
            inQuote = any = true;
        } else if (ch == '#') {
            break;
        } else if ((ch == ' ' || ch == '\t' || ch == '\r') && depth == 0) {
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
        } else {
            // A bracket opens a literal only at the start of a word or inside another literal. So
            // [1, 2] stays one word, while the bracket in a word like a[0] does not make later
            // spaces part of it.
            if ((ch == '[' || ch == '{') && (depth > 0 || !any)) ++depth;
            // Either closing bracket lowers the depth; a mismatched pair such as [1} gets through
            // here and is refused by the JSON parser in ParseLiteral.
            if ((ch == ']' || ch == '}') && depth > 0) --depth;
            cur += ch;
            any = true;
        }
    }
    if (inQuote) Fail("unclosed quote");
    if (depth > 0) Fail("unclosed [ or { in a literal");
    if (any) words.push_back(cur);
    return words;
}

// The order of tests matters: fixed words first, then quoted text, numbers and JSON literals, and
// whatever remains is plain text.
nlohmann::json ScriptRunner::ParseLiteral(const std::string& w) {
    if (w == "true") return true;
    if (w == "false") return false;
    if (w == "null" || w == "none") return nullptr;
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') return w.substr(1, w.size() - 2);
    if (!w.empty() && (std::isdigit(static_cast<unsigned char>(w[0])) || w[0] == '-' || w[0] == '.')) {
        try {
            return nlohmann::json::parse(w);
        } catch (const nlohmann::json::exception&) {
        }
    }
    if (!w.empty() && (w[0] == '[' || w[0] == '{')) {
        try {
            return nlohmann::json::parse(w);
        } catch (const nlohmann::json::exception&) {
            // An opening bracket leaves no other reading, so a bad literal is an error here rather
            // than text.
            Fail("malformed JSON literal " + w);
        }
    }
    return w;  // an enum name or a bare word
}

nlohmann::json ScriptRunner::ExpectedValue(const nlohmann::json& actual, const std::string& word) {
    // Only a bare word starting with @ names another path. In quotes its first character is the
    // quote, so it remains text, and so does a lone @.
    if (word.size() < 2 || word[0] != '@') return ParseLiteral(word);
    nlohmann::json other = ValuePath::Read(word.substr(1));
    // A text that shows a number (a counter) compares with the number's decimal text.
    if (actual.is_string() && other.is_number()) return other.dump();
    return other;
}

bool ScriptRunner::Compare(const nlohmann::json& a, const std::string& op, const nlohmann::json& e) {
    if (a.is_number() && e.is_number()) {
        const double x = a.get<double>(), y = e.get<double>();
        // The tolerance is 1e-4, scaled up by the larger size when that exceeds 1. For 1000.05
        // against 1000 it is about 0.1, so == holds and < does not.
        const double tol = 1e-4 * std::max(1.0, std::max(std::fabs(x), std::fabs(y)));
        if (op == "==") return std::fabs(x - y) <= tol;
        if (op == "!=") return std::fabs(x - y) > tol;
        if (op == "<") return x < y - tol;
        if (op == "<=") return x <= y + tol;
        if (op == ">") return x > y + tol;
        if (op == ">=") return x >= y - tol;
    }
    // A bool field compared with 0/1, and everything else by JSON equality.
    nlohmann::json ee = e;
    // Any integer other than 0 counts as true here.
    if (a.is_boolean() && e.is_number_integer()) ee = e.get<int>() != 0;
    if (op == "==") return a == ee;
    if (op == "!=") return a != ee;
    // Texts are ordered character by character, so "10" comes before "9".
    if (a.is_string() && ee.is_string()) {
        const auto& x = a.get_ref<const std::string&>();
        const auto& y = ee.get_ref<const std::string&>();
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y;
    }
    // Reached by an unknown operator, and by an ordering of values that are neither two numbers
    // nor two texts.
    Fail("cannot compare " + a.dump() + " " + op + " " + e.dump());
}

void ScriptRunner::RegisterBuiltins() {
    AddCommand("seed", [](const Args& a) {
        NeedArgs(a, 1, "seed N");
        // Whole numbers up to 2^53, the largest a decimal word gives exactly.
        Random::InitState(static_cast<std::uint64_t>(ParseInteger(a[0], "seed", 0, std::int64_t{1} << 53)));
    });
    AddCommand("frames", [this](const Args& a) {
        NeedArgs(a, 1, "frames N");
        // The upper limit keeps the count within an int.
        engine_.RunFrames(static_cast<int>(ParseInteger(a[0], "frame count", 0, 100'000'000)));
    });
    AddCommand("seconds", [this](const Args& a) {
        NeedArgs(a, 1, "seconds S");
        const double s = ParseNumber(a[0], "seconds");
        if (Time::timeScale() <= 0) Fail("seconds: game time is paused (time scale 0)");
        engine_.RunSeconds(s);
    });
    AddCommand("set", [](const Args& a) {
        NeedArgs(a, 2, "set PATH VALUE");
        try {
            // Turning a runtime_error into Fail gives the bare message; other exceptions reach
            // RunText and are printed with "error:" before them.
            ValuePath::Write(a[0], ParseLiteral(a[1]));
        } catch (const std::runtime_error& e) {
            Fail(e.what());
        }
    });
    AddCommand("dump", [this](const Args& a) {
        NeedArgs(a, 1, "dump PATH");
        try {
            out_ << ValuePath::Dump(a[0]).dump(2) << "\n";
        } catch (const std::runtime_error& e) {
            Fail(e.what());
        }
    });
    AddCommand("echo", [this](const Args& a) {
        for (size_t i = 0; i < a.size(); ++i) out_ << (i ? " " : "") << a[i];
        out_ << "\n";
    });
    EngineCommands::Register(*this);
}

void ScriptRunner::Expect(const Args& a, const std::string& text) {
    NeedArgs(a, 3, "expect PATH OP VALUE");
    // The operator is checked before the path is read, so a typing mistake is reported even when
    // the path would fail too.
    if (std::find(std::begin(kOps), std::end(kOps), a[1]) == std::end(kOps)) Fail("unknown operator " + a[1]);
    nlohmann::json actual;
    try {
        actual = ValuePath::Read(a[0]);
    } catch (const std::runtime_error& e) {
        Fail(std::string("expect ") + text + ": " + e.what());
    }
    nlohmann::json expected;
    try {
        expected = ExpectedValue(actual, a[2]);
    } catch (const std::runtime_error& e) {
        Fail(std::string("expect ") + text + ": " + e.what());
    }
    if (!Compare(actual, a[1], expected))
        Fail("expect " + text + " failed: actual " + a[0] + " = " + actual.dump() +
             (!a[2].empty() && a[2][0] == '@' ? ", " + a[2].substr(1) + " = " + expected.dump()
                                              : std::string()));
}

void ScriptRunner::WaitUntil(const Args& a, const std::string& text) {
    NeedArgs(a, 4, "wait-until PATH OP VALUE TIMEOUT");
    const double timeout = ParseNumber(a[3], "timeout");
    const double until = Time::timeAsDouble() + timeout;
    // Frames are bounded too, so a paused game cannot hang the run.
    const long maxFrames = static_cast<long>(timeout / engine_.options().fixedFrameTime) * 4 + 240;
    nlohmann::json actual;
    // The condition is tested before a frame runs, so one that already holds returns without
    // advancing the game, and a timeout of 0 tests it once. An @ path is read again on each pass,
    // so both sides may change.
    for (long f = 0;; ++f) {
        try {
            actual = ValuePath::Read(a[0]);
            if (Compare(actual, a[1], ExpectedValue(actual, a[2]))) return;
        } catch (const std::runtime_error& e) {
            // A path that cannot be read yet is no failure while waiting. The error takes the
            // value's place, so a timeout shows why the last read failed.
            actual = std::string("(") + e.what() + ")";
        }
        // A requested quit ends the wait as well, and is reported as a failure like a timeout.
        if (Time::timeAsDouble() >= until || f >= maxFrames || engine_.quitRequested()) break;
        engine_.Frame();
    }
    Fail("wait-until " + text + " timed out after " + a[3] + " s: actual " + a[0] + " = " + actual.dump());
}

// Returns 2 when the script cannot be opened, which keeps it apart from RunText's 1 for a failed
// line and 0 for a finished run.
int ScriptRunner::RunFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        out_ << path << ": cannot open the script\n";
        return 2;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return RunText(ss.str(), path);
}

int ScriptRunner::RunText(const std::string& text, const std::string& source) {
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines count too, so the reported number matches the script's own
        // lines.
        ++number;
        try {
            const Args words = Tokenize(line);
            if (words.empty()) continue;
            const Args args(words.begin() + 1, words.end());
            const std::string rest = line.substr(line.find(words[0]) + words[0].size());
            // This text serves the messages; the commands get their arguments from the words.
            // Without any arguments, both searches below find nothing and the text simply ends up
            // empty.
            std::string expr = rest.substr(0, rest.find('#'));
            expr.erase(0, expr.find_first_not_of(" \t"));
            expr.erase(expr.find_last_not_of(" \t\r") + 1);
            if (words[0] == "expect")
                Expect(args, expr);
            else if (words[0] == "wait-until")
                WaitUntil(args, expr);
            else if (auto it = commands_.find(words[0]); it != commands_.end())
                it->second(args);
            else
                Fail("unknown command '" + words[0] + "'");
        } catch (const ScriptError& e) {
            // The first failing line ends the script; the lines after it are not run.
            out_ << source << ":" << number << ": " << e.message << "\n";
            return 1;
        } catch (const std::exception& e) {
            out_ << source << ":" << number << ": error: " << e.what() << "\n";
            return 1;
        }
        // A quit caused by the script itself skips the remaining lines and still counts as
        // success.
        if (engine_.quitRequested()) break;
    }
    return 0;
}

}  // namespace engine
