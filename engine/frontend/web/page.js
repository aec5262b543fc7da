// The page's side of the game (emitted ahead of the program as Module's set-up): the arguments from
// the address, the saves in the browser's storage, the device's tilt, full screen on the first touch,
// and the end of a replay run for tests. The game itself never calls the page; the window asks for
// what it needs once per frame (engine/frontend/window/browser_page.cpp).
var Module = typeof Module !== "undefined" ? Module : {};
(function () {
  "use strict";
  const params = new URLSearchParams(location.search);
  const saves = "/saves";
  const replayDir = "/replays";
  const printed = [];

  function pageLine(text) {
    const status = document.getElementById("status");
    if (status) status.textContent = text;
  }

  // A replay is a plain file name in the page's folder: no folders, no address of elsewhere.
  const replay = params.get("replay");
  const replayOk = replay === null || /^[A-Za-z0-9_-][A-Za-z0-9._-]*$/.test(replay);
  // The autopilot plays missions headless, as fast as it can, in a scratch store of its own (never the
  // player's saves): one mission as MODE-LEVEL ("2-3"), or "all". The value is only ever an argument,
  // which the game checks and names when it refuses it.
  const autopilot = params.get("autopilot");
  // The window starts at the page's size; SDL follows the page's later changes itself.
  const args = autopilot !== null
    ? ["--autopilot", autopilot]
    : ["--data-dir", saves, "--size", Math.max(64, innerWidth) + "x" + Math.max(64, innerHeight)];
  const playsReplay = replay !== null && replayOk && autopilot === null;
  if (playsReplay) args.push("--replay", replayDir + "/" + replay);
  // Asked for the store, the run ends with what it was given to play: the replay, or a number of frames.
  if (params.has("dump-prefs")) {
    args.push("--dump-prefs");
    if (playsReplay) args.push("--end-with-replay");
  }
  const scene = params.get("scene");  // a scene of the build list by name; the game refuses others
  if (scene !== null && /^[A-Za-z0-9_]{1,64}$/.test(scene)) args.push("--scene", scene);
  const frames = params.get("frames");
  if (frames !== null && /^[0-9]{1,9}$/.test(frames)) args.push("--frames", frames);
  // What the player does, as replay lines in the console (touches included).
  if (params.has("record")) args.push("--record", "/dev/stdout");
  if (params.has("verbose")) args.push("--verbose");  // every log line in the console
  Module.arguments = args;
  Module.canvas = document.getElementById("canvas");
  Module.print = function (text) {
    console.log(text);
    printed.push(text);
  };
  Module.printErr = function (text) {
    console.warn(text);
  };

  // --- Saves: the store's folder lives in IndexedDB, read before the game starts --------------------
  let refusal = "";
  let saving = false;
  let again = false;
  function save() {
    if (saving) {
      again = true;  // one more copy once this one is in, so the last write is never left behind
      return;
    }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err && !refusal) refusal = String((err && (err.message || err.name)) || err || "refused");
      if (again) {
        again = false;
        save();
      }
    });
  }
  Module.trackbedSave = save;
  Module.trackbedSaveRefusal = function () {
    return refusal;
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(saves);
    FS.mkdir(replayDir);
    try {
      FS.mount(IDBFS, {}, saves);
    } catch (e) {
      refusal = "no IndexedDB: " + e;
    }
    addRunDependency("saves");
    FS.syncfs(true, function (err) {
      if (err) refusal = "IndexedDB cannot be read: " + (err.message || err);
      removeRunDependency("saves");
    });
    if (replay !== null) {
      addRunDependency("replay");
      if (!replayOk) {
        console.error("trackbed: replay '" + replay + "' is not a file name in the page's folder");
        removeRunDependency("replay");
        return;
      }
      fetch(encodeURIComponent(replay))
        .then(function (r) {
          if (!r.ok) throw new Error("HTTP " + r.status);
          return r.arrayBuffer();
        })
        .then(function (data) {
          FS.writeFile(replayDir + "/" + replay, new Uint8Array(data));
        })
        .catch(function (e) {
          console.error("trackbed: cannot fetch replay '" + replay + "': " + e.message);
        })
        .finally(function () {
          removeRunDependency("replay");
        });
    }
  });

  // --- The end of a run (a replay's): the store's JSON for tests, in the console and in #prefs ------
  Module.trackbedEnded = function (code) {
    const start = printed.lastIndexOf("{");
    const json = start >= 0 ? printed.slice(start).join("\n") : "";
    const out = document.getElementById("prefs");
    if (out && json) out.textContent = json;
    document.body.dataset.exitCode = String(code);
    pageLine(code === 0 ? "" : "the run ended with code " + code);
  };
  Module.onAbort = function (what) {
    document.body.dataset.exitCode = "abort";
    pageLine("the game stopped: " + what);
  };

  // --- For tests (`probe` in the address): the driven vehicle's inputs of the last frame, on <body> ---
  if (params.has("probe")) {
    Module.trackbedProbe = function (steer, throttle, brake, scheme) {
      const d = document.body.dataset;
      d.steer = steer.toFixed(3);
      d.throttle = throttle.toFixed(3);
      d.brake = brake.toFixed(3);
      d.scheme = String(scheme);
    };
  }

  // --- Tilt: the device's orientation as a steering axis from -1 to 1 -------------------------------
  const fullLockDegrees = 30;  // tilting the phone this far turns the wheels all the way
  let tilt = NaN;
  function onOrientation(e) {
    if (e.beta === null || e.gamma === null) return;  // a laptop without the sensor reports nulls
    const angle = (screen.orientation && screen.orientation.angle) || window.orientation || 0;
    // Steering is a turn about the screen's up-down line: for a phone held sideways that is its short
    // side, which it reports as beta; held the other way round the sign turns, and a device in its
    // natural orientation (a tablet in landscape, a phone upright) reports the turn as gamma.
    const degrees = angle === 90 ? e.beta : angle === 270 || angle === -90 ? -e.beta
                  : angle === 180 ? -e.gamma : e.gamma;
    tilt = Math.max(-1, Math.min(1, degrees / fullLockDegrees));
  }
  Module.trackbedTilt = function () {
    return tilt;
  };
  window.addEventListener("deviceorientation", onOrientation);

  // --- The first touch or click: sound, full screen, landscape, and the sensor's permission ----------
  // Browsers allow these only from an event that counts as the player's own gesture: a mouse's press, but
  // a finger's lift (a finger going down may be the start of a scroll), or a key. The sound was opened
  // before that and waits, suspended, until it is resumed from here.
  const gestures = ["pointerdown", "pointerup", "keydown"];
  function firstGesture(e) {
    if (!e.isTrusted) return;
    if (e.type === "pointerdown" && e.pointerType !== "mouse") return;
    if (e.type === "pointerup" && e.pointerType === "mouse") return;
    gestures.forEach(function (type) {
      window.removeEventListener(type, firstGesture, true);
    });
    const sound = Module.SDL2 && Module.SDL2.audioContext;
    if (sound && sound.state === "suspended") sound.resume().catch(function () {});
    const root = document.documentElement;
    const wantsFull = matchMedia("(pointer: coarse)").matches;
    if (wantsFull && root.requestFullscreen && !document.fullscreenElement) {
      root
        .requestFullscreen({ navigationUI: "hide" })
        .then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("landscape");
        })
        .catch(function () {});
    }
    // Some browsers show the sensor only after the player agrees, asked from a touch.
    if (typeof DeviceOrientationEvent !== "undefined" && DeviceOrientationEvent.requestPermission) {
      DeviceOrientationEvent.requestPermission().catch(function () {});
    }
  }
  gestures.forEach(function (type) {
    window.addEventListener(type, firstGesture, true);
  });
})();
