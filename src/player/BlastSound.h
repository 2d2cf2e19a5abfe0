#pragma once
// Explosions are heard at full volume: their sound plays at the main camera.
#include <string>

class BlastSound {
public:
    // Plays the sound resource at the main camera's position; nothing for an empty path.
    static void Play(const std::string& path);
};
