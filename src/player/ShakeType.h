#pragma once
// Strength of a requested haptic pulse; None means nothing is pending.
enum class ShakeType { None = 0, Light = 1, Medium = 2, Heavy = 3 };
