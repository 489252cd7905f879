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
  { name: "pellicor", query: "scale=9999999999", desktop: ["--scale=9999999999"] },
];

// Values the game could not be given whole (a NUL would cut one short, a line break split its messages): the
// page refuses them itself, in one line naming the option.
const kBrokenValues = [
  { name: "brindlemark", query: "map=river.map%00.txt", option: "map" },
  { name: "brindlemark", query: "computer=red%00", option: "computer" },
  { name: "brindlemark", query: "map=a%0Ab.map", option: "map" },
  { name: "pellicor", query: "level=2%0D", option: "level" },
];

// What the page shows once it gave up: the state, the status line's text, and whether the page holds more than
// its window (a canvas sized from a refused value would).
async function refusal(game) {
  const report = await game.waitForState(["failed", "running", "ended"]);
  const shown = await game.page.$eval("#status", (status) => (status.hidden ? "" : status.textContent));
  const overflows = await game.page.evaluate(
    () => document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight,
  );
  return { state: report.state, message: report.message, shown, overflows };
}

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
    const { state, message, shown, overflows } = await refusal(game);
    assert.equal(state, "failed", "the game does not start");
    assert.equal(shown, message, "the status line shows the page's message");
    assert.ok(!shown.includes("\n") && shown.startsWith(`${name}: `), `one line naming the game: "${shown}"`);
    if (process.env[`${name.toUpperCase()}_PROGRAM`])
      assert.equal(shown, desktopMessage(name, desktop), "the desktop's own words");
    assert.ok(game.consoleLines("error").includes(shown), `the console has "${shown}"`);
    assert.ok(!overflows, "nothing was sized from the refused value");
    await game.close();
  });
}

for (const { name, query, option } of kBrokenValues) {
  test(`${name}.html?${query} is refused, not cut short`, async () => {
    const game = await GamePage.open(shared.browser, shared.origin, name, query);
    const { state, shown, overflows } = await refusal(game);
    assert.equal(state, "failed", "the game does not start");
    assert.equal(shown, `${name}: ${option}= in the address holds a NUL or a line break, which no value may hold`);
    assert.ok(game.consoleLines("error").includes(shown), `the console has "${shown}"`);
    assert.ok(!overflows);
    await game.close();
  });
}
