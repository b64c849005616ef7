#pragma once

#include "scenes/art/effect_art.h"
#include "scenes/art/rgba.h"

namespace nestfall::art {

// The play field: the cannon, its ray, the danger line, the walls and the backdrop.

/// The turning barrel, muzzle at the top.
[[nodiscard]] Picture PaintCannonBarrel(int width, int height);
class Painter;

/// A woven nest filling the painter's picture; the hollow is the dark inside seen from above.
void PaintNest(Painter& painter, bool withHollow);
/// The woven nest the barrel stands in.
[[nodiscard]] Picture PaintCannonBase(int width, int height);
/// A column of soft dots, brightest at the bottom, for the aim.
[[nodiscard]] Picture PaintAimRay(int width, int height);
/// One bead of the aim guide: a white dot in a soft blue glow.
[[nodiscard]] Picture PaintAimDot(int size);
/// The ring the aim guide ends in, where the shot meets the wall.
[[nodiscard]] Picture PaintAimMark(int size);
/// The beam the puzzle wall hangs from, with pegs along its lower edge.
[[nodiscard]] Picture PaintCeiling(int width, int height);
/// The danger line: a twisted red and cream rope lying across the picture.
[[nodiscard]] Picture PaintRope(int width, int height);
/// A side wall of the play field: a smooth upright branch that may be stretched along its length.
[[nodiscard]] Picture PaintWall(int width, int height);
/// The calm sky, clouds and hills behind everything, in strong colours: the rounds tint it to
/// (137, 137, 137), which leaves a deep, quiet backdrop for the bright eggs.
[[nodiscard]] Picture PaintBackground(int width, int height);
/// The scenery beside the backdrop on a wide screen, going on from it: a picture `width` x
/// `height` at the scale of a backdrop `backdropWidth` wide and `height` tall, its left edge
/// `left` pixels right of the backdrop's (negative for the left side).
[[nodiscard]] Picture PaintBackgroundSide(const char* name, int width, int height,
                                          int backdropWidth, float left);
/// A full-screen tint that is clear in the middle and `edge` towards the borders.
[[nodiscard]] Picture PaintVignette(const char* name, int width, int height, Rgba edge);

}  // namespace nestfall::art
