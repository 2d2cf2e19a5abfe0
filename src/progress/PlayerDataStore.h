#pragma once
// The saved game as a whole: the flow controller's keys and UserData's, loaded
// at start-up and written at every save point as one store transaction, so a
// save point is stored whole or not at all.
namespace engine {
class KeyValueStore;
}
class GameFlow;

class PlayerDataStore {
public:
    // Reads the flow's keys (unlocked lists without repeats, the two maps), then UserData.
    static void Load(GameFlow& flow);
    static void Load(GameFlow& flow, engine::KeyValueStore& store);
    // Writes the flow's keys, then UserData, in one transaction; false when it was not stored
    // (the previous save point stays whole).
    static bool Save(const GameFlow& flow);
    static bool Save(const GameFlow& flow, engine::KeyValueStore& store);
};
