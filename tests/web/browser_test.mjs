// The browser build in headless chromium: the level-1 replay played in the page leaves the same store
// as the desktop's headless run of it, a reload finds that store again, and two fingers at once on a
// phone-sized page hold a drive button and move a slider; the tilt of a phone and a gamepad steer the
// driven vehicle, the sound waits for the first touch or click, the autopilot completes every mission
// in the page, and a run the game refuses ends there with its code and reason.
//   node tests/web/browser_test.mjs BUILD_WEB_DIR SOURCE_DIR TRACKBED_BINARY
// Exits 77 (skipped, with the reason) when chromium or the build is missing, and fails instead in CI
// (CI=true). TRACKBED_WEB_ONLY=WORDS runs only the checks whose name holds WORDS.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromiumMissing, ended, launch, open, serve } from "./page.mjs";

const [webDir, srcDir, binary] = process.argv.slice(2);
// In CI the page is built and the test must run: there a missing piece fails instead.
const skip = (why) => {
  if (process.env.CI === "true") {
    console.error(`FAIL: the browser test cannot run in CI: ${why}`);
    process.exit(1);
  }
  console.log(`skipped: ${why}`);
  process.exit(77);
};
if (!webDir || !srcDir || !binary) {
  console.error("usage: browser_test.mjs BUILD_WEB_DIR SOURCE_DIR TRACKBED_BINARY");
  process.exit(2);
}
if (chromiumMissing()) skip(chromiumMissing());
if (!fs.existsSync(path.join(webDir, "trackbed.wasm"))) skip(`${webDir} has no build (run scripts/web)`);

