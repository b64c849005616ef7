#pragma once

namespace nestfall {

/// The game's scenes, by the index every scene load names.
inline constexpr int kHomeScene = 0;
inline constexpr int kEndlessScene = 1;
inline constexpr int kLevelMapScene = 2;
inline constexpr int kPuzzleScene = 3;

/// The frame rate every scene's controller asks for when it starts.
inline constexpr int kTargetFrameRate = 60;

}  // namespace nestfall
