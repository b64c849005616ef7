#pragma once

#include <string>
#include <variant>

#include "puzzle/level_reader.h"

namespace nestfall {

class Resources;

/// A puzzle level as its two resources give it.
struct Level {
  LevelGrid grid;
  LevelSettings settings;
};

/// Why a level cannot be played: the resource at fault (as a file, with the line when there is
/// one) and what is wrong with it.
struct LevelFault {
  std::string where;
  std::string message;
};

/// Reads level `level`'s grid and settings from `resources`; the first fault when either is
/// missing, unreadable or malformed. Nothing is placed, so a broken level leaves no half-built
/// wall behind.
[[nodiscard]] std::variant<Level, LevelFault> LoadLevel(const Resources& resources, int level,
                                                        const HasEggTemplate& hasTemplate);

}  // namespace nestfall
