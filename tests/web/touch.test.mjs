// Both games by touch alone in chromium, on a phone's and a tablet's screen (device emulation with touch, through
// the DevTools protocol's touch events): pellicor from its question to a board's end by taps; a brindlemark battle
// against the computer by taps and holds: select, walk, a held strike, End turn, the computer's reply and the Menu
// plate's question.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { GamePage, gameFacts, useSiteAndBrowser } from "./chromium.mjs";
import { differingPixels, pixelAt } from "./png.mjs";

const shared = useSiteAndBrowser({ before, after });
const facts = gameFacts();
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

const kPhone = { width: 390, height: 844, ratio: 3, mobile: true };
const kPhoneLandscape = { width: 844, height: 390, ratio: 3, mobile: true };
const kTablet = { width: 1024, height: 768, ratio: 2, mobile: true };

// The game's picture at its own size, whatever the page enlarges it by: each game pixel read at the middle of the
// display's pixels that show it.
async function gamePicture(game) {
  const shown = await game.canvas();
  const [width, height] = [game.width, game.height];
  const rgba = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y)
    for (let x = 0; x < width; ++x) {
      const sx = Math.floor(((x + 0.5) * shown.width) / width), sy = Math.floor(((y + 0.5) * shown.height) / height);
      const from = (sy * shown.width + sx) * 4;
      rgba.set(shown.rgba.subarray(from, from + 4), (y * width + x) * 4);
    }
  return { width, height, rgba };
}

// A finger on game pixel (x, y): a tap, or a press held for `ms` before it lifts.
async function tap(game, x, y) {
  await game.tap(...(await game.pagePoint(x, y)));
}
async function hold(game, x, y, ms) {
  const [px, py] = await game.pagePoint(x, y);
  await game.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: px, y: py }] });
  await sleep(ms);
  await game.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

async function openRunning(name, query, device) {
  const game = await GamePage.open(shared.browser, shared.origin, name, query, device);
  await game.waitForState("running");
  await game.waitForStill();
  return game;
}

// Waits for the picture to differ from `before` in more than `least` pixels; the new picture.
async function waitForPictureChange(game, before, least, timeout = 15_000) {
  for (const end = Date.now() + timeout; Date.now() < end; await sleep(100)) {
    const now = await gamePicture(game);
    if (differingPixels(now, before) > least) return now;
  }
  assert.fail("the picture did not change");
}

for (const device of [kPhone, kPhoneLandscape, kTablet]) {
  test(`pellicor from its question to a board's end by taps alone (${device.width} x ${device.height})`, async () => {
    const p = facts.pellicor;
    const game = await openRunning("pellicor", "seed=3&level=1", device);
    const question = await gamePicture(game);
    await tap(game, ...p.no);
    const title = await waitForPictureChange(game, question, 10_000);
    await tap(game, ...p.computerCorner);
    await waitForPictureChange(game, title, 10_000);
    // The person taps the palette's buttons in turn (a colour either side holds does nothing; on the computer's
    // turn a tap is spent), the computer answers each move, until it holds most of the board; the next tap after
    // the game's end goes back to the title.
    let back = false;
    for (let taps = 0; taps < 1200 && !back; ++taps) {
      await tap(game, ...p.palette[taps % p.palette.length]);
      await sleep(60);
      if (taps % 6 === 5) back = differingPixels(await gamePicture(game), title) < 4000;
    }
    assert.ok(back, "the board came to its end and a tap went back to the title");
    assert.equal((await game.state()).state, "running");
    await game.close();
  });
}

// brindlemark's units in a whole-field battle, by the health written on their sides' tags: a Map per side from
// "column,row" to the label's pixels. A label lies just above its unit's tile and over its top.
function units(picture, tile) {
  const sides = [new Map(), new Map()];
  for (let y = 0; y < picture.height; ++y)
    for (let x = 0; x < picture.width; ++x)
      for (const side of [0, 1]) {
        if (!same(pixelAt(picture, x, y), facts.brindlemark.touch.tagText[side])) continue;
        const key = `${Math.floor(x / tile)},${Math.floor((y + 9) / tile)}`;
        sides[side].set(key, (sides[side].get(key) ?? 0) + 1);
      }
  for (const side of sides) for (const [key, n] of side) if (n < 6) side.delete(key);
  return sides;
}

