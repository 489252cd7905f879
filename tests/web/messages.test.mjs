// What a page says besides a refused option: a browser without WebGL 2 gets one sentence and no game, and a
// notice the game gives at start-up (a map that is not there) is shown on the page while the game plays.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { GamePage, useSiteAndBrowser } from "./chromium.mjs";

const shared = useSiteAndBrowser({ before, after });

for (const name of ["brindlemark", "pellicor"]) {
  test(`${name}.html in a browser without WebGL 2 says so in one sentence`, async () => {
    const page = await shared.browser.newPage();
    // A browser that offers no WebGL 2 answers null for the context, as this one now does.
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (type, ...rest) {
        return type === "webgl2" ? null : getContext.call(this, type, ...rest);
      };
    });
    await page.goto(`${shared.origin}/${name}.html`);
    const shown = await page.$eval("#status", (status) => (status.hidden ? "" : status.textContent));
    assert.match(shown, /^[^.\n]*WebGL 2[^.\n]*\.$/, `one sentence naming WebGL 2: "${shown}"`);
    assert.equal(await page.$eval("#play", (play) => play.hidden), true, "no game area");
    assert.equal(await page.evaluate(() => window.gamePage.state), "failed");
    await page.close();
  });
}

test("a map that is not there: the game's notice on the page, and an all-land battle", async () => {
  const game = await GamePage.open(shared.browser, shared.origin, "brindlemark", "map=nosuch.map");
  const report = await game.waitForState(["running", "failed"]);
  assert.equal(report.state, "running", "the battle plays");
  const notice =
    /^brindlemark: maps\/nosuch\.map not found; playing an all-land battlefield \(maps: .*default\.map.*\)$/;
  assert.match(report.message, notice);
  const shown = await game.page.$eval("#status", (status) => (status.hidden ? "" : status.textContent));
  assert.equal(shown, report.message, "on the status line");
  assert.ok(game.consoleLines("error").includes(shown), "and in the console");
  await game.close();
});
