#pragma once

namespace nestfall {

class Engine;

/// Adds the rounds' state (status, score, board eggs, open panels) to the state dump, from the
/// first load of each round's scene on. The engine owns what this installs.
void InstallRoundReports(Engine& engine);

}  // namespace nestfall
