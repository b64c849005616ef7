#pragma once

#include <future>

namespace nestfall {

/// How start-up work runs beside the main thread: on a thread of its own on the desktop, and in
/// the browser build, which has no threads, on the main thread when its result is asked for.
inline constexpr std::launch kSideBySide =
#ifdef __EMSCRIPTEN__
    std::launch::deferred;
#else
    std::launch::async;
#endif

}  // namespace nestfall
