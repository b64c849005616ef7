#pragma once

#include <cmath>

namespace nestfall {

/// A point or direction in world units (or pixels, for screen positions). Plain value type.
struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}

  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
  constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
  constexpr bool operator==(const Vector3&) const = default;

  [[nodiscard]] float Magnitude() const { return std::sqrt(x * x + y * y + z * z); }
};

/// Distance over all three coordinates, as the board's rules measure it.
[[nodiscard]] inline float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

struct Vector2 {
  float x = 0;
  float y = 0;
  constexpr bool operator==(const Vector2&) const = default;
};

}  // namespace nestfall
