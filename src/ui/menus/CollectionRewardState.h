#pragma once
// Where a collection reward stands.
enum class CollectionRewardState { Locked = 0, CanGet = 1, Rewarded = 2 };
