#pragma once

namespace nestfall {

class Engine;
class GameObject;

/// The scene object that carries the game master and its click sound. Every scene builder adds
/// one, so any scene can be started directly; the copy that arrives with a later scene load
/// removes itself in its creation step. Also adds the stored progress to the state dump.
GameObject& AddGameMasterObject(Engine& engine);

}  // namespace nestfall