const replayFile = path.join(srcDir, "tests/cli/level1_complete.replay");
const minutes = (n) => n * 60 * 1000;
const failures = [];
const only = process.env.TRACKBED_WEB_ONLY || "";  // run only the checks whose name holds this
async function check(name, body) {
  if (!name.includes(only)) return;
  const t0 = Date.now();
  try {
    await body();
    console.log(`ok: ${name} (${((Date.now() - t0) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures.push(name);
    console.log(`FAIL: ${name}: ${e.stack || e}`);
  }
}
const printed = (lines) => lines.map((l) => `  [${l.type}] ${l.text}`).join("\n");
const storeOf = async (page) => JSON.parse(await page.$eval("#prefs", (e) => e.textContent));

// Free roam from a fresh store: the truck's controls card (it holds the game on the first drive) read,
// then, for the tilt, the scheme chosen in the pause menu and on with the drive.
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "trackbed-web-"));
const cardRead = ["wait 1", "click /MessageCard/Card/Panel/First"];
fs.writeFileSync(path.join(scratch, "card_read.replay"), [...cardRead, ""].join("\n"));
fs.writeFileSync(path.join(scratch, "tilt_scheme.replay"),
                 [...cardRead, "click /Canvas/Controls/PauseButton", "click /DialogCanvas/PauseDialog/Panel/Schemes/Tilt",
                  "click /DialogCanvas/PauseDialog/Panel/Buttons/Resume", ""].join("\n"));
const server = await serve(webDir, { "level1_complete.replay": replayFile,
                                     "card_read.replay": path.join(scratch, "card_read.replay"),
                                     "tilt_scheme.replay": path.join(scratch, "tilt_scheme.replay") });

await check("the level-1 replay in the page leaves the desktop's store, and a reload finds it", async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), "trackbed-web-"));
  const desktop = spawnSync(binary, ["--headless", "--data-dir", path.join(work, "data"), "--replay", replayFile,
                                     "--dump-prefs"], { encoding: "utf8" });
  fs.rmSync(work, { recursive: true, force: true });
  assert.equal(desktop.status, 0, desktop.stderr);
  const expected = JSON.parse(desktop.stdout);
  assert.equal(expected.Cash, 500);
  assert.equal(expected.T_Levels, 2);

  const { browser, close } = await launch();
  try {
    const first = await open(browser, server.url + "?replay=level1_complete.replay&dump-prefs");
    const code = await ended(first.page, minutes(20));
    assert.equal(code, "0", printed(first.lines));
    assert.deepEqual(await storeOf(first.page), expected, printed(first.lines));
    await first.page.close();

    // The same browser profile, a new page: the store comes back from the browser's storage.
    const again = await open(browser, server.url + "?dump-prefs&frames=3");
    assert.equal(await ended(again.page, minutes(5)), "0", printed(again.lines));
    const reloaded = await storeOf(again.page);
    assert.equal(reloaded.Cash, 500, printed(again.lines));
    assert.equal(reloaded.T_Levels, 2);
  } finally {
    await close();
  }
});

await check("a browser that refuses to keep the store is said once, and the game plays on", async () => {
  const { browser, close } = await launch();
  try {
    // As in a private window whose storage is closed to the page.
    const refuse = () => {
      indexedDB.open = () => {
        throw new DOMException("the page may not store anything", "QuotaExceededError");
      };
    };
    const { page, lines } = await open(browser, server.url + "?dump-prefs&frames=120", refuse);
    assert.equal(await ended(page, minutes(5)), "0", printed(lines));
    const said = lines.filter((l) => l.text.includes("the browser does not keep the store"));
    assert.equal(said.length, 1, printed(lines));
    assert.match(said[0].text, /may not store anything|QuotaExceeded/);
    assert.equal(typeof (await storeOf(page)), "object", "the run ends as asked and prints what it held");
  } finally {
    await close();
  }
});

await check("a replay name that is not a plain file name is refused", async () => {
  const { browser, close } = await launch();
  try {
    const { page, lines } = await open(browser, server.url + "?replay=..%2Fsecret&dump-prefs&frames=2");
    await ended(page, minutes(5));
    assert.ok(lines.some((l) => l.text.includes("is not a file name in the page's folder")), printed(lines));
  } finally {
    await close();
  }
});

await check("on a phone, one thumb holds the gas while the other moves the bed's slider", async () => {
  // Free roam at 915×412 (a phone held sideways); the places are those of its drawn controls there.
  const { browser, close } = await launch({ width: 915, height: 412, touch: true });
  try {
    const { page, lines } = await open(browser, server.url + "?scene=FreeMode&record&verbose");
    const deadline = Date.now() + minutes(3);
    while (!lines.some((l) => l.text.includes("window: scene FreeMode"))) {
      assert.ok(Date.now() < deadline, `free roam did not start:\n${printed(lines)}`);
      await new Promise((ok) => setTimeout(ok, 250));
    }
    await new Promise((ok) => setTimeout(ok, 2000));  // its first frames drawn
    const cdp = await page.createCDPSession();
    const touch = (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    const frame = () => page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
    // A fresh store: the dump truck's controls card covers the controls on its first drive; the back key
    // closes it.
    await page.keyboard.press("Escape");
    await frame();
    const gas = { x: 772, y: 348, id: 1 };
    const bed = { x: 737, y: 171, id: 2 };
    await touch("touchStart", [gas]);
    await frame();
    await touch("touchStart", [gas, bed]);
    await frame();
    for (const y of [160, 140, 120, 105]) {
      await touch("touchMove", [gas, { ...bed, y }]);
      await frame();
    }
    await touch("touchMove", [{ ...bed, y: 105 }]);  // the gas thumb lifts, the slider's stays
    await frame();
    await touch("touchEnd", []);
    for (let i = 0; i < 5; ++i) await frame();
    const recorded = lines.map((l) => l.text).filter((t) => /^(# hold|# release|slider) /.test(t));
    const hold = recorded.findIndex((t) => t === "# hold /Canvas/Controls/DriveButtons/Race");
    const slid = recorded.findIndex((t) => t.startsWith("slider /Canvas/Controls/TruckControls/Slider1 "));
    const release = recorded.findIndex((t) => t === "# release /Canvas/Controls/DriveButtons/Race");
    assert.ok(hold >= 0 && slid > hold && release > slid, `recorded:\n${recorded.join("\n")}\n${printed(lines)}`);
    const value = Number(recorded[slid].split(" ").pop());
    assert.ok(value !== 0 && Number.isFinite(value), recorded[slid]);
  } finally {
    await close();
  }
});

// --- Driving: tilt and a gamepad reach the driven vehicle (`probe` puts its inputs on <body>) -----------
const driven = () => ({ ...document.body.dataset });
const near = (want) => (d) => d.steer !== undefined && Math.abs(Number(d.steer) - want) < 0.02;
// Polls the page until `ok` holds for what `read` returns there, or fails with the last value seen.
async function until(page, read, ok, what, lines, ms = minutes(2)) {
  const deadline = Date.now() + ms;
  for (;;) {
    const seen = await page.evaluate(read);
    if (ok(seen)) return seen;
    if (Date.now() > deadline) throw new Error(`${what}: last seen ${JSON.stringify(seen)}\n${printed(lines)}`);
    await new Promise((done) => setTimeout(done, 100));
  }
}

await check("with the tilt scheme chosen, turning a phone held sideways steers, either way round", async () => {
  const { browser, close } = await launch({ width: 915, height: 412, touch: true });
  try {
    const { page, lines } = await open(browser, server.url + "?scene=FreeMode&replay=tilt_scheme.replay&probe");
    await until(page, driven, (d) => d.scheme === "3", "the tilt scheme was not taken", lines, minutes(4));
    const cdp = await page.createCDPSession();
    const turn = async (angle) =>
      cdp.send("Emulation.setDeviceMetricsOverride", {
        width: 915, height: 412, deviceScaleFactor: 1, mobile: true,
        screenOrientation: { type: angle === 90 ? "landscapePrimary" : "landscapeSecondary", angle } });
    const tilt = (beta, gamma) => page.evaluate((b, g) => window.dispatchEvent(
      new DeviceOrientationEvent("deviceorientation", { alpha: 0, beta: b, gamma: g })), beta, gamma);
    // Full lock is 30 degrees; a device without the sensor sends nulls, which keep the last tilt.
    const cases = [
      { angle: 90, beta: 15, gamma: 0, steer: 0.5 },
      { angle: 90, beta: -45, gamma: 0, steer: -1 },
      { angle: 90, beta: null, gamma: null, steer: -1 },
      { angle: 90, beta: 0, gamma: 20, steer: 0 },
      { angle: 270, beta: 15, gamma: 0, steer: -0.5 },
      { angle: 270, beta: -60, gamma: 0, steer: 1 },
    ];
    for (const c of cases) {
      await turn(c.angle);
      await tilt(c.beta, c.gamma);
      await until(page, driven, near(c.steer), `tilt ${JSON.stringify(c)}`, lines);
    }
  } finally {
    await close();
  }
});

await check("a gamepad drives the vehicle as on the desktop: the stick steers, the triggers are the pedals", async () => {
  const { browser, close } = await launch();
  try {
    // A standard-mapped pad, there before the page loads; the test moves it through window.testPad.
    const plugIn = () => {
      const pad = { id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard",
                    timestamp: 1, axes: [0, 0, 0, 0],
                    buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
      window.testPad = pad;
      navigator.getGamepads = () => [pad, null, null, null];
    };
    const { page, lines } = await open(browser, server.url + "?scene=FreeMode&replay=card_read.replay&probe", plugIn);
    await until(page, driven, (d) => d.steer !== undefined, "no vehicle is driven", lines, minutes(4));
    const set = (axes, trigger) => page.evaluate((a, t) => {
      const pad = window.testPad;
      pad.axes = a;
      for (const [i, v] of [[6, 0], [7, t]]) pad.buttons[i] = { pressed: v > 0.5, touched: v > 0, value: v };
      pad.timestamp += 1;
    }, axes, trigger);
    // Outside the stick's dead zone (0.15) the deflection is rescaled: 0.8 steers (0.8 - 0.15) / 0.85.
    const cases = [
      { name: "the stick right", axes: [0.8, 0, 0, 0], trigger: 0, steer: 0.765, throttle: 0 },
      { name: "the right trigger", axes: [0, 0, 0, 0], trigger: 1, steer: 0, throttle: 1 },
      { name: "the stick full left and up", axes: [-1, -1, 0, 0], trigger: 0, steer: -1, throttle: 1 },
      { name: "a stick at rest in its dead zone", axes: [0.1, 0.1, 0, 0], trigger: 0, steer: 0, throttle: 0 },
    ];
    for (const c of cases) {
      await set(c.axes, c.trigger);
      await until(page, driven, (d) => near(c.steer)(d) && Math.abs(Number(d.throttle) - c.throttle) < 0.02,
                  c.name, lines);
    }
  } finally {
    await close();
  }
});

// --- Sound: browsers start a page's sound only from the player's touch or click -------------------------
// A phone's first touch also takes the page full screen; a laptop's click leaves the window as it is.
for (const gesture of ["click", "touch"]) {
  await check(`the sound is held until the first ${gesture}, then plays`, async () => {
    const phone = gesture === "touch";
    const { browser, close } = await launch({ width: phone ? 915 : 1280, height: phone ? 412 : 720,
                                              touch: phone, gestureForSound: true });
    try {
      const { page, lines } = await open(browser, server.url + "?scene=MainMenu");
      // Read without a user gesture: the driver's own calls into the page count as one by default, and
      // would start the sound themselves.
      const cdp = await page.createCDPSession();
      const quietly = async (expression) =>
        (await cdp.send("Runtime.evaluate", { expression, returnByValue: true, userGesture: false })).result.value;
      const state = () => quietly("globalThis.Module && Module.SDL2 && Module.SDL2.audioContext ? " +
                                  "Module.SDL2.audioContext.state : 'none'");
      const awaitState = async (read, ok, what, ms) => {
        const deadline = Date.now() + ms;
        for (let s = await read(); ; s = await read()) {
          if (ok(s)) return s;
          if (Date.now() > deadline) throw new Error(`${what}: ${s}\n${printed(lines)}`);
          await new Promise((done) => setTimeout(done, 100));
        }
      };
      assert.equal(await awaitState(state, (s) => s !== "none", "no sound opened", minutes(3)), "suspended");
      // An empty stretch of the main menu, away from its buttons.
      if (phone) await page.touchscreen.tap(40, 200);
      else await page.mouse.click(60, 360);
      await awaitState(state, (s) => s === "running", `the sound after the ${gesture}`, minutes(1));
      const full = () => quietly("document.fullscreenElement !== null");
      if (phone) await awaitState(full, (f) => f, "full screen after the touch", minutes(1));
      else assert.equal(await full(), false, "a laptop's click keeps the window as it is");
    } finally {
      await close();
    }
  });
}

// --- The missions: the autopilot plays each one in the page, headless, as fast as the page runs ---------
await check("the autopilot completes every mission in the page", async () => {
  const { browser, close } = await launch();
  try {
    const all = await open(browser, server.url + "?autopilot=all");
    assert.equal(await ended(all.page, minutes(30)), "0", printed(all.lines));
    const levels = all.lines.map((l) => l.text.match(/^level (\d-\d+): (.*)$/)).filter(Boolean);
    const missions = [...Array(20)].map((_, i) => `1-${i + 1}`).concat([...Array(7)].map((_, i) => `2-${i + 1}`));
    assert.deepEqual(levels.map((m) => m[1]), missions, printed(all.lines));
    for (const m of levels) assert.match(m[2], /^completed in [0-9.]+ game seconds$/, m[0]);
  } finally {
    await close();
  }
});

// A run the game refuses before any frame ends in the page as on the command line: its code on <body>
// and the reason in the console, instead of a page that waits for ever.
await check("a run the game refuses ends in the page with its code and its reason", async () => {
  const { browser, close } = await launch();
  try {
    const cases = [
      { query: "autopilot=1-99", says: "--autopilot plays a mission as MODE-LEVEL" },
      { query: "scene=Nowhere", says: "no scene 'Nowhere'" },
    ];
    for (const c of cases) {
      const { page, lines } = await open(browser, `${server.url}?${c.query}`);
      assert.equal(await ended(page, minutes(5)), "2", `${c.query}\n${printed(lines)}`);
      assert.ok(lines.some((l) => l.text.includes(c.says)), `${c.query}\n${printed(lines)}`);
      await page.close();
    }
  } finally {
    await close();
  }
});

server.close();
fs.rmSync(scratch, { recursive: true, force: true });
if (failures.length) {
  console.log(`browser test: ${failures.length} failed: ${failures.join("; ")}`);
  process.exit(1);
}
console.log("browser test: passed");
