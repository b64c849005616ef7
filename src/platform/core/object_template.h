#pragma once

#include <functional>
#include <memory>
#include <string>

namespace nestfall {

class GameObject;

/// A named recipe for an object tree: `build` fills a fresh object with its components and
/// children. Scene builders make templates; scripts only instantiate them.
struct ObjectTemplate {
  std::string name;
  std::function<void(GameObject&)> build;
};

using TemplateRef = std::shared_ptr<const ObjectTemplate>;

[[nodiscard]] inline TemplateRef MakeTemplate(std::string name,
                                              std::function<void(GameObject&)> build) {
  return std::make_shared<const ObjectTemplate>(ObjectTemplate{std::move(name), std::move(build)});
}

}  // namespace nestfall
