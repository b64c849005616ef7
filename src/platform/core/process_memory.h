#pragma once

namespace nestfall {

/// How the process hands memory back to the system. A game that runs for hours must not keep
/// the high-water mark of its start-up: the pictures, sounds and music are painted and
/// synthesised on worker threads into large buffers that are freed again at once.
class ProcessMemory {
 public:
  /// Large blocks (pictures, clips, frames) go straight back to the system when freed, and all
  /// threads share a few pools rather than one pool each. Call first thing in `main`, before
  /// any thread starts.
  static void ReturnLargeBlocksOnFree();
  /// Hands back what the pools hold free now (after a scene load, say). Cheap enough per load.
  static void ReturnFreeMemory();
};

}  // namespace nestfall
