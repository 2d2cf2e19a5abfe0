#pragma once
// Content that is wrong (a scene or prefab that cannot be built as written, a setting
// of the wrong shape) is reported here with its file, record and field named. Each
// report is logged as an error; the program decides what a fault means for the run
// (a headless run stops with a non-zero exit code, so a broken build of the content
// cannot pass as a run that played nothing).
#include <functional>
#include <string>

namespace engine {

class ContentFaults {
public:
    static void Report(const std::string& message);
    static int Count() { return count_; }
    static const std::string& First() { return first_; }
    // Runs after each report (the program stops a headless run there); none by default.
    static void SetHandler(std::function<void()> handler);
    // Forgets the reports (tests).
    static void Reset();

private:
    static inline int count_ = 0;
    static inline std::string first_;
    static inline std::function<void()> handler_;
};

}  // namespace engine
