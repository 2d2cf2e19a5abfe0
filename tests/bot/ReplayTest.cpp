// A recorded run replays to the same end: a bot run recorded headless or in the
// window, from a saved game with coins, plays again headless with the same digest;
// a replay whose input was changed ends differently and says so; one from another
// content version is refused with one line before it plays.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/ReplayFile.h"
#include "support/TempFolder.h"

namespace {
namespace fs = std::filesystem;

// PM_BINARY_DIR has to be defined by the build. The tests start the built program from that
// folder, so it must exist before they run.
std::string Pellmark() {
    return std::string(PM_BINARY_DIR) + "/pellmark";
}

// Runs the program through the shell and returns its exit code. Settings in env stand before the
// command, so they hold for that one run and not for the test process. Both output streams go to
// the log, which a later run with the same log path overwrites.
int Game(const std::string& args, const fs::path& log, const std::string& env = "") {
    const std::string cmd = env + " " + Pellmark() + " " + args + " > " + log.string() + " 2>&1";
    const int status = std::system(cmd.c_str());
    // std::system gives a wait status, not the exit code, so codes such as 8 and 9 must be
    // unpacked first. A run that did not exit normally gives -1, which no test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened reads as empty text, not as an error.
std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A saved game with coins, so the replay must start from the recorded save (the bot shops with them).
void SaveCoins(const fs::path& folder, const fs::path& data) {
    const fs::path script = folder / "coins.pmscript";
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the game reads it.
    std::ofstream(script) << "frames 2\nset GameMenu.Coin 3000\ncall GameMenu.SetPlayerData\nframes 2\n";
    // ASSERT_EQ may only stand in a function returning void, and on failure it leaves this helper
    // alone: the caller still goes on.
    ASSERT_EQ(
        Game("--headless --data-dir " + data.string() + " --script " + script.string(), folder / "coins.txt"),
        0);
}

// Coins first, then the recording, both on the same data folder, so that the recorded run starts
// from the 3000 coins. The checks are EXPECT because the function must return a replay even when
// the run failed.
ReplayFile RecordLevelOne(const fs::path& folder) {
    const fs::path data = folder / "data";
    SaveCoins(folder, data);
    const fs::path file = folder / "run.pmreplay";
    EXPECT_EQ(Game("--headless --autoplay --levels 1 --seed 5 --data-dir " + data.string() + " --record " +
                       file.string() + " --log-level warn",
                   folder / "record.txt"),
              0)
        << Read(folder / "record.txt");
    return ReplayFile::Load(file.string());
}
}  // namespace

// One recording is replayed twice: unchanged, which must exit with 0, and with its starting save
// emptied, which must exit with 8.
TEST(ReplayTest, ARecordedBotLevelReplaysToTheSameDigestAndAChangedOneDoesNot) {
    TempFolder temp;
    const ReplayFile recorded = RecordLevelOne(temp.path());
    ASSERT_FALSE(recorded.events.empty());
    EXPECT_EQ(recorded.startLevel, 1);
    EXPECT_EQ(recorded.save.value("PPKey_CoinCount", 0), 3000) << "the saved game with coins";
    const fs::path file = temp.path() / "run.pmreplay";
    // The replays' scratch saved games go under a temp folder of this test's, which they leave empty.
    const fs::path scratch = temp.path() / "tmp";
    fs::create_directories(scratch);
    // The replay takes its temporary folder from TMPDIR, so whatever it forgets to delete shows up
    // in scratch and nowhere else.
    const std::string env = "TMPDIR=" + scratch.string();
    EXPECT_EQ(Game("--headless --replay " + file.string(), temp.path() / "replay.txt", env), 0)
        << Read(temp.path() / "replay.txt");
    EXPECT_NE(Read(temp.path() / "replay.txt").find("the same end as recorded"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(scratch)) << "the replay's data folder is left behind";

    // Without the coins of the starting save the bot shops otherwise: another end.
    ReplayFile poorer = recorded;
    // The seed, the events and the recorded digest stay as they were, so the starting save alone
    // can cause the different end.
    poorer.save = nlohmann::json::object();
    ASSERT_TRUE(poorer.Save((temp.path() / "poorer.pmreplay").string()));
    EXPECT_EQ(Game("--headless --replay " + (temp.path() / "poorer.pmreplay").string(),
                   temp.path() / "poorer.txt", env),
              8);
    EXPECT_NE(Read(temp.path() / "poorer.txt").find("a different end"), std::string::npos);
    EXPECT_TRUE(fs::is_empty(scratch)) << "a replay that ends differently leaves its data folder behind";
    // This looks at the log of the first, unchanged replay again: a matching end must not print
    // the word "error" either.
    EXPECT_EQ(Read(temp.path() / "replay.txt").find("error"), std::string::npos)
        << Read(temp.path() / "replay.txt");
}

TEST(ReplayTest, ARunRecordedInTheWindowReplaysHeadless) {
    TempFolder temp;
    const fs::path file = temp.path() / "window.pmreplay";
    // Without --headless the game takes its window path; the offscreen and dummy drivers let that
    // work on a machine with no display or sound.
    ASSERT_EQ(Game("--autoplay --seconds 4 --seed 2 --data-dir " + (temp.path() / "data").string() +
                       " --record " + file.string() + " --log-level warn",
                   temp.path() / "record.txt",
                   // The GL driver keeps a few blocks to the end, as in the screen checks.
                   "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0"),
              0)
        << Read(temp.path() / "record.txt");
    EXPECT_GT(ReplayFile::Load(file.string()).events.size(), 0u) << "the bot's taps in the menu";
    EXPECT_EQ(Game("--headless --replay " + file.string(), temp.path() / "replay.txt"), 0)
        << Read(temp.path() / "replay.txt");
}

// Exit code 9 stands for a refused replay, apart from 8 for one that played and ended differently.
TEST(ReplayTest, AReplayOfAnotherContentOrBuildIsRefusedWithOneLine) {
    TempFolder temp;
    ReplayFile f;
    f.endFrame = 10;
    for (const char* field : {"content", "build"}) {
        // A file whose other version is right: only the named one differs.
        const fs::path probe = temp.path() / "probe.pmreplay";
        // The probe is recorded by the program under test, so both its versions match until one is
        // overwritten below.
        ASSERT_EQ(Game("--headless --frames 1 --record " + probe.string() + " --data-dir " +
                           (temp.path() / "data").string() + " --log-level warn",
                       temp.path() / "probe.txt"),
                  0);
        ReplayFile other = ReplayFile::Load(probe.string());
        (std::string(field) == "content" ? other.content : other.build) = "0123456789abcdef";
        const fs::path file = temp.path() / (std::string(field) + ".pmreplay");
        ASSERT_TRUE(other.Save(file.string()));
        const fs::path log = temp.path() / (std::string(field) + ".txt");
        EXPECT_EQ(Game("--headless --replay " + file.string(), log), 9);
        const std::string text = Read(log);
        // For the field "content" the log must hold "recorded over content 0123456789abcdef", for
        // "build" the same with "by build".
        EXPECT_NE(
            text.find(std::string("recorded ") +
                      (std::string(field) == "content" ? "over content" : "by build") + " 0123456789abcdef"),
            std::string::npos)
            << text;
        // One newline in the joined output means the refusal is all that was printed.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
    }
}

// Writes a replay to text and reads it back, with values chosen to show any loss: a clock with a
// half second, very small and long fractions, and a hash too large for a signed 64-bit number.
TEST(ReplayTest, TheFileKeepsEveryEventExactlyAndRefusesABrokenOne) {
    ReplayFile f;
    f.build = "b";
    f.content = "c";
    f.seed = 12;
    f.clock = 1798070400.5;
    f.startLevel = 3;
    f.settings = {{"bot", {{"skill", "expert"}}}};
    f.save = {{"Coin", 500}, {"Volume", 0.25}, {"Name", "a b"}};
    using T = engine::InputEvent::Type;
    f.events.push_back({0, {T::PointerDown, {270.123456f, 95.5f}, 0, engine::KeyCode::None}});
    f.events.push_back({0, {T::TouchMove, {1e-7f, 959.999f}, 3, engine::KeyCode::None}});
    f.events.push_back({41, {T::KeyDown, {0, 0}, 0, engine::KeyCode::Escape}});
    f.endFrame = 42;
    f.digest.events = 7;
    f.digest.eventHash = 0xfedcba9876543210ull;
    f.digest.saveHash = "00aa";
    const ReplayFile back = ReplayFile::FromText(f.ToText());
    // Equal texts alone would miss a digit dropped in writing, since both sides would lack it. The
    // field checks below compare with the original values.
    EXPECT_EQ(back.ToText(), f.ToText());
    ASSERT_EQ(back.events.size(), 3u);
    EXPECT_EQ(back.events[0].event.position.x, 270.123456f);
    EXPECT_EQ(back.events[1].event.position.x, 1e-7f);
    EXPECT_EQ(back.events[2].event.key, engine::KeyCode::Escape);
    EXPECT_EQ(back.save, f.save);
    EXPECT_EQ(back.digest.eventHash, f.digest.eventHash);

    const std::string text = f.ToText();
    // Cuts the text at its last "end ", as if writing had stopped before the closing line.
    const std::string cut = text.substr(0, text.rfind("end "));
    // Four ways to be broken: no header, no end line, an event after the end, and a seed that is
    // not a number.
    for (const std::string& broken :
         {std::string("hello\n"), cut, text + "5 zz 1 2 0\n",
          std::string("pellmark-replay 1\nseed x\nend 1 events 0 hash 0 save 0\n")}) {
        EXPECT_THROW(ReplayFile::FromText(broken), std::runtime_error) << broken;
    }
}
