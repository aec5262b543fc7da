// The browser build under Debian's chromium, headless, for the tests and the benchmark: a static server
// over build/web (and the extra files a test adds), the browser started with a fresh profile, and the
// page's console collected. Nothing is downloaded; the browser is /usr/bin/chromium.
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

export const chromium = process.env.TRACKBED_CHROMIUM || "/usr/bin/chromium";

const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream", ".replay": "text/plain" };

// Serves `dir` on 127.0.0.1 (a free port); `extra` maps a file name to a path to serve beside it.
export async function serve(dir, extra = {}) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname).replace(/^\/+/, "") || "index.html";
    const file = extra[name] || (name.includes("..") ? null : path.join(dir, name));
    if (!file || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream",
                         "Cache-Control": "no-store" });
    fs.createReadStream(file).pipe(res);
  });
  await new Promise((ok) => server.listen(0, "127.0.0.1", ok));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// The browser, headless, with a profile of its own that lasts as long as this object (so a reload
// keeps the page's storage, as a player's browser does). Root needs --no-sandbox; nobody else does.
// `touch` makes it a phone, held sideways when the page is wider than tall; `gestureForSound: true`
// keeps the browsers' rule that sound waits for the player's first touch or click.
export async function launch({ width = 1280, height = 720, touch = false, gestureForSound = false } = {}) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "trackbed-chromium-"));
  const args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--enable-unsafe-swiftshader", "--use-angle=swiftshader", "--mute-audio",
                `--user-data-dir=${profile}`, `--window-size=${width},${height}`];
  // Headless, the browser lets sound start by itself unless told to keep the rule.
  args.push(`--autoplay-policy=${gestureForSound ? "document-user-activation-required" : "no-user-gesture-required"}`);
  if (process.geteuid && process.geteuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, args,
                                           userDataDir: profile, protocolTimeout: 900000,
                                           defaultViewport: { width, height, hasTouch: touch,
                                                              isMobile: touch, deviceScaleFactor: 1,
                                                              isLandscape: touch && width > height } });
  return {
    browser,
    async close() {
      await browser.close();
      fs.rmSync(profile, { recursive: true, force: true });
    },
  };
}

// Opens `url` in a new tab and collects what the page prints ({text, type}); `before` runs in the page
// ahead of its own scripts.
export async function open(browser, url, before = null) {
  const page = await browser.newPage();
  if (before) await page.evaluateOnNewDocument(before);
  const lines = [];
  page.on("console", (m) => lines.push({ type: m.type(), text: m.text() }));
  page.on("pageerror", (e) => lines.push({ type: "pageerror", text: String(e.stack || e) }));
  await page.goto(url, { waitUntil: "load" });
  return { page, lines };
}

// Waits until the run in the page has ended (its exit code is on <body>), then returns the code.
export async function ended(page, timeoutMs) {
  await page.waitForFunction(() => document.body.dataset.exitCode !== undefined,
                             { timeout: timeoutMs, polling: 500 });
  return page.evaluate(() => document.body.dataset.exitCode);
}

export function chromiumMissing() {
  if (!fs.existsSync(chromium)) return `${chromium} is missing (scripts/web-setup installs chromium)`;
  const r = spawnSync(chromium, ["--version"], { encoding: "utf8" });
  return r.status === 0 ? "" : `${chromium} does not start: ${r.stderr}`;
}
