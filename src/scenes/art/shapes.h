/*
 * Models geometry as small value types that Painter::Fill queries through Distance and Bounds, as
 * template arguments without a base class. Wrappers such as Union, Grown and Outline hold other
 * shapes by value and adjust their answers, so they nest. Fill visits only Bounds plus the
 * feather, and from an uncovered pixel it may skip ahead by up to about half the distance. A box
 * that is too small therefore clips a shape, and a distance far above the true one leaves gaps.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace nestfall::art {

// Shapes for the painter, in pixels with y down. Each gives a signed distance to its edge
// (negative inside), which the painter turns into antialiased coverage, and a box it lies in.

struct Point {
  float x = 0;
  float y = 0;
};

struct Box {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;

  [[nodiscard]] Box Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  [[nodiscard]] Box United(const Box& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
};

[[nodiscard]] inline float Length(float x, float y) { return std::sqrt(x * x + y * y); }

[[nodiscard]] inline float Radians(float degrees) {
  return degrees * std::numbers::pi_v<float> / 180.0f;
}

struct Circle {
  float cx, cy, radius;
  [[nodiscard]] float Distance(float x, float y) const { return Length(x - cx, y - cy) - radius; }
  [[nodiscard]] Box Bounds() const { return {cx - radius, cy - radius, cx + radius, cy + radius}; }
};

/// An ellipse turned by `degrees` (clockwise on screen).
struct Ellipse {
  float cx, cy, rx, ry;
  float degrees = 0;

  [[nodiscard]] float Distance(float x, float y) const {
    float u = x - cx;
    float v = y - cy;
    if (degrees != 0) {
      const float c = std::cos(Radians(degrees));
      const float s = std::sin(Radians(degrees));
      const float ru = u * c + v * s;
      v = -u * s + v * c;
      u = ru;
    }
    // A close estimate of the true distance that stays exact on the edge.
    const float k0 = Length(u / rx, v / ry);
    // k0 is 1 on the edge, and k1 scales the result to pixels: with rx 20 and ry 10, the point 20
    // below the centre has k0 = 2 and k1 = 0.2, giving 2 * 1 / 0.2 = 10.
    const float k1 = Length(u / (rx * rx), v / (ry * ry));
    // Near the centre the quotient tends to 0 / 0; the shorter radius is the depth there.
    if (k1 < 1e-6f) return -std::min(rx, ry);
    return k0 * (k0 - 1) / k1;
  }
  [[nodiscard]] Box Bounds() const {
    // The longer radius on both axes encloses the ellipse at any turn.
    const float r = std::max(rx, ry);
    return {cx - r, cy - r, cx + r, cy + r};
  }
};

/// An egg standing upright: an ellipse whose width shrinks towards the top by `taper`.
struct EggShape {
  float cx, cy, rx, ry;
  float taper = 0.14f;

  [[nodiscard]] float Distance(float x, float y) const {
    const float v = y - cy;
    // Runs from 1 - taper at the top to 1 + taper at the bottom, and the clamp holds it there
    // beyond. With rx 50 and the default taper, the half width is about 46.3 midway below the
    // centre but 40.3 midway above it.
    const float widthScale = 1 + taper * std::clamp(v / ry, -1.0f, 1.0f);
    return Ellipse{0, 0, rx, ry}.Distance((x - cx) / widthScale, v);
  }
  [[nodiscard]] Box Bounds() const {
    return {cx - rx * (1 + taper), cy - ry, cx + rx * (1 + taper), cy + ry};
  }
};

struct RoundedBox {
  float x0, y0, x1, y1, radius;

  [[nodiscard]] float Distance(float x, float y) const {
    // Half extents of the box left after taking the radius off each side; a radius above half the
    // shorter side would turn one negative.
    const float hx = (x1 - x0) / 2 - radius;
    const float hy = (y1 - y0) / 2 - radius;
    const float qx = std::abs(x - (x0 + x1) / 2) - hx;
    const float qy = std::abs(y - (y0 + y1) / 2) - hy;
    // One of the first two terms is always 0: the length counts outside the inner box, the minimum
    // inside it. For a 100 by 40 box with radius 10, the centre gives 0 - 10 - 10 = -20.
    return Length(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
           radius;
  }
  [[nodiscard]] Box Bounds() const { return {x0, y0, x1, y1}; }
};

/// A line from a to b with round ends.
struct Capsule {
  float ax, ay, bx, by, halfWidth;

  [[nodiscard]] float Distance(float x, float y) const {
    const float ex = bx - ax;
    const float ey = by - ay;
    const float wx = x - ax;
    const float wy = y - ay;
    const float lengthSquared = ex * ex + ey * ey;
    // Clamping t to the segment is what rounds the ends; when both points coincide, t = 0 leaves a
    // circle.
    const float t =
        lengthSquared > 0 ? std::clamp((wx * ex + wy * ey) / lengthSquared, 0.0f, 1.0f) : 0.0f;
    return Length(wx - ex * t, wy - ey * t) - halfWidth;
  }
  [[nodiscard]] Box Bounds() const {
    return Box{std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by)}.Grown(
        halfWidth);
  }
};

/// A band of a circle from `startDegrees` sweeping `sweepDegrees` clockwise, with round ends.
struct Arc {
  float cx, cy, radius, halfWidth, startDegrees, sweepDegrees;

  [[nodiscard]] float Distance(float x, float y) const {
    const float u = x - cx;
    const float v = y - cy;
    float angle = std::atan2(v, u) * 180.0f / std::numbers::pi_v<float> - startDegrees;
    // fmod keeps the sign, so adding 360 and repeating brings the angle into 0 to 360: with a
    // start of 200, a point straight up gives -90 - 200 = -290, hence 70.
    angle = std::fmod(std::fmod(angle, 360.0f) + 360.0f, 360.0f);
    if (angle <= sweepDegrees) return std::abs(Length(u, v) - radius) - halfWidth;
    const auto endDistance = [&](float degrees) {
      const float a = Radians(degrees);
      return Length(u - radius * std::cos(a), v - radius * std::sin(a));
    };
    return std::min(endDistance(startDegrees), endDistance(startDegrees + sweepDegrees)) -
           halfWidth;
  }
  [[nodiscard]] Box Bounds() const { return Circle{cx, cy, radius + halfWidth}.Bounds(); }
};

// A closed outline of straight edges, wound either way and concave if need be. The list must not
// be empty, and neighbouring points, last and first included, must differ, since each edge's
// squared length is inverted.
class Polygon {
 public:
  explicit Polygon(std::vector<Point> points) : points_(std::move(points)) {
    // Seeded from the first point, because uniting with a default box would pull in (0, 0).
    box_ = {points_[0].x, points_[0].y, points_[0].x, points_[0].y};
    for (std::size_t i = 0, j = points_.size() - 1; i < points_.size(); j = i++) {
      const float ex = points_[j].x - points_[i].x;
      const float ey = points_[j].y - points_[i].y;
      edges_.push_back({ex, ey, 1.0f / (ex * ex + ey * ey)});
      box_ = box_.United({points_[i].x, points_[i].y, points_[i].x, points_[i].y});
    }
  }

  [[nodiscard]] float Distance(float x, float y) const {
    const std::size_t n = points_.size();
    // Squared distances are compared throughout, so a single root at the end is enough.
    float best = (x - points_[0].x) * (x - points_[0].x) + (y - points_[0].y) * (y - points_[0].y);
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      const Edge& e = edges_[i];
      const float wx = x - points_[i].x;
      const float wy = y - points_[i].y;
      const float t = std::clamp((wx * e.x + wy * e.y) * e.inverseLengthSquared, 0.0f, 1.0f);
      const float bx = wx - e.x * t;
      const float by = wy - e.y * t;
      best = std::min(best, bx * bx + by * by);
      // Each edge crossed by a ray to the right flips `inside`. Pairing >= with < gives a vertex
      // on the ray to only one of two edges that pass through its height, so that crossing is not
      // counted twice.
      const bool up = y >= points_[i].y;
      const bool down = y < points_[j].y;
      const bool left = e.x * wy > e.y * wx;
      if ((up && down && left) || (!up && !down && !left)) inside = !inside;
    }
    return inside ? -std::sqrt(best) : std::sqrt(best);
  }
  [[nodiscard]] Box Bounds() const { return box_; }

 private:
  struct Edge {
    float x, y, inverseLengthSquared;
  };
  std::vector<Point> points_;
  std::vector<Edge> edges_;
  Box box_;
};

/// A star of `tips` points around (cx, cy), the first tip at `degrees` (0 is straight up).
[[nodiscard]] inline Polygon StarPolygon(float cx, float cy, float outer, float inner, int tips,
                                         float degrees = 0) {
  std::vector<Point> points;
  for (int i = 0; i < tips * 2; ++i) {
    const float radius = i % 2 == 0 ? outer : inner;
    // Vertices alternate between the two radii every 180 / tips degrees: 5 tips give 10 points 36
    // degrees apart, clockwise from the first tip.
    const float a = Radians(degrees + 180.0f * static_cast<float>(i) / static_cast<float>(tips));
    points.push_back({cx + radius * std::sin(a), cy - radius * std::cos(a)});
  }
  return Polygon(std::move(points));
}

template <class A, class B>
struct Union {
  A a;
  B b;
  [[nodiscard]] float Distance(float x, float y) const {
    return std::min(a.Distance(x, y), b.Distance(x, y));
  }
  [[nodiscard]] Box Bounds() const { return a.Bounds().United(b.Bounds()); }
};
// Deduction guide, so that Union{a, b} works without naming both types; the wrappers below have
// guides for the same reason.
template <class A, class B>
Union(A, B) -> Union<A, B>;

template <class A, class B>
struct Intersection {
  A a;
  B b;
  [[nodiscard]] float Distance(float x, float y) const {
    return std::max(a.Distance(x, y), b.Distance(x, y));
  }
  // The overlap cannot leave A, so its box is enough; putting the smaller shape first saves
  // pixels.
  [[nodiscard]] Box Bounds() const { return a.Bounds(); }
};
template <class A, class B>
Intersection(A, B) -> Intersection<A, B>;

/// A with B cut out of it.
template <class A, class B>
struct Difference {
  A a;
  B b;
  [[nodiscard]] float Distance(float x, float y) const {
    // Negating B's distance turns it inside out: a point 5 inside A and 2 inside B gives max(-5,
    // 2) = 2, which is outside.
    return std::max(a.Distance(x, y), -b.Distance(x, y));
  }
  [[nodiscard]] Box Bounds() const { return a.Bounds(); }
};
template <class A, class B>
Difference(A, B) -> Difference<A, B>;

/// The shape grown outward by `by` pixels (shrunk when negative), which also rounds corners.
template <class S>
struct Grown {
  S shape;
  float by;
  [[nodiscard]] float Distance(float x, float y) const { return shape.Distance(x, y) - by; }
  // A negative `by` keeps the original box, larger than needed but still enclosing.
  [[nodiscard]] Box Bounds() const { return shape.Bounds().Grown(std::max(by, 0.0f)); }
};
template <class S>
Grown(S, float) -> Grown<S>;

/// A band `halfWidth` either side of the shape's edge.
template <class S>
struct Outline {
  S shape;
  float halfWidth;
  [[nodiscard]] float Distance(float x, float y) const {
    return std::abs(shape.Distance(x, y)) - halfWidth;
  }
  [[nodiscard]] Box Bounds() const { return shape.Bounds().Grown(halfWidth); }
};
template <class S>
Outline(S, float) -> Outline<S>;

/// The shape moved by (dx, dy).
template <class S>
struct Moved {
  S shape;
  float dx, dy;
  [[nodiscard]] float Distance(float x, float y) const { return shape.Distance(x - dx, y - dy); }
  [[nodiscard]] Box Bounds() const {
    const Box b = shape.Bounds();
    return {b.x0 + dx, b.y0 + dy, b.x1 + dx, b.y1 + dy};
  }
};
template <class S>
Moved(S, float, float) -> Moved<S>;

/// The whole picture.
struct Everywhere {
  float width, height;
  // So deep inside that ordinary feathers give full coverage, border pixels included.
  [[nodiscard]] float Distance(float, float) const { return -1e6f; }
  [[nodiscard]] Box Bounds() const { return {0, 0, width, height}; }
};

}  // namespace nestfall::art
