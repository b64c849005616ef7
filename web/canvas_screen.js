// The page's side of the game's screen: the game draws each frame on the CPU into pixels of its
// own and hands over only the rectangles that changed. With WebGL they go into a texture kept
// on the canvas's context (texSubImage2D), which is then drawn over the canvas as one quad;
// without WebGL they are put into the canvas's 2D context (putImageData's dirty rectangle).
// The game asks each frame whether the canvas lost what it showed, and then shows it whole.
mergeInto(LibraryManager.library, {
  $NestfallCanvas: {
    canvas: null,
    gl: null,
    twoD: null,
    lost: false,
    // Bits of news for the game: 2 the WebGL context came back empty, 4 the canvas was cleared.
    news: 0,
    program: null,
    texture: null,
    textureWidth: 0,
    textureHeight: 0,
    image: null,

    // The program and the quad it draws, made anew on a context that came back.
    setUpGl: function() {
      var gl = NestfallCanvas.gl;
      var compiled = function(type, source) {
        var shader = gl.createShader(type);
        gl.shaderSource(shader, source);
        gl.compileShader(shader);
        return shader;
      };
      var program = gl.createProgram();
      gl.attachShader(program, compiled(gl.VERTEX_SHADER,
        'attribute vec2 corner; varying vec2 at;' +
        'void main() { at = corner; gl_Position = vec4(corner.x * 2.0 - 1.0, 1.0 - corner.y * 2.0, 0.0, 1.0); }'));
      // The game's pixels are 0xAARRGGBB words, which arrive as blue, green, red bytes: the
      // shader puts them back in order. High precision keeps each pixel on its own texel.
      gl.attachShader(program, compiled(gl.FRAGMENT_SHADER,
        '#ifdef GL_FRAGMENT_PRECISION_HIGH\nprecision highp float;\n#else\nprecision mediump float;\n#endif\n' +
        'uniform sampler2D picture; varying vec2 at;' +
        'void main() { gl_FragColor = vec4(texture2D(picture, at).bgr, 1.0); }'));
      gl.bindAttribLocation(program, 0, 'corner');
      gl.linkProgram(program);
      if (!gl.getProgramParameter(program, gl.LINK_STATUS) && !gl.isContextLost()) {
        console.error('canvas: the drawing program does not link: ' + gl.getProgramInfoLog(program));
      }
      gl.useProgram(program);
      var corners = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, corners);
      gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([0, 0, 1, 0, 0, 1, 1, 1]), gl.STATIC_DRAW);
      gl.enableVertexAttribArray(0);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
      gl.uniform1i(gl.getUniformLocation(program, 'picture'), 0);
      NestfallCanvas.program = program;
      NestfallCanvas.texture = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, NestfallCanvas.texture);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.pixelStorei(gl.UNPACK_ALIGNMENT, 4);
      NestfallCanvas.textureWidth = 0;
      NestfallCanvas.textureHeight = 0;
    },

    // Rows `y0` to `y1` of the game's pixels at `pixels` (`width` words a row), columns `x0`
    // to `x1`, into the texture. WebGL 1 cannot skip along a row, so it takes whole rows.
    upload: function(pixels, width, x0, y0, x1, y1) {
      var gl = NestfallCanvas.gl;
      if (NestfallCanvas.rowLength) {
        gl.texSubImage2D(gl.TEXTURE_2D, 0, x0, y0, x1 - x0, y1 - y0, gl.RGBA, gl.UNSIGNED_BYTE,
                         HEAPU8, pixels + (y0 * width + x0) * 4);
      } else {
        gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, y0, width, y1 - y0, gl.RGBA, gl.UNSIGNED_BYTE,
                         HEAPU8.subarray(pixels + y0 * width * 4, pixels + y1 * width * 4));
      }
    },

    showWithWebgl: function(pixels, width, height, boxes, count) {
      var gl = NestfallCanvas.gl;
      if (gl.isContextLost()) return;
      gl.bindTexture(gl.TEXTURE_2D, NestfallCanvas.texture);
      if (NestfallCanvas.rowLength) gl.pixelStorei(gl.UNPACK_ROW_LENGTH, width);
      if (NestfallCanvas.textureWidth !== width || NestfallCanvas.textureHeight !== height) {
        // A new texture holds nothing yet: all of it, whatever changed.
        gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
        NestfallCanvas.textureWidth = width;
        NestfallCanvas.textureHeight = height;
        NestfallCanvas.upload(pixels, width, 0, 0, width, height);
      } else if (NestfallCanvas.rowLength) {
        for (var i = 0; i < count; ++i) {
          var box = (boxes >> 2) + i * 4;
          NestfallCanvas.upload(pixels, width, HEAP32[box], HEAP32[box + 1], HEAP32[box + 2], HEAP32[box + 3]);
        }
      } else {
        // Whole rows: each band of rows that some box touches, once. The boxes come top to
        // bottom by their first row.
        var bandTop = -1, bandEnd = -1;
        for (var j = 0; j < count; ++j) {
          var at = (boxes >> 2) + j * 4;
          var top = HEAP32[at + 1], end = HEAP32[at + 3];
          if (top > bandEnd) {
            if (bandEnd > bandTop) NestfallCanvas.upload(pixels, width, 0, bandTop, width, bandEnd);
            bandTop = top;
            bandEnd = end;
          } else if (end > bandEnd) {
            bandEnd = end;
          }
        }
        if (bandEnd > bandTop) NestfallCanvas.upload(pixels, width, 0, bandTop, width, bandEnd);
      }
      if (NestfallCanvas.rowLength) gl.pixelStorei(gl.UNPACK_ROW_LENGTH, 0);
      gl.viewport(0, 0, gl.drawingBufferWidth, gl.drawingBufferHeight);
      gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    },

    showWith2d: function(pixels, width, height, boxes, count) {
      var image = NestfallCanvas.image;
      // A view of the game's memory, made again when that memory grew (a new buffer) or the
      // pixels moved.
      if (!image || image.width !== width || image.height !== height || NestfallCanvas.imageAt !== pixels ||
          NestfallCanvas.imageBuffer !== HEAPU8.buffer) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4), width, height);
        NestfallCanvas.image = image;
        NestfallCanvas.imageAt = pixels;
        NestfallCanvas.imageBuffer = HEAPU8.buffer;
      }
      for (var i = 0; i < count; ++i) {
        var box = (boxes >> 2) + i * 4;
        var x0 = HEAP32[box], y0 = HEAP32[box + 1];
        NestfallCanvas.twoD.putImageData(image, 0, 0, x0, y0, HEAP32[box + 2] - x0, HEAP32[box + 3] - y0);
      }
    },
  },

  // 1 when the canvas draws with WebGL, 2 with its 2D context, 0 when it has neither.
  nestfall_canvas_open__deps: ['$NestfallCanvas'],
  nestfall_canvas_open: function() {
    var canvas = Module['canvas'];
    if (!canvas) return 0;
    if (NestfallCanvas.canvas === canvas) return NestfallCanvas.gl ? 1 : NestfallCanvas.twoD ? 2 : 0;
    NestfallCanvas.canvas = canvas;
    // Opaque, no depth, no smoothing: the game's own pixels, one for one.
    var attributes = { alpha: false, depth: false, stencil: false, antialias: false,
                       preserveDrawingBuffer: false };
    var gl = canvas.getContext('webgl2', attributes);
    NestfallCanvas.rowLength = !!gl;
    gl = gl || canvas.getContext('webgl', attributes);
    if (gl) {
      NestfallCanvas.gl = gl;
      NestfallCanvas.setUpGl();
      canvas.addEventListener('webglcontextlost', function(event) {
        event.preventDefault();  // asks the browser to give it back
        NestfallCanvas.lost = true;
      }, false);
      canvas.addEventListener('webglcontextrestored', function() {
        NestfallCanvas.lost = false;
        NestfallCanvas.setUpGl();
        NestfallCanvas.news |= 2;
      }, false);
    } else {
      NestfallCanvas.twoD = canvas.getContext('2d', { alpha: false });
      if (!NestfallCanvas.twoD) return 0;
      canvas.addEventListener('contextrestored', function() { NestfallCanvas.news |= 4; }, false);
    }
    // Setting the canvas's size (each resize, even to the same size) clears what it shows.
    new MutationObserver(function() { NestfallCanvas.news |= 4; })
      .observe(canvas, { attributes: true, attributeFilter: ['width', 'height'] });
    return gl ? 1 : 2;
  },

  // What happened to the canvas since the last call (2 and 4 above), and 1 while the WebGL
  // context is gone.
  nestfall_canvas_news__deps: ['$NestfallCanvas'],
  nestfall_canvas_news: function() {
    var news = NestfallCanvas.news | (NestfallCanvas.lost ? 1 : 0);
    NestfallCanvas.news = 0;
    return news;
  },

  // Shows `count` boxes (four whole numbers each: x0, y0, x1, y1) of the `width` x `height`
  // pixels at `pixels`: 0xAARRGGBB words for WebGL, bytes red first for the 2D context.
  nestfall_canvas_show__deps: ['$NestfallCanvas'],
  nestfall_canvas_show: function(pixels, width, height, boxes, count) {
    if (NestfallCanvas.gl) NestfallCanvas.showWithWebgl(pixels, width, height, boxes, count);
    else if (NestfallCanvas.twoD) NestfallCanvas.showWith2d(pixels, width, height, boxes, count);
  },
});
