#pragma once

inline constexpr const char* kPopItMazeTemplate = "PopItMaze";
inline constexpr int kPopItMazeCount = 3;

// The game "PopItMaze" and its mazes "PopItMaze_0" .. "_2", carved by the maze generator.
void RegisterPopItMaze();
