#pragma once
// Sounds the player hears as their own, at full volume (blasts, a head shot, a gate hit): they
// play at the main camera.
#include <string_view>

class CameraSound {
public:
    // Plays the sound resource at the main camera's position; nothing for an empty path.
    static void Play(std::string_view path);
};
