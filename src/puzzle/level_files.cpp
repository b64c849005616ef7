/*
 * Loads a level's grid text and then its settings text, hands each to its reader and stops at the
 * first fault. A reader knows just the line of a fault, so FaultIn adds the file the resource
 * stands for.
 */
#include "puzzle/level_files.h"

#include <optional>
#include <utility>

#include "platform/core/resources.h"

namespace nestfall {
namespace {

LevelFault FaultIn(const Resources& resources, const std::string& resource, int line,
                   std::string message) {
  std::string where = resources.FileFor(resource).string();
  if (line > 0) where += ":" + std::to_string(line);
  return {std::move(where), std::move(message)};
}

constexpr const char* kUnreadable = "the file is missing or cannot be read";

}  // namespace

std::variant<Level, LevelFault> LoadLevel(const Resources& resources, int level,
                                          const HasEggTemplate& hasTemplate) {
  const std::string gridResource = LevelGridResource(level);
  const std::optional<std::string> gridText = resources.LoadText(gridResource);
  if (!gridText) return FaultIn(resources, gridResource, 0, kUnreadable);
  auto grid = ReadLevelGrid(*gridText, hasTemplate);
  if (const auto* fault = std::get_if<LevelFileError>(&grid)) {
    return FaultIn(resources, gridResource, fault->line, fault->message);
  }

  const std::string settingsResource = LevelSettingsResource(level);
  const std::optional<std::string> settingsText = resources.LoadText(settingsResource);
  if (!settingsText) return FaultIn(resources, settingsResource, 0, kUnreadable);
  auto settings = ReadLevelSettings(*settingsText);
  if (const auto* fault = std::get_if<LevelFileError>(&settings)) {
    return FaultIn(resources, settingsResource, fault->line, fault->message);
  }
  // Both variants have been tested for a fault by now, so neither std::get can throw.
  return Level{std::move(std::get<LevelGrid>(grid)), std::get<LevelSettings>(settings)};
}

}  // namespace nestfall
