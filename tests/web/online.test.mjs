// Online play in headless chromium, through the real relay (gamehost) serving the site on 127.0.0.1: two pages
// (each in a browser context of its own, as two players' browsers) play one battle to its victory by scripted
// players, the guest's tab closed and its link opened again on the way; a page and a desktop game do the same;
// two pages play a pellicor board to its end; and a page given a code that no game has says so and plays nothing.
// The battle's orders and the board's moves come from the games' own rules (online_script, pellicor_script); both
// sides end with the same rules' hash, the one the games' own code makes.
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

import { GamePage, kSite, launchBrowser } from "./chromium.mjs";
import { pixelAt, shrink } from "./png.mjs";

const kSeed = 20261218;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const kMap = path.join(path.dirname(process.env.BRINDLEMARK_PROGRAM), "maps", "default.map");
const script = JSON.parse(execFileSync(process.env.ONLINE_SCRIPT, [String(kSeed), kMap]).toString());

// A program started with its standard output and error gathered; killed by stop().
function start(program, args, env = {}) {
  const child = spawn(program, args, { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "pipe"] });
  const run = { child, out: "", err: "" };
  child.stdout.on("data", (data) => (run.out += data));
  child.stderr.on("data", (data) => (run.err += data));
  run.stop = () => new Promise((resolve) => (child.exitCode !== null ? resolve() : (child.once("exit", resolve), child.kill())));
  return run;
}

async function until(done, what, timeout = 30_000) {
  for (const end = Date.now() + timeout; Date.now() < end; await sleep(50)) if (await done()) return;
  throw new Error(`waited ${timeout} ms for ${what}`);
}

