// The browser build in headless chromium: the level-1 replay played in the page leaves the same store
// as the desktop's headless run of it, a reload finds that store again, and two fingers at once on a
// phone-sized page hold a drive button and move a slider.
//   node tests/web/browser_test.mjs BUILD_WEB_DIR SOURCE_DIR TRACKBED_BINARY
// Exits 77 (skipped, with the reason) when chromium or the build is missing.
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { chromiumMissing, ended, launch, open, serve } from "./page.mjs";

const [webDir, srcDir, binary] = process.argv.slice(2);
const skip = (why) => {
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

const server = await serve(webDir, { "level1_complete.replay": replayFile });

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

server.close();
if (failures.length) {
  console.log(`browser test: ${failures.length} failed: ${failures.join("; ")}`);
  process.exit(1);
}
console.log("browser test: passed");
