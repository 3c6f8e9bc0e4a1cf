#pragma once

namespace RyxBase::GameTemplates::PathTracingGame {

inline constexpr const char* kPathDrawingGame = "PathDrawing";
inline constexpr const char* kTracingCharactersGame = "TracingCharacters";
inline constexpr const char* kPathLine = "PathLine";
inline constexpr const char* kPathRunner = "PathRunner";

// The path drawing and tracing characters games, their line and their runners, as object templates.
void RegisterPathTracingGames();

} // namespace RyxBase::GameTemplates::PathTracingGame
