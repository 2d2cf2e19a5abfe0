#pragma once
// The axis a snapping carousel scrolls along.
enum class ScrollDir_UGUI { Horizontal = 0, Vertical = 1 };
