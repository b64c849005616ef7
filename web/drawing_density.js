// How many canvas pixels the game draws per page pixel: the device's ratio, but never more than
// the page's Module.largestDrawingDensity (see shell.html). SDL reads it through this call when
// it sizes the canvas, so the cap holds for every resize and every screen the page moves to.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function() {
    var ratio = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var largest = Module['largestDrawingDensity'] || ratio;
    return Math.min(ratio, largest);
  },
});
