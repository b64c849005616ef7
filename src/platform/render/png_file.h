#pragma once

#include <filesystem>
#include <string>

namespace nestfall {

struct Image;

/// Writes `image` as a PNG file with its alpha; false with the reason in `error` when it cannot
/// (always so in the browser build, which has no image library).
[[nodiscard]] bool SavePng(const Image& image, const std::filesystem::path& path,
                           std::string& error);

}  // namespace nestfall
