#pragma once
// Who the program is. The engine knows no game: the game tells it at start-up
// its name (window title, network user agent), the folder it keeps under the
// user's data and configuration folders, and the data subfolder inside it.
#include <string>

namespace engine {

struct AppIdentity {
    std::string name = "App";
    std::string folder = "app";       // $XDG_DATA_HOME/<folder>/, $XDG_CONFIG_HOME/<folder>/
    std::string dataFolder = "Data";  // $XDG_DATA_HOME/<folder>/<dataFolder>/
    std::string version = "0";

    static const AppIdentity& Get() { return Slot(); }
    static void Set(AppIdentity identity) { Slot() = std::move(identity); }

private:
    static AppIdentity& Slot() {
        static AppIdentity identity;
        return identity;
    }
};

}  // namespace engine
