// brindlemark.html in headless chromium: without options the start screen, whose Start shows the whole
// battlefield fitted to the page; with a map, the computer as Red and a seed, a battle at once, where Space ends
// Blue's turn, the computer strikes and hands the turn back, and a right click on an enemy beside the selected
// unit strikes it without opening the page's menu.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { GamePage, gameFacts, useSiteAndBrowser } from "./chromium.mjs";
import { pixelAt, shrink } from "./png.mjs";

const shared = useSiteAndBrowser({ before, after });

// What the test must know of the picture and the view, from the game's own code.
const facts = gameFacts().brindlemark;
const kTile = facts.tile;
const kWindow = facts.picture;
const scrollFor = (pointer, axis) => (axis === 0 ? facts.scrollX : facts.scrollY)[pointer];
const pointerFor = (column, row) => [facts.pointerForColumn[column], facts.pointerForRow[row]];
// The sides' colours: each unit's health label is written in its side's.
const kBlue = facts.blue;
const kRed = facts.red;
const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];

async function gamePicture(game) {
  const picture = await game.canvas();
  return shrink(picture, picture.width / game.width);
}

// The battle's status line, "Blue's turn" or "Red's turn", written in white where facts.status says, in the
// 8 × 16 font: its white pixels, as one string, to tell one text from another.
function statusLine(picture) {
  const [left, top] = facts.status;
  let text = "";
  for (let y = top - 2; y < top + 18; ++y)
    for (let x = left - 4; x < left + 12 * 8; ++x) text += pixelAt(picture, x, y).every((c) => c >= 250) ? "#" : ".";
  return text;
}

// The labels written in `colour` in a picture whose view is `scroll`, by tile: a label's text lies in the 9
// pixels above its unit's tile and the 9 at its top, so the tile is the one below the label's middle row.
function labelsIn(picture, colour, scroll, labels) {
  const seen = new Map();
  for (let y = 0; y < picture.height; ++y)
    for (let x = 0; x < picture.width; ++x) {
      if (!same(pixelAt(picture, x, y), colour)) continue;
      const key = `${Math.floor((x - scroll[0]) / kTile)},${Math.floor((y - scroll[1] + 9) / kTile)}`;
      seen.set(key, (seen.get(key) ?? 0) + 1);
    }
  // A label cut by the picture's edge shows fewer of its pixels: each view adds what it shows best.
  for (const [key, n] of seen) if (n > (labels.get(key) ?? 0)) labels.set(key, n);
}

// The whole battlefield's labels of both sides, seen through the four views of the pointer in the picture's
// corners, the picture settled: { blue, red }, each a Map from "column,row" to the label's pixels. A label of
// one to three digits has some dozens of them; a stray pixel of the colour is none.
async function fieldLabels(game) {
  const labels = { blue: new Map(), red: new Map() };
  const [right, bottom] = [kWindow[0] - 1, kWindow[1] - 1];
  for (const corner of [[0, 0], [right, 0], [0, bottom], [right, bottom]]) {
    await game.pointAt(...corner);
    await game.waitForStill(500, 20_000);
    const picture = await gamePicture(game);
    const scroll = [scrollFor(corner[0], 0), scrollFor(corner[1], 1)];
    labelsIn(picture, kBlue, scroll, labels.blue);
    labelsIn(picture, kRed, scroll, labels.red);
  }
  for (const side of Object.values(labels)) for (const [key, n] of side) if (n < 8) side.delete(key);
  return labels;
}

const tilesOf = (labels) => [...labels.keys()].map((key) => key.split(",").map(Number));
const sameLabels = (a, b) => a.size === b.size && [...a].every(([key, n]) => b.get(key) === n);

// A Blue unit and a Red one on neighbouring tiles (not diagonally), or null.
function neighbours(labels) {
  for (const b of tilesOf(labels.blue))
    for (const r of tilesOf(labels.red))
      if (Math.abs(b[0] - r[0]) + Math.abs(b[1] - r[1]) === 1) return { blue: b, red: r };
  return null;
}

