#pragma once
// Sounds the player hears as their own, at full volume (blasts, a head shot, a gate hit): they
// play at the main camera.
#include <string>

class CameraSound {
public:
    // Plays the sound resource at the main camera's position; nothing for an empty path.
    static void Play(const std::string& path);
};
