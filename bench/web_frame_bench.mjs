// Frame time of the browser build in headless chromium, which draws WebGL 2 with its software
// rasteriser on the processor: the main menu and free roam (the 3D site, the truck) at 1280×720, the
// browser held to two cores as window_bench's CI figures are. Run after scripts/web (and
// scripts/web-setup, for the driver):
//   node bench/web_frame_bench.mjs [CORES]    (CORES as taskset takes them; default 0,1)
// The figures are the page's animation-frame intervals: the whole frame as the player sees it.
import { execFileSync } from "node:child_process";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..");
const { launch, open, serve } = await import(path.join(root, "tests/web/page.mjs"));
const cores = process.argv[2] || "0,1";
const warmUpMs = 6000, measureMs = 10000;

// Every process of the browser, children included, on `cores` (those started later inherit it).
function pin(pid) {
  execFileSync("taskset", ["-a", "-p", "-c", cores, String(pid)], { stdio: "ignore" });
  let children = "";
  try {
    children = execFileSync("pgrep", ["-P", String(pid)], { encoding: "utf8" });
  } catch {
    return;
  }
  for (const child of children.split(/\s+/).filter(Boolean)) pin(Number(child));
}

const server = await serve(path.join(root, "build/web"));
console.log(`browser build, headless chromium on cores ${cores}, 1280x720, ${measureMs / 1000} s per scene`);
for (const scene of ["MainMenu", "FreeMode"]) {
  const { browser, close } = await launch({ width: 1280, height: 720 });
  pin(browser.process().pid);
  const { page } = await open(browser, `${server.url}?scene=${scene}`);
  await new Promise((ok) => setTimeout(ok, warmUpMs));
  const frames = await page.evaluate((ms) => new Promise((ok) => {
    const times = [];
    const end = performance.now() + ms;
    const tick = (t) => {
      times.push(t);
      if (t < end) requestAnimationFrame(tick);
      else ok(times);
    };
    requestAnimationFrame(tick);
  }), measureMs);
  const gaps = frames.slice(1).map((t, i) => t - frames[i]).sort((a, b) => a - b);
  const mean = gaps.reduce((a, b) => a + b, 0) / gaps.length;
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))];
  console.log(`${scene.padEnd(10)} frame ${mean.toFixed(1)} ms mean (${(1000 / mean).toFixed(0)} fps), ` +
              `median ${at(0.5).toFixed(1)} ms, 95th percentile ${at(0.95).toFixed(1)} ms, ${gaps.length} frames`);
  await close();
}
server.close();
