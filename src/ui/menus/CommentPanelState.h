#pragma once
// Which question of the rate prompt is shown.
enum class CommentPanelState { One = 0, Two = 1 };
