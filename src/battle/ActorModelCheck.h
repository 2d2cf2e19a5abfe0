#pragma once
// Refuses, at load, an enemy model that lacks a node the actor looks up, so a
// broken model fails with its file and record named instead of mid-level.
#include <string>
#include <string_view>

class ActorModelCheck {
public:
    // Checks the model (and its shrunken variant) of every actor record.
    // Throws DataLoadError naming the model file, the record and the missing node.
    static void CheckAll();
    // The same for one record's model path ("Avatars/Zombie_Walker").
    static void Check(const std::string& actorId, const std::string& modelPath);

private:
    static bool HasActiveNode(const std::string& modelPath, std::string_view name, int depth);
};
