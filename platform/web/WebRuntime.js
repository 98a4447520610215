// The browser side of the web backend: the page's canvas, the decoded
// pictures, Web Audio, pointer and touch input, and the script bridge to the
// host page. Linked into the program with --js-library; the C++ side declares
// these functions in WebRuntime.h.

mergeInto(LibraryManager.library, {
  $MW__deps: ["$PointerKind"],
  $MW: {
    canvas: null,
    // The context drawn into: the page's canvas, or the backdrop's while its
    // picture is brought up to date.
    ctx: null,
    screen: null,
    ratio: 1,
    // The bottom layer of the drawing (the white and the felt), kept on a
    // canvas of its own so that a damaged area starts as a copy from it.
    backdrop: null,
    backdropCtx: null,
    // The next wake-up asked for, a timeout (see mw_wake_after). Nothing is
    // asked for while nothing is due.
    wakeTimeout: 0,
    wakeKey: NaN,
    stageWidth: 800,
    stageHeight: 600,
    pictures: [],
    sounds: [],
    playbacks: {},
    audio: null,
    pending: 0,
    registered: false,
    started: false,
    font: "",
    fill: "",
    fontStack: '"DejaVu Sans", Verdana, sans-serif',
    decoder: null,
    encoder: null,
    bridgeResult: undefined,
    bridgeError: "",

    // Texts cross the boundary as UTF-8 bytes with a length, so that any
    // character, NUL included, passes unchanged.
    text: function (ptr, len) {
      if (!MW.decoder) MW.decoder = new TextDecoder("utf-8");
      return MW.decoder.decode(HEAPU8.subarray(ptr, ptr + len));
    },
    bytes: function (s) {
      if (!MW.encoder) MW.encoder = new TextEncoder();
      return MW.encoder.encode(s);
    },

    loaded: function () {
      MW.pending--;
      MW.maybeReady();
    },
    maybeReady: function () {
      if (MW.registered && MW.pending === 0 && !MW.started) {
        MW.started = true;
        // Start on a fresh turn of the event loop, outside any promise callback.
        setTimeout(function () { _marlowick_assets_ready(); }, 0);
      }
    },

    resumeAudio: function () {
      if (MW.audio && MW.audio.state === "suspended") MW.audio.resume().catch(function () {});
    },

    // The pointer's position in stage pixels, whatever size the page shows the canvas at.
    stagePoint: function (clientX, clientY) {
      var r = MW.canvas.getBoundingClientRect();
      var sx = r.width > 0 ? MW.stageWidth / r.width : 1;
      var sy = r.height > 0 ? MW.stageHeight / r.height : 1;
      return [(clientX - r.left) * sx, (clientY - r.top) * sy];
    },

    attachInput: function () {
      var canvas = MW.canvas;
      var pointer = function (kind, clientX, clientY) {
        var p = MW.stagePoint(clientX, clientY);
        _marlowick_pointer(kind, p[0], p[1]);
      };
      canvas.addEventListener("mousedown", function (e) {
        MW.resumeAudio();
        if (e.button !== 0) return;
        e.preventDefault();
        pointer(PointerKind.MouseMove, e.clientX, e.clientY);
        pointer(PointerKind.MouseDown, e.clientX, e.clientY);
      });
      // While the button is held the canvas holds the pointer: the browser
      // then hands it each move without first looking for the element under
      // the pointer, which costs a hit test and brings style and layout up
      // to date, at every move of a drag.
      canvas.addEventListener("pointerdown", function (e) {
        if (e.pointerType === "touch" || e.button !== 0) return;
        try {
          canvas.setPointerCapture(e.pointerId);
        } catch (err) {}
      });
      // Moves and releases are followed on the whole window, so that a drag
      // that leaves the canvas still ends.
      window.addEventListener("mousemove", function (e) { pointer(PointerKind.MouseMove, e.clientX, e.clientY); });
      window.addEventListener("mouseup", function (e) {
        if (e.button === 0) pointer(PointerKind.MouseUp, e.clientX, e.clientY);
      });
      // The first finger is the primary touch point: the stage raises its
      // touch notices and, unless the element under it takes touches, drives
      // the pointer with it as a mouse would. Other fingers raise only the
      // touch notices. The browser's own mouse emulation is suppressed so that
      // nothing arrives twice.
      var primary = null;
      var touches = function (e, kind, primaryKind) {
        e.preventDefault();
        for (var i = 0; i < e.changedTouches.length; i++) {
          var t = e.changedTouches[i];
          if (primaryKind === PointerKind.PrimaryTouchDown && primary === null) primary = t.identifier;
          var isPrimary = t.identifier === primary;
          if (isPrimary && primaryKind === PointerKind.PrimaryTouchUp) primary = null;
          pointer(isPrimary ? primaryKind : kind, t.clientX, t.clientY);
        }
      };
      var down = function (e) { MW.resumeAudio(); touches(e, PointerKind.TouchDown, PointerKind.PrimaryTouchDown); };
      var move = function (e) { touches(e, PointerKind.TouchMove, PointerKind.PrimaryTouchMove); };
      var up = function (e) { touches(e, PointerKind.TouchUp, PointerKind.PrimaryTouchUp); };
      canvas.addEventListener("touchstart", down, { passive: false });
      canvas.addEventListener("touchmove", move, { passive: false });
      canvas.addEventListener("touchend", up, { passive: false });
      canvas.addEventListener("touchcancel", up, { passive: false });
      window.addEventListener("keydown", MW.resumeAudio);
    },

    // Runs one drawing operation with the given opacity and clip. Inside an
    // area the area's own clip is in force already; an operation brings a
    // clip of its own only where that cuts it further.
    withState: function (opacity, hasClip, cx, cy, cw, ch, draw) {
      var ctx = MW.ctx;
      ctx.globalAlpha = opacity < 1 ? opacity : 1;
      if (!hasClip) {
        draw(ctx);
        return;
      }
      ctx.save();
      ctx.beginPath();
      ctx.rect(cx, cy, cw, ch);
      ctx.clip();
      draw(ctx);
      ctx.restore();
    },
    makeContext: function (canvas) {
      var ctx = canvas.getContext("2d", { alpha: false, desynchronized: canvas === MW.canvas });
      ctx.setTransform(MW.ratio, 0, 0, MW.ratio, 0, 0);
      ctx.textBaseline = "top";
      return ctx;
    },
    ensureBackdrop: function () {
      if (MW.backdrop) return;
      MW.backdrop = document.createElement("canvas");
      MW.backdrop.width = MW.canvas.width;
      MW.backdrop.height = MW.canvas.height;
      MW.backdropCtx = MW.makeContext(MW.backdrop);
    },
    runWake: function () {
      MW.wakeTimeout = 0;
      _marlowick_wake();
    },
    colour: function (rgb) {
      return "rgb(" + ((rgb >> 16) & 255) + "," + ((rgb >> 8) & 255) + "," + (rgb & 255) + ")";
    },
    setFont: function (ctx, px) {
      var font = px + "px " + MW.fontStack;
      if (ctx.font !== font) ctx.font = font;
    },
    lineHeight: function (ctx, px) {
      var m = ctx.measureText("Mg");
      if (m.fontBoundingBoxAscent !== undefined) return m.fontBoundingBoxAscent + m.fontBoundingBoxDescent;
      return px * 1.2;
    },

    // Calls a callback of the program for the page; see mw_bridge_register.
    invokeCallback: function (id, args) {
      var n = args.length;
      var ptrs = _malloc(4 * n + 4);
      var lens = _malloc(4 * n + 4);
      var owned = [];
      try {
        for (var i = 0; i < n; i++) {
          var b = MW.bytes(args[i]);
          var p = _malloc(b.length + 1);
          owned.push(p);
          HEAPU8.set(b, p);
          HEAPU8[p + b.length] = 0;
          HEAP32[(ptrs >> 2) + i] = p;
          HEAP32[(lens >> 2) + i] = b.length;
        }
        MW.bridgeResult = undefined;
        var status = _marlowick_bridge_invoke(id, n, ptrs, lens);
        var result = MW.bridgeResult;
        MW.bridgeResult = undefined;
        if (status < 0) throw new Error(result === undefined ? "callback failed" : result);
        return status > 0 ? result : undefined;
      } finally {
        for (var j = 0; j < owned.length; j++) _free(owned[j]);
        _free(ptrs);
        _free(lens);
      }
    },
  },

  mw_init__deps: ["$MW"],
  mw_init: function (width, height, fontPtr, fontLen) {
    var canvas = Module["canvas"] || document.getElementById("marlowick") || document.querySelector("canvas");
    if (!canvas) {
      console.error("Marlowick: the page has no canvas to draw on");
      return 0;
    }
    MW.canvas = canvas;
    MW.stageWidth = width;
    MW.stageHeight = height;
    // A sharp picture on high-density screens: the backing store follows the
    // device pixel ratio while the page shows the canvas at the stage's size.
    var ratio = window.devicePixelRatio || 1;
    canvas.width = Math.round(width * ratio);
    canvas.height = Math.round(height * ratio);
    if (!canvas.style.width) canvas.style.width = width + "px";
    if (!canvas.style.height) canvas.style.height = height + "px";
    MW.ratio = ratio;
    MW.screen = MW.ctx = MW.makeContext(canvas);
    var AudioContextType = window.AudioContext || window.webkitAudioContext;
    if (AudioContextType) {
      try { MW.audio = new AudioContextType(); } catch (e) { MW.audio = null; }
    }
    var fontFile = MW.text(fontPtr, fontLen);
    if (fontFile && typeof FontFace !== "undefined") {
      MW.pending++;
      var face = new FontFace("DejaVu Sans", "url(" + JSON.stringify(locateFile(fontFile)) + ")");
      face.load().then(function (f) { document.fonts.add(f); }, function (e) {
        console.warn("Marlowick: the bundled font did not load; using the page's fonts", e);
      }).then(MW.loaded);
    }
    MW.attachInput();
    return 1;
  },

  mw_load_picture__deps: ["$MW"],
  mw_load_picture: function (id, pathPtr, pathLen, dataPtr, dataLen) {
    var path = MW.text(pathPtr, pathLen);
    var type = /\.gif$/i.test(path) ? "image/gif" : /\.jpe?g$/i.test(path) ? "image/jpeg" : "image/png";
    var blob = new Blob([HEAPU8.slice(dataPtr, dataPtr + dataLen)], { type: type });
    MW.pending++;
    createImageBitmap(blob).then(function (bitmap) { MW.pictures[id] = bitmap; }, function (e) {
      console.warn("Marlowick: could not decode the picture " + path, e);
    }).then(MW.loaded);
  },

  mw_load_sound__deps: ["$MW"],
  mw_load_sound: function (id, pathPtr, pathLen, dataPtr, dataLen) {
    if (!MW.audio) return;
    var path = MW.text(pathPtr, pathLen);
    var data = HEAPU8.slice(dataPtr, dataPtr + dataLen).buffer;
    MW.pending++;
    new Promise(function (resolve, reject) { MW.audio.decodeAudioData(data, resolve, reject); }).then(function (buffer) {
      MW.sounds[id] = buffer;
    }, function (e) {
      console.warn("Marlowick: could not decode the sound " + path, e);
    }).then(MW.loaded);
  },

  mw_loads_registered__deps: ["$MW"],
  mw_loads_registered: function () {
    MW.registered = true;
    MW.maybeReady();
  },

  mw_notify_ready: function () {
    Module["marlowickReady"] = true;
    window.dispatchEvent(new Event("marlowick-ready"));
  },

  // Starts drawing one damaged area, clipped to it: on the page's canvas
  // over white (layer 0) or over the backdrop's picture of the area (layer
  // 2), or on the backdrop's own canvas over white (layer 1).
  mw_begin_area__deps: ["$MW"],
  mw_begin_area: function (x, y, w, h, layer) {
    if (layer === 1) MW.ensureBackdrop();
    var ctx = (MW.ctx = layer === 1 ? MW.backdropCtx : MW.screen);
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    ctx.globalAlpha = 1;
    if (layer === 2 && MW.backdrop) {
      // Whole pixels of the backing store, one to one.
      var r = MW.ratio;
      var left = Math.floor(x * r), top = Math.floor(y * r);
      var width = Math.ceil((x + w) * r) - left, height = Math.ceil((y + h) * r) - top;
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.drawImage(MW.backdrop, left, top, width, height, left, top, width, height);
      ctx.setTransform(r, 0, 0, r, 0, 0);
    } else {
      ctx.fillStyle = "#ffffff";
      ctx.fillRect(x, y, w, h);
    }
  },

  mw_end_area__deps: ["$MW"],
  mw_end_area: function () {
    MW.ctx.restore();
    MW.ctx = MW.screen;
  },

  // The module is called again after delay milliseconds. A timeout already
  // running for the same key stays: each turn that changes nothing of the
  // timers (a move while a card is dragged) would otherwise clear it and ask
  // for it again.
  mw_wake_after__deps: ["$MW"],
  mw_wake_after: function (delay, key) {
    if (MW.wakeTimeout) {
      if (MW.wakeKey === key) return;
      clearTimeout(MW.wakeTimeout);
    }
    MW.wakeKey = key;
    MW.wakeTimeout = setTimeout(MW.runWake, delay);
  },

  mw_wake_cancel__deps: ["$MW"],
  mw_wake_cancel: function () {
    if (MW.wakeTimeout) clearTimeout(MW.wakeTimeout);
    MW.wakeTimeout = 0;
  },

  mw_fill_rect__deps: ["$MW"],
  mw_fill_rect: function (x, y, w, h, rgb, opacity, hasClip, cx, cy, cw, ch) {
    MW.withState(opacity, hasClip, cx, cy, cw, ch, function (ctx) {
      ctx.fillStyle = MW.colour(rgb);
      ctx.fillRect(x, y, w, h);
    });
  },

  mw_draw_picture__deps: ["$MW"],
  mw_draw_picture: function (id, x, y, w, h, opacity, hasClip, cx, cy, cw, ch) {
    var bitmap = MW.pictures[id];
    if (!bitmap) return;
    MW.withState(opacity, hasClip, cx, cy, cw, ch, function (ctx) { ctx.drawImage(bitmap, x, y, w, h); });
  },

  // Lines of text in a box: 2 pixels in from its edges, one line below the
  // other, each aligned within the box (justified text is drawn as left-aligned).
  mw_draw_text__deps: ["$MW"],
  mw_draw_text: function (textPtr, textLen, px, rgb, align, x, y, w, h, opacity, hasClip, cx, cy, cw, ch) {
    var lines = MW.text(textPtr, textLen).split("\n");
    MW.withState(opacity, hasClip, cx, cy, cw, ch, function (ctx) {
      MW.setFont(ctx, px);
      ctx.fillStyle = MW.colour(rgb);
      ctx.textBaseline = "top";
      var step = MW.lineHeight(ctx, px);
      var left = x + 2, right = x + w - 2;
      for (var i = 0; i < lines.length; i++) {
        var line = lines[i];
        var at = left;
        if (align === 1 || align === 2) {
          var width = ctx.measureText(line).width;
          at = align === 1 ? right - width : left + (right - left - width) / 2;
        }
        ctx.fillText(line, at, y + 2 + i * step);
      }
    });
  },

  mw_measure_text__deps: ["$MW"],
  mw_measure_text: function (textPtr, textLen, px, out) {
    var ctx = MW.screen;
    var lines = MW.text(textPtr, textLen).split("\n");
    ctx.save();
    MW.setFont(ctx, px);
    var widest = 0;
    for (var i = 0; i < lines.length; i++) widest = Math.max(widest, ctx.measureText(lines[i]).width);
    var height = lines.length * MW.lineHeight(ctx, px);
    ctx.restore();
    HEAPF64[out >> 3] = widest;
    HEAPF64[(out >> 3) + 1] = height;
  },

  mw_set_cursor__deps: ["$MW"],
  mw_set_cursor: function (hand) {
    MW.canvas.style.cursor = hand ? "pointer" : "default";
  },

  mw_console_line__deps: ["$MW"],
  mw_console_line: function (ptr, len) {
    console.log(MW.text(ptr, len));
  },

  mw_report_error__deps: ["$MW"],
  mw_report_error: function (ptr, len) {
    console.error("Marlowick: " + MW.text(ptr, len));
  },

  mw_open_link__deps: ["$MW"],
  mw_open_link: function (ptr, len) {
    window.open(MW.text(ptr, len), "_blank", "noopener");
  },

  // Sounds: every start is a new buffer source of its own, so that plays
  // overlap. id 0 is a play that nobody follows.
  mw_sound_start__deps: ["$MW"],
  mw_sound_start: function (soundId, playbackId, volume) {
    var buffer = MW.sounds[soundId];
    var ended = function () {
      if (!playbackId) return;
      var entry = MW.playbacks[playbackId];
      delete MW.playbacks[playbackId];
      if (entry && !entry.stopped) _marlowick_sound_ended(playbackId);
    };
    if (!MW.audio || !buffer) {
      // Nothing to hear: the playback still ends, on a later turn.
      if (playbackId) MW.playbacks[playbackId] = { stopped: false };
      setTimeout(ended, 0);
      return 0;
    }
    var source = MW.audio.createBufferSource();
    source.buffer = buffer;
    var gain = MW.audio.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(MW.audio.destination);
    if (playbackId) MW.playbacks[playbackId] = { source: source, gain: gain, stopped: false };
    source.onended = ended;
    source.start();
    return 1;
  },

  mw_sound_stop__deps: ["$MW"],
  mw_sound_stop: function (playbackId) {
    var entry = MW.playbacks[playbackId];
    if (!entry) return;
    entry.stopped = true;
    delete MW.playbacks[playbackId];
    if (entry.source) {
      try { entry.source.stop(); } catch (e) {}
    }
  },

  mw_sound_volume__deps: ["$MW"],
  mw_sound_volume: function (playbackId, volume) {
    var entry = MW.playbacks[playbackId];
    if (entry && entry.gain) entry.gain.gain.value = volume;
  },

  // Makes window[name](...args) call the program's callback with the
  // arguments as texts; it returns the callback's text or undefined, and
  // throws when the callback fails.
  mw_bridge_register__deps: ["$MW"],
  mw_bridge_register: function (namePtr, nameLen, id) {
    var name = MW.text(namePtr, nameLen);
    try {
      var callback = function () {
        var args = [];
        for (var i = 0; i < arguments.length; i++) args.push(arguments[i] == null ? "" : String(arguments[i]));
        return MW.invokeCallback(id, args);
      };
      window[name] = callback;
      return window[name] === callback ? 1 : 0;
    } catch (e) {
      return 0;
    }
  },

  mw_bridge_result__deps: ["$MW"],
  mw_bridge_result: function (ptr, len) {
    MW.bridgeResult = MW.text(ptr, len);
  },

  // Evaluates a function expression in the page's global scope and calls it.
  // Returns 0, or 1 when the page's script failed (its message is kept for
  // mw_bridge_error).
  mw_bridge_call__deps: ["$MW"],
  mw_bridge_call: function (ptr, len) {
    var source = MW.text(ptr, len);
    try {
      var f = (0, eval)("(" + source + "\n)");
      if (typeof f !== "function") throw new TypeError("the script is not a function");
      f();
      return 0;
    } catch (e) {
      MW.bridgeError = String(e && e.message !== undefined ? e.message : e);
      return 1;
    }
  },

  mw_bridge_error__deps: ["$MW"],
  mw_bridge_error: function (out, capacity) {
    var b = MW.bytes(MW.bridgeError);
    var n = Math.min(b.length, capacity);
    HEAPU8.set(b.subarray(0, n), out);
    return n;
  },
});
