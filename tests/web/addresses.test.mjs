// A bad value in a page's address is refused the way the desktop refuses the option: the desktop game's own
// one-line message, on the page's status line and in the browser's console, and no game.
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { after, before, test } from "node:test";

import { GamePage, useSiteAndBrowser } from "./chromium.mjs";

const shared = useSiteAndBrowser({ before, after });

// Each address, and the desktop command line that says the same.
const kBadAddresses = [
  { name: "brindlemark", query: "computer=green", desktop: ["--computer=green"] },
  { name: "pellicor", query: "level=9", desktop: ["--level=9"] },
  { name: "pellicor", query: "scale=0", desktop: ["--scale=0"] },
  { name: "brindlemark", query: "map=default.map&scale=0", desktop: ["--scale=0", "default.map"] },
  { name: "brindlemark", query: "seed=seven", desktop: ["--seed=seven"] },
];

// The first line the desktop program writes for `args` (it refuses them before it needs a display).
function desktopMessage(name, args) {
  const program = process.env[`${name.toUpperCase()}_PROGRAM`];
  try {
    execFileSync(program, args, { stdio: ["ignore", "ignore", "pipe"], env: { PATH: process.env.PATH } });
  } catch (refused) {
    assert.equal(refused.status, 2, `the desktop's ${name} refuses ${args.join(" ")}`);
    return refused.stderr.toString().split("\n")[0];
  }
  assert.fail(`the desktop's ${name} took ${args.join(" ")}`);
}

for (const { name, query, desktop } of kBadAddresses) {
  test(`${name}.html?${query} says why on the page and in the console`, async () => {
    const game = await GamePage.open(shared.browser, shared.origin, name, query);
    const report = await game.waitForState(["failed", "running", "ended"]);
    assert.equal(report.state, "failed", "the game does not start");
    const shown = await game.page.$eval("#status", (status) => (status.hidden ? "" : status.textContent));
    assert.equal(shown, report.message, "the status line shows the page's message");
    assert.ok(!shown.includes("\n") && shown.startsWith(`${name}: `), `one line naming the game: "${shown}"`);
    if (process.env[`${name.toUpperCase()}_PROGRAM`])
      assert.equal(shown, desktopMessage(name, desktop), "the desktop's own words");
    assert.ok(game.consoleLines("error").includes(shown), `the console has "${shown}"`);
    await game.close();
  });
}
