#pragma once
// What a message box shows: its text and what its two buttons run (either may be empty).
// Raised with "EventShowMessageBox" (bool show, MessageBoxModel).
#include <functional>
#include <string>

struct MessageBoxModel {
    std::string Content;
    std::function<void()> OKCallback;
    std::function<void()> CloseCallback;
};
