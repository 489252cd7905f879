// Plays a list of steps on a game's page and saves the canvas where the list says, as PNG files at the game's
// own size (devicePixelRatio 1, scale=1 in the address): the browser's half of the test that compares the
// page's pictures with the desktop game's, which plays the same steps under X.
//
//   node capture_frames.mjs FOLDER GAME QUERY STEP...
//
// Steps: move:X,Y (the pointer to game pixel X, Y), click:X,Y (a left click there), key:NAME (a DOM key name:
// n, y, Escape, " "), settle (until the picture has stayed the same for a while), shot:NAME (FOLDER/NAME.png).
import { writeFileSync } from "node:fs";
import path from "node:path";

import { GamePage, kSite, launchBrowser } from "./chromium.mjs";
import { serveSite } from "./serve_site.mjs";

async function play(game, folder, step) {
  const [verb, what = ""] = step.split(/:(.*)/s);
  const [x, y] = what.split(",").map(Number);
  if (verb === "move") await game.pointAt(x, y);
  else if (verb === "click") await game.click(x, y);
  else if (verb === "key") await game.key(what);
  else if (verb === "settle") await game.waitForStill(600, 20_000);
  else if (verb === "shot") writeFileSync(path.join(folder, `${what}.png`), await game.canvasPng());
  else throw new Error(`no such step: ${step}`);
}

const [folder, name, query, ...steps] = process.argv.slice(2);
const site = await serveSite(kSite);
const chromium = await launchBrowser();
let failed = false;
try {
  const game = await GamePage.open(chromium.browser, site.origin, name, query, { width: 1280, height: 1024, ratio: 1 });
  const report = await game.waitForState(["running", "failed"]);
  if (report.state !== "running") throw new Error(`the page did not start: ${report.message}`);
  for (const step of steps) await play(game, folder, step);
} catch (error) {
  console.error(`capture_frames: ${error.message}`);
  failed = true;
} finally {
  await chromium.close();
  await site.close();
}
process.exit(failed ? 1 : 0);
