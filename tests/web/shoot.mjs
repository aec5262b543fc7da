// Screenshots of the page: node tests/web/shoot.mjs OUT.png WIDTH HEIGHT SECONDS [QUERY [REPLAY]]
// REPLAY, a replay file anywhere, is served beside the page under its own name (for `replay=NAME` in
// QUERY); tests/cli/level1_complete.replay always is. A page taller than wide is a phone held upright.
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, open, serve } from "./page.mjs";

const [out, w, h, seconds, query = "", replay = ""] = process.argv.slice(2);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const extra = { "level1_complete.replay": path.join(root, "tests/cli/level1_complete.replay") };
if (replay) extra[path.basename(replay)] = path.resolve(replay);
const server = await serve(path.join(root, "build/web"), extra);
const { browser, close } = await launch({ width: +w, height: +h, touch: true });
const { page, lines } = await open(browser, server.url + query);
await new Promise((ok) => setTimeout(ok, +seconds * 1000));
await page.screenshot({ path: out });
for (const l of lines) console.log(`[${l.type}] ${l.text}`);
await close();
server.close();
