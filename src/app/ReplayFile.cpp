/*
 * Writes a recorded run as lines of text and reads it back. ToText puts the header lines first,
 * then one line per event, then the end line; FromText tells these apart by the first word of each
 * line and hands them to ReadHeader, EventFrom or ReadEnd. Writer and reader must change together,
 * because a header key the reader does not know is an error. Save and Load only wrap the two with
 * file access.
 */
#include "app/ReplayFile.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {
using Type = engine::InputEvent::Type;

constexpr const char* kMagic = "pellmark-replay 1";

// Short names keep a long run's file small; the order follows InputEvent::Type.
constexpr std::array<const char*, 9> kTypeNames = {"pd", "pu", "pm", "td", "tu", "tm", "tc", "kd", "ku"};

// The type is used as a table index without a range check, so a new InputEvent::Type needs its
// name added at the same position.
const char* TypeName(Type t) {
    return kTypeNames[static_cast<std::size_t>(t)];
}

Type TypeFrom(const std::string& name, int line) {
    for (std::size_t i = 0; i < kTypeNames.size(); ++i)
        if (name == kTypeNames[i]) return static_cast<Type>(i);
    throw std::runtime_error("line " + std::to_string(line) + ": unknown input event '" + name + "'");
}

bool IsKey(Type t) {
    return t == Type::KeyDown || t == Type::KeyUp;
}

// Shortest text that reads back as the same float.
std::string FloatText(float v) {
    // Nine significant digits are enough to tell any two floats apart, and %g drops trailing
    // zeros: 270 is written as "270", 0.1f as "0.100000001".
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(v));
    return text;
}

std::string EventLine(const ReplayFile::Event& e) {
    std::string line = std::to_string(e.frame) + ' ' + TypeName(e.event.type);
    if (IsKey(e.event.type)) return line + ' ' + std::to_string(static_cast<int>(e.event.key));
    return line + ' ' + FloatText(e.event.position.x) + ' ' + FloatText(e.event.position.y) + ' ' +
           std::to_string(e.event.id);
}

// The caller has already taken the frame number from the stream, so reading starts at the event
// name.
ReplayFile::Event EventFrom(std::istringstream& in, long frame, int line) {
    ReplayFile::Event e;
    e.frame = frame;
    std::string type;
    in >> type;
    e.event.type = TypeFrom(type, line);
    if (IsKey(e.event.type)) {
        int key = 0;
        in >> key;
        e.event.key = static_cast<engine::KeyCode>(key);
    } else {
        in >> e.event.position.x >> e.event.position.y >> e.event.id;
    }
    // One test covers every field above, since a failed read makes the later ones fail too.
    if (in.fail()) throw std::runtime_error("line " + std::to_string(line) + ": a broken input event");
    return e;
}

void ReadHeader(ReplayFile& f, const std::string& key, std::istringstream& in, int line) {
    std::string rest;
    // Takes the rest of the line, not one word, because the JSON values may contain spaces.
    std::getline(in >> std::ws, rest);
    try {
        if (key == "build")
            f.build = rest;
        else if (key == "content")
            f.content = rest;
        else if (key == "seed")
            f.seed = std::stoull(rest);
        else if (key == "clock")
            f.clock = std::stod(rest);
        else if (key == "start-level")
            f.startLevel = std::stoi(rest);
        else if (key == "settings")
            f.settings = nlohmann::json::parse(rest);
        else if (key == "save")
            f.save = nlohmann::json::parse(rest);
        else if (key == "size") {
            if (std::sscanf(rest.c_str(), "%dx%d", &f.width, &f.height) != 2)
                throw std::invalid_argument(rest);
        } else
            throw std::invalid_argument(key);
    } catch (const std::exception&) {
        // Bad numbers, bad JSON and unknown keys all arrive here and leave as one kind of error
        // that names the line.
        throw std::runtime_error("line " + std::to_string(line) + ": cannot read '" + key + " " + rest + "'");
    }
}

void ReadEnd(ReplayFile& f, std::istringstream& in, int line) {
    std::string events, hash, save, eventHash;
    in >> f.endFrame >> events >> f.digest.events >> hash >> eventHash >> save >> f.digest.saveHash;
    // The fixed words between the values are checked too, so a missing value cannot shift the
    // others unnoticed.
    if (in.fail() || events != "events" || hash != "hash" || save != "save")
        throw std::runtime_error("line " + std::to_string(line) + ": a broken end line");
    f.digest.eventHash = std::stoull(eventHash, nullptr, 16);
}
}  // namespace

std::string ReplayFile::ToText() const {
    char clockText[40];
    // A stream's default six digits would turn 1798070400 into 1.79807e+09 and lose the time; this
    // gives 1798070400.000.
    std::snprintf(clockText, sizeof clockText, "%.3f", clock);
    std::ostringstream out;
    out << kMagic << "\nbuild " << build << "\ncontent " << content << "\nseed " << seed << "\nsize " << width
        << 'x' << height << "\nclock " << clockText << "\nstart-level " << startLevel << "\nsettings "
        << settings.dump() << "\nsave " << save.dump() << "\n";
    for (const Event& e : events) out << EventLine(e) << '\n';
    out << "end " << endFrame << " events " << digest.events << " hash " << digest.EventHash() << " save "
        << digest.saveHash << '\n';
    return out.str();
}

ReplayFile ReplayFile::FromText(const std::string& text) {
    std::istringstream lines(text);
    std::string lineText;
    if (!std::getline(lines, lineText) || lineText != kMagic)
        throw std::runtime_error("not a replay file (its first line is not '" + std::string(kMagic) + "')");
    ReplayFile f;
    bool ended = false;
    // Counting starts at 2 because the first line was read above, so errors give the line number
    // an editor shows.
    for (int line = 2; std::getline(lines, lineText); ++line) {
        if (lineText.empty() || lineText[0] == '#') continue;
        std::istringstream in(lineText);
        std::string first;
        in >> first;
        if (first == "end") {
            ReadEnd(f, in, line);
            ended = true;
        } else if (!first.empty() && std::isdigit(static_cast<unsigned char>(first[0]))) {
            f.events.push_back(EventFrom(in, std::stol(first), line));
        } else {
            ReadHeader(f, first, in, line);
        }
    }
    // The end line is written last, so its absence shows that the text is incomplete.
    if (!ended) throw std::runtime_error("the replay has no end line (the recording was cut short)");
    return f;
}

ReplayFile ReplayFile::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str());
}

bool ReplayFile::Save(const std::string& path) const {
    // Binary mode keeps line ends as a bare \n on every platform; a \r would make FromText's
    // comparison of the first line fail.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << ToText();
    return static_cast<bool>(out);
}