const shared = {};
before(async () => {
  shared.folder = mkdtempSync(path.join(os.tmpdir(), "online-web-"));
  shared.relay = start(process.env.GAMEHOST_PROGRAM, [
    "--listen", "127.0.0.1:0", "--site", kSite, "--key-file", path.join(shared.folder, "relay-key"),
  ]);
  await until(() => /at (http:\/\/127\.0\.0\.1:\d+)\//.test(shared.relay.out), "the relay");
  shared.origin = /at (http:\/\/127\.0\.0\.1:\d+)\//.exec(shared.relay.out)[1];
  shared.chromium = await launchBrowser();
});
after(async () => {
  await shared.chromium?.close();
  await shared.relay?.stop();
  rmSync(shared.folder, { recursive: true, force: true });
});

// The page's picture at the game's own size.
async function picture(game) {
  const shot = await game.canvas();
  return shrink(shot, shot.width / game.width);
}

// The band under the battlefield shows a text in `side`'s bright colour: whose turn it is, or who has won.
async function bandShows(game, side) {
  const [width, height] = script.field;
  if (game.width !== width) [game.width, game.height] = await game.page.evaluate(() => {
    const canvas = document.querySelector("#play canvas");
    return [canvas.width, canvas.height];
  });
  if (game.width !== width) return false;
  const shown = await picture(game);
  const colour = script.bright[side];
  for (let y = height; y < shown.height; ++y)
    for (let x = 0; x < 200; ++x) if (pixelAt(shown, x, y).every((c, i) => c === colour[i])) return true;
  return false;
}

// A step's orders as a person gives them in a page: Space, or the pointer on the tile and its button.
async function giveInPage(game, orders) {
  if (orders.end) await game.key(" ");
  if (orders.select || orders.strike)
    await game.click(orders.x * script.tile + script.tile / 2, orders.y * script.tile + script.tile / 2,
                     orders.strike ? "right" : "left");
  await sleep(80);
}

// The end the game says on standard output (the page's console), with its rules' hash.
const kEnd = /battle over: Blue won in turn \d+; the rules' hash [0-9a-f]{16}/;
const endIn = (lines) => lines.map((line) => kEnd.exec(line)?.[0]).find(Boolean);

// The host's page, in a browser of its own: a browser keeps the seat of its unfinished game, and opening
// ?online=1 again would come back to it.
async function openHost() {
  const context = await shared.chromium.browser.createBrowserContext();
  const host = await GamePage.open(context, shared.origin, "brindlemark", `online=1&seed=${kSeed}&scale=1`);
  await host.waitForState("running");
  await until(async () => (await host.state()).code, "the host's code");
  return host;
}

test("two pages play one battle to its victory, the guest's tab closed and its link opened again", async () => {
  const { browser } = shared.chromium;
  const host = await openHost();
  const { code } = await host.state();
  assert.equal(await host.page.evaluate(() => document.getElementById("room").hidden), false, "the link shows");
  assert.match(await host.page.evaluate(() => location.search), new RegExp(`join=${code}`), "a reload comes back");
  const friends = await browser.createBrowserContext();  // another player's browser
  let guest = await GamePage.open(friends, shared.origin, "brindlemark", `join=${code}&scale=1`);
  const reopenAt = Math.floor(script.steps.length / 2);
  let last = -1;  // the side of the last step: a turn's first step waits for the turn to show
  for (const [i, step] of script.steps.entries()) {
    if (i === reopenAt) {
      await guest.close();
      guest = await GamePage.open(friends, shared.origin, "brindlemark", `join=${code}&scale=1`);
      // Back once its battle shows again; until then the host's orders would go to a battle without its friend.
      await until(async () => (await bandShows(guest, 0)) || bandShows(guest, 1), "the guest back");
      last = -1;
    }
    const page = step.side === 0 ? host : guest;
    if (step.side !== last) await until(() => bandShows(page, step.side), `step ${i}'s turn`);
    last = step.side;
    await giveInPage(page, step);
  }
  await until(() => endIn(host.consoleLines("log")) && endIn(guest.consoleLines("log")), "both ends");
  assert.equal(endIn(guest.consoleLines("log")), endIn(host.consoleLines("log")), "the same battle in both pages");
  await host.close();
  await guest.close();
  await friends.close();
});

test("a page and a desktop game play one battle to its victory", async () => {
  const host = await openHost();
  const { code } = await host.state();
  const home = path.join(shared.folder, "desktop");
  const desktop = start(process.env.BRINDLEMARK_PROGRAM,
                        ["--join", code, "--server", shared.origin.replace("http:", "ws:"), "--scale", "1"],
                        { XDG_STATE_HOME: path.join(home, "state"), XDG_CONFIG_HOME: path.join(home, "config") });
  const xact = (...args) =>
    execFileSync(process.env.XACT_PROGRAM, [process.env.DISPLAY, "Brindlemark I", ...args.map(String)]);
  const [width, height] = script.field;
  try {
    let last = -1;
    for (const [i, step] of script.steps.entries()) {
      if (step.side === 0) {
        if (last !== 0) await until(() => bandShows(host, 0), `step ${i}'s turn`);
        last = 0;
        await giveInPage(host, step);
        continue;
      }
      last = 1;
      // The desktop game's turn shows in its band; its player ends it.
      xact("wait-colour", 0, height, 200, height + 24, ...script.bright[1], 30_000);
      assert.equal(step.end, true, "Red's script only ends its turns");
      xact("move", 512, 300, "key", "space", "pause", 80);
    }
    await until(() => endIn(host.consoleLines("log")) && kEnd.test(desktop.out), "both ends");
    assert.equal(kEnd.exec(desktop.out)[0], endIn(host.consoleLines("log")), "the same battle on both");
    assert.equal(width, 1024);
  } finally {
    await desktop.stop();
    await host.close();
  }
});

test("two pages play a pellicor board to its end", async () => {
  const board = JSON.parse(execFileSync(process.env.PELLICOR_SCRIPT, ["31"]).toString());
  const host = await GamePage.open(await shared.chromium.browser.createBrowserContext(), shared.origin, "pellicor",
                                   "online=1&seed=31&scale=1");
  await host.waitForState("running");
  await host.key("n");  // no full screen
  await until(async () => (await host.state()).code, "the host's code");
  const waiting = await host.waitForStill();
  const friends = await shared.chromium.browser.createBrowserContext();
  const guest = await GamePage.open(friends, shared.origin, "pellicor", `join=${(await host.state()).code}&scale=1`);
  await guest.waitForState("running");
  await guest.key("n");
  assert.ok(await host.waitForChange(waiting, 20_000), "the host's board, once the friend has come");
  const pages = { 1: host, 2: guest };
  for (const [i, move] of board.moves.entries()) {
    const [player, other] = [pages[move.player], pages[3 - move.player]];
    const before = await other.waitForStill();
    await player.waitForStill();
    // A click before the far move has reached this page does nothing, and is given again.
    let reached = null;
    for (let tries = 0; tries < 5 && !reached; ++tries) {
      await player.click(move.x, move.y);
      reached = await other.waitForChange(before, 3_000);
    }
    assert.ok(reached, `move ${i} of player ${move.player} reaches the other page`);
  }
  await until(() => host.consoleLines("log").includes(board.end) && guest.consoleLines("log").includes(board.end),
              `both pages' "${board.end}"`);
  await guest.close();
  await host.close();
});

test("a page given a code that no game has says so and plays nothing", async () => {
  const friends = await shared.chromium.browser.createBrowserContext();
  const page = await GamePage.open(friends, shared.origin, "brindlemark", "join=ZZZ999");
  const state = await page.waitForState(["failed", "ended"]);
  assert.equal(state.state, "failed");
  assert.equal(state.message, "brindlemark: no game has the code ZZZ999: it is mistyped, or that game has ended or expired");
  await friends.close();
});
