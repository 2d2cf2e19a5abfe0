#pragma once
// The saved game as a whole: the player state's keys and UserData's, loaded
// at start-up and written at every save point as one store transaction, so a
// save point is stored whole or not at all.
namespace engine {
class KeyValueStore;
}
class PlayerState;

class PlayerDataStore {
public:
    // Reads the player state's keys (unlocked lists without repeats, the two maps), then
    // UserData.
    static void Load(PlayerState& player);
    static void Load(PlayerState& player, engine::KeyValueStore& store);
    // Writes the player state's keys, then UserData, in one transaction; false when it was not
    // stored (the previous save point stays whole).
    static bool Save(const PlayerState& player);
    static bool Save(const PlayerState& player, engine::KeyValueStore& store);
};
