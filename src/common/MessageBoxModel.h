#pragma once
// What a message box shows, raised with "EventShowMessageBox" (bool show, MessageBoxModel).
#include <functional>
#include <string>

struct MessageBoxModel {
    std::string Content;
    std::function<void()> OKCallback;     // may be empty
    std::function<void()> CloseCallback;  // may be empty
};
