// Screenshots of the page: node tests/web/shoot.mjs OUT.png WIDTH HEIGHT SECONDS [QUERY]
import path from "node:path";
import { fileURLToPath } from "node:url";
import { launch, open, serve } from "./page.mjs";

const [out, w, h, seconds, query = ""] = process.argv.slice(2);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const server = await serve(path.join(root, "build/web"), { "level1_complete.replay": path.join(root, "tests/cli/level1_complete.replay") });
const { browser, close } = await launch({ width: +w, height: +h, touch: true });
const { page, lines } = await open(browser, server.url + query);
await new Promise((ok) => setTimeout(ok, +seconds * 1000));
await page.screenshot({ path: out });
for (const l of lines) console.log(`[${l.type}] ${l.text}`);
await close();
server.close();
