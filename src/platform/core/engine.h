#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/core/engine_system.h"
#include "platform/core/game_time.h"
#include "platform/core/image.h"
#include "platform/core/input.h"
#include "platform/core/input_source.h"
#include "platform/core/json.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/scene_manager.h"
#include "platform/core/scheduler.h"
#include "platform/core/world.h"

namespace nestfall {

struct EngineOptions {
  std::uint32_t seed = 0;
  std::filesystem::path assetDir = Resources::DefaultRoot({});
  /// Where stored progress lives; empty means the user's data folder.
  std::filesystem::path dataDir;
  /// The file that names this machine, the key of its guarded saves; tests point it elsewhere.
  std::filesystem::path machineIdFile = "/etc/machine-id";
  bool logToStderr = true;
  int screenWidth = 540;
  int screenHeight = 960;
};

/// The running game: the world of objects, the clock, input, the scheduler, the scenes and the
/// systems that join the frame loop. Everything a script reaches goes through its engine; there
/// is no global one, so tests make as many as they like.
class Engine {
 public:
  /// The frame time of headless runs and tests.
  static constexpr float kFixedFrameSeconds = 1.0f / 60.0f;

  explicit Engine(EngineOptions options = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] World& world() { return *world_; }
  [[nodiscard]] GameTime& time() { return time_; }
  [[nodiscard]] Input& input() { return input_; }
  [[nodiscard]] Random& random() { return random_; }
  [[nodiscard]] Log& log() { return log_; }
  [[nodiscard]] const Resources& resources() const { return resources_; }
  [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
  [[nodiscard]] SceneManager& scenes() { return scenes_; }
  [[nodiscard]] const EngineOptions& options() const { return options_; }

  /// Screen size in pixels; the window updates it when resized.
  [[nodiscard]] int screenWidth() const { return screenWidth_; }
  [[nodiscard]] int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

  void SetInputSource(std::unique_ptr<InputSource> source) { inputSource_ = std::move(source); }
  /// Hands the current input source over, e.g. to one that wraps it.
  [[nodiscard]] std::unique_ptr<InputSource> TakeInputSource() { return std::move(inputSource_); }

  /// Adds a system to the frame loop; the engine owns it.
  template <class System>
  System& AddSystem(std::unique_ptr<System> system) {
    System& added = *system;
    systems_.push_back(std::move(system));
    foundSystems_.clear();
    return added;
  }
  /// The first system that is a System, or nullptr. Each type is searched for once per set of
  /// systems; scripts ask every frame.
  template <class System>
  [[nodiscard]] System* system() const {
    for (const FoundSystem& found : foundSystems_) {
      if (*found.type == typeid(System)) return static_cast<System*>(found.system);
    }
    System* first = FirstSystemThatIs<System>();
    foundSystems_.push_back({&typeid(System), first});
    return first;
  }

  /// Runs one frame of `realDeltaSeconds`, in the order the behaviour base describes.
  void Step(float realDeltaSeconds = kFixedFrameSeconds);
  /// Runs `frames` frames at the fixed frame time, or fewer if the game asks to quit.
  void RunFrames(long frames);

  /// The picture a window shows in its title bar; the game sets it.
  void SetWindowIcon(std::shared_ptr<const Image> icon) { windowIcon_ = std::move(icon); }
  [[nodiscard]] const std::shared_ptr<const Image>& windowIcon() const { return windowIcon_; }

  void RequestQuit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }

  /// Finds the centre (in pixels) of an active button by object name or handler name; the UI
  /// installs the finder. Scripted clicks use it.
  using ButtonFinder = std::function<std::optional<Vector2>(std::string_view)>;
  void SetButtonFinder(ButtonFinder finder) { buttonFinder_ = std::move(finder); }
  [[nodiscard]] std::optional<Vector2> FindButtonCentre(std::string_view name) const {
    return buttonFinder_ ? buttonFinder_(name) : std::nullopt;
  }

  /// Adds to the state dump; a reporter with the same id replaces the earlier one.
  using StateReporter = std::function<void(Json& state)>;
  void SetStateReporter(std::string id, StateReporter reporter);
  [[nodiscard]] Json DumpState();

  void NotifySceneLoaded();

 private:
  template <class System>
  [[nodiscard]] System* FirstSystemThatIs() const {
    for (const auto& candidate : systems_) {
      if (auto* match = dynamic_cast<System*>(candidate.get())) return match;
    }
    return nullptr;
  }

  EngineOptions options_;
  GameTime time_;
  Input input_;
  Random random_;
  Log log_;
  Resources resources_;
  Scheduler scheduler_{time_, log_};
  SceneManager scenes_;
  std::unique_ptr<World> world_;
  std::unique_ptr<InputSource> inputSource_;
  std::vector<std::unique_ptr<EngineSystem>> systems_;
  /// What system<T>() found, as the T pointer it returned (nullptr when none is a T); a handful
  /// of types, so a short list beats hashing their names.
  struct FoundSystem {
    const std::type_info* type;
    void* system;
  };
  mutable std::vector<FoundSystem> foundSystems_;
  std::vector<std::pair<std::string, StateReporter>> stateReporters_;
  ButtonFinder buttonFinder_;
  std::shared_ptr<const Image> windowIcon_;
  int screenWidth_;
  int screenHeight_;
  bool quitRequested_ = false;
};

}  // namespace nestfall