// Tiles that show the selected unit's reach: Blue's markers, in Blue's colour.
function litTiles(picture, tile) {
  const lit = new Set();
  for (let y = 0; y < facts.brindlemark.wholeBattle[2]; ++y)
    for (let x = 0; x < picture.width; ++x)
      if (same(pixelAt(picture, x, y), facts.brindlemark.blue)) lit.add(`${Math.floor(x / tile)},${Math.floor(y / tile)}`);
  return lit;
}

// Which side the status band names first, by its bright colour's pixels.
function sideOnTurn(picture) {
  const band = facts.brindlemark.wholeBattle[2];
  const counts = [0, 0];
  for (let y = band; y < picture.height; ++y)
    for (let x = 0; x < 200; ++x)
      for (const side of [0, 1]) counts[side] += same(pixelAt(picture, x, y), facts.brindlemark.touch.bright[side]);
  return counts[0] > counts[1] ? 0 : 1;
}

const middle = (key, tile) => key.split(",").map((n) => Number(n) * tile + tile / 2);
const neighbours = (key) => {
  const [x, y] = key.split(",").map(Number);
  return [`${x + 1},${y}`, `${x - 1},${y}`, `${x},${y + 1}`, `${x},${y - 1}`];
};

test("a brindlemark battle against the computer by taps and holds alone, on a tablet", async () => {
  const b = facts.brindlemark;
  const t = b.touch;
  const tile = b.tile;
  const game = await openRunning("brindlemark", "seed=11", kTablet);
  await tap(game, 4, b.picture[1] - 4);  // a first touch, on nothing: the start screen now speaks of taps
  await game.waitForStill();
  await tap(game, ...b.start);
  await game.page.waitForFunction(() => document.querySelector("#canvas").width > 700);
  game.width = b.wholeBattle[0];
  game.height = b.wholeBattle[1];
  await game.waitForStill();
  let picture = await gamePicture(game);
  const [blue, red] = units(picture, tile);
  assert.equal(blue.size, 5, "five Blue units seen");
  assert.equal(red.size, 5, "five Red units seen");
  assert.equal(sideOnTurn(picture), 0, "Blue's turn");

  // Select each Blue unit in turn until one can walk next to another unit; walk it there.
  let neighbour = null;
  for (const unit of blue.keys()) {
    await tap(game, ...middle(unit, tile));
    await game.waitForStill();
    const lit = litTiles(await gamePicture(game), tile);
    const others = [...blue.keys(), ...red.keys()].filter((key) => key !== unit);
    const to = [...lit].find((key) => !others.includes(key) && neighbours(key).some((n) => others.includes(n)));
    if (!to) continue;
    await tap(game, ...middle(to, tile));
    await game.waitForStill(600, 20_000);
    neighbour = neighbours(to).find((n) => others.includes(n));
    break;
  }
  assert.ok(neighbour, "some Blue unit could walk next to another unit");

  // A hold on the neighbour strikes it: its health, on its tag, changes.
  const before = await gamePicture(game);
  await hold(game, ...middle(neighbour, tile), 900);
  await game.waitForStill(600, 20_000);
  picture = await gamePicture(game);
  const [x, y] = middle(neighbour, tile);
  let changed = 0;
  for (let dy = -tile; dy < 0; ++dy)
    for (let dx = -tile / 2; dx < tile / 2; ++dx)
      changed += !same(pixelAt(before, x + dx, y + dy), pixelAt(picture, x + dx, y + dy));
  assert.ok(changed > 10, "the held unit's health changed: the hold struck it");

  // End turn: the computer plays Red's turn and hands it back.
  await tap(game, ...t.endTurn);
  await game.waitForStill(300);
  for (const end = Date.now() + 90_000; Date.now() < end && sideOnTurn(await gamePicture(game)) === 1; ) await sleep(300);
  assert.equal(sideOnTurn(await gamePicture(game)), 0, "the computer replied and it is Blue's turn again");

  // Menu asks whether to leave; No plays on.
  await game.waitForStill();
  const playing = await gamePicture(game);
  await tap(game, ...t.menu);
  const asked = await waitForPictureChange(game, playing, 2000);
  await tap(game, ...t.no);
  await waitForPictureChange(game, asked, 2000);
  assert.equal((await game.state()).state, "running");
  await game.close();
});
