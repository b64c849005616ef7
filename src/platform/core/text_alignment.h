#pragma once

namespace nestfall {

/// Where the lines of a text sit across its rectangle.
enum class TextAlignment { kLeft, kCenter, kRight };

}  // namespace nestfall