// Space, then the computer's whole turn: resolves once the status line shows `blueTurn` again.
async function endTurnAndWaitForIt(game, blueTurn) {
  await game.key(" ");
  const deadline = Date.now() + 90_000;
  let left = false;
  while (Date.now() < deadline) {
    const shown = statusLine(await gamePicture(game));
    if (shown !== blueTurn) left = true;
    else if (left) return;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  assert.fail(left ? "the computer's turn never ended" : "Space did not end Blue's turn");
}

test("a seeded battle against the computer: Space, its strike, the turn back, and a right-click strike", async () => {
  const game = await GamePage.open(shared.browser, shared.origin, "brindlemark", "map=default.map&computer=red&seed=7");
  await game.waitForState("running");
  // Record, after the page's own handlers, whether each right click's context menu was held back.
  await game.page.evaluate(() => {
    window.contextMenus = [];
    document.addEventListener("contextmenu", (event) => window.contextMenus.push(event.defaultPrevented));
  });
  await game.pointAt(0, 0);
  await game.waitForStill();
  const blueTurn = statusLine(await gamePicture(game));
  assert.ok(blueTurn.includes("#"), "the battle's status line shows at once");
  let labels = await fieldLabels(game);
  assert.equal(labels.blue.size, 5, "Blue's five units");
  assert.equal(labels.red.size, 5, "Red's five units");

  // Blue only ends its turns; the computer comes and strikes within a few of its own: a Blue label changes.
  let struck = false;
  for (let turn = 0; turn < 12 && !struck; ++turn) {
    await endTurnAndWaitForIt(game, blueTurn);
    const now = await fieldLabels(game);
    struck = !sameLabels(now.blue, labels.blue);
    labels = now;
  }
  assert.ok(struck, "the computer struck a Blue unit, and each turn came back to Blue");

  // Blue strikes back: select the unit beside a Red one, then a right click on the Red one.
  const pair = neighbours(labels);
  assert.ok(pair, "the striker stands beside a Blue unit");
  await game.click(...pointerFor(...pair.blue));
  await game.pointAt(...pointerFor(...pair.red));
  await game.waitForStill(500, 20_000);
  await game.click(...pointerFor(...pair.red), "right");
  await new Promise((resolve) => setTimeout(resolve, 1000));  // the sparks, in Red's colour, die down
  const after = await fieldLabels(game);
  assert.ok(!sameLabels(after.red, labels.red), "the right click struck: a Red unit's label changed");
  assert.ok(sameLabels(after.blue, labels.blue), "and no Blue one");
  assert.deepEqual(await game.page.evaluate(() => window.contextMenus), [true], "and no context menu opened");
  assert.equal((await game.state()).state, "running");
  await game.close();
});

test("without options the page opens at the start screen", async () => {
  const game = await GamePage.open(shared.browser, shared.origin, "brindlemark");
  await game.waitForState("running");
  await game.pointAt(20, 380);
  const picture = (await game.waitForStill()) && (await gamePicture(game));
  // The start screen's gold title on a dark band across the top; a battle has grass there and a status line.
  let gold = 0;
  for (let y = 8; y < 56; ++y)
    for (let x = 180; x < 460; ++x) {
      const [r, g, b] = pixelAt(picture, x, y);
      gold += r > 190 && g > 120 && b < 150 && r - b > 80;
    }
  assert.ok(gold > 600, `the start screen's title (${gold} gold pixels)`);
  assert.ok(!statusLine(picture).includes("#"), "no battle's status line");
  await game.close();
});

test("Start on the start screen shows the whole battlefield, fitted to the page at a whole factor", async () => {
  const game = await GamePage.open(shared.browser, shared.origin, "brindlemark", "seed=7&scale=auto");
  await game.waitForState("running");
  await game.click(...facts.start);
  const [width, height, bandTop] = facts.wholeBattle;
  await game.page.waitForFunction(
    (w, h) => {
      const canvas = document.querySelector("#play canvas");
      return canvas.width === w && canvas.height === h;
    },
    { timeout: 10_000 },
    width,
    height,
  );
  game.width = width;
  game.height = height;
  // Fitted again to the canvas's new size: whole, at a whole factor, inside the page.
  await game.page.waitForFunction((w) => document.querySelector("#play canvas").getBoundingClientRect().width >= w, {
    timeout: 5_000,
  }, width);
  const box = await game.canvasBox();
  assert.equal(box.width / width, Math.round(box.width / width), "a whole factor");
  assert.equal(box.height / height, box.width / width, "the same on both axes");
  assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= 1280 && box.y + box.height <= 1024, "inside the page");
  // The status band under the battlefield names Blue's turn in light figures on its dark ground.
  await game.pointAt(10, 10);
  await game.waitForStill();
  const picture = await gamePicture(game);
  let light = 0;
  for (let y = bandTop; y < height; ++y)
    for (let x = 0; x < 120; ++x) light += pixelAt(picture, x, y).some((c) => c > 140);
  assert.ok(light > 30, `the band's words (${light} light pixels)`);
  await game.close();
});
