// pellicor.html in headless chromium: the start-up question with its Yes and No plates, N and the title, a game against the computer with a
// palette click, Escape that ends it with its last frame dimmed and "Play again"; and Y, which asks the browser
// for full screen, granted or not, where leaving the full screen keeps the game going until Escape.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { GamePage, gameFacts, useSiteAndBrowser } from "./chromium.mjs";
import { differingPixels, pixelAt, shrink } from "./png.mjs";

const shared = useSiteAndBrowser({ before, after });

// Where the game's own picture puts things, in game pixels, from the game's own code: "FULLSCREEN Y/N", the
// title's bottom left (against the computer) and each palette button's centre.
const facts = gameFacts().pellicor;
const [qx, qy, qw, qh] = facts.question;
const kQuestion = { x: qx, y: qy, width: qw, height: qh };
const kComputerCorner = facts.computerCorner;
const paletteButton = (colour) => facts.palette[colour - 1];
const kColours = facts.palette.length;

const brightness = ([r, g, b]) => (r + g + b) / 3;

// The canvas at the game's own size: every game pixel once.
async function gamePicture(game) {
  const picture = await game.canvas();
  return shrink(picture, picture.width / game.width);
}

function meanBrightness(picture) {
  let total = 0;
  for (let y = 0; y < picture.height; ++y)
    for (let x = 0; x < picture.width; ++x) total += brightness(pixelAt(picture, x, y));
  return total / (picture.width * picture.height);
}

// The question: light text where it is written, the page's Yes and No plates under it, black everywhere else.
const kUnderPlates = Math.max(facts.yes[1], facts.no[1]) + 30;
function showsQuestion(picture) {
  let lit = 0;
  for (let y = kQuestion.y; y < kQuestion.y + kQuestion.height; ++y)
    for (let x = kQuestion.x; x < kQuestion.x + kQuestion.width; ++x) lit += brightness(pixelAt(picture, x, y)) > 200;
  const plates = [facts.yes, facts.no].every(([x, y]) => brightness(pixelAt(picture, x, y)) > 0);
  let elsewhere = 0;
  for (let y = kUnderPlates; y < picture.height; y += 3)
    for (let x = 0; x < picture.width; x += 3) elsewhere += brightness(pixelAt(picture, x, y)) > 0;
  return lit > 100 && plates && elsewhere === 0;
}

// Opens the page and waits for the question, the pointer resting where it covers nothing of it.
async function openAtQuestion(query = "") {
  const game = await GamePage.open(shared.browser, shared.origin, "pellicor", query);
  await game.waitForState("running");
  await game.pointAt(320, 300);
  assert.ok(showsQuestion(await gamePicture(game)), "the first screen asks FULLSCREEN Y/N");
  return game;
}

// Answers, then waits for the title: no longer the question's black.
async function answer(game, key) {
  const before = await game.canvasPng();
  await game.key(key);
  assert.ok(await game.waitForChange(before), `${key} leaves the question`);
  await game.waitForStill();
  const title = await gamePicture(game);
  assert.ok(!showsQuestion(title) && meanBrightness(title) > 20, "the title screen shows");
}

// From the title to a game against the computer.
async function playTheComputer(game) {
  const before = await game.canvasPng();
  await game.click(...kComputerCorner);
  assert.ok(await game.waitForChange(before), "the bottom left corner starts a game");
  await game.waitForStill();
}

// Clicks the palette's buttons in turn until one changes the board (the colours either player holds are left
// out and change nothing); returns the board after that move.
async function makeAMove(game) {
  for (let colour = 1; colour <= kColours; ++colour) {
    await game.pointAt(...paletteButton(colour));
    const before = await game.waitForStill();
    await game.click(...paletteButton(colour));
    if (await game.waitForChange(before, 1500)) return game.waitForStill(1500, 15_000);
  }
  assert.fail("no palette button changed the board");
}

async function escapeEndsTheGame(game) {
  const last = await gamePicture(game);
  await game.key("Escape");
  const report = await game.waitForState(["ended", "failed"]);
  assert.equal(report.state, "ended", `Escape ends the game normally (${report.message})`);
  return last;
}

test("N, the title, a game against the computer, a move, then Escape keeps the last frame dimmed", async () => {
  const game = await openAtQuestion();
  await answer(game, "n");
  await playTheComputer(game);
  const board = await gamePicture(game);
  const moved = await makeAMove(game);
  assert.ok(moved, "the board settles after the move and the computer's answer");

  const last = await escapeEndsTheGame(game);
  const dimmed = await gamePicture(game);
  assert.ok(meanBrightness(dimmed) < 0.8 * meanBrightness(last), "the last frame is dimmed");
  assert.ok(meanBrightness(dimmed) > 0.1 * meanBrightness(last), "but still shows");
  // Dimmed, not replaced: where the last frame was brighter, the dimmed one still is.
  let kept = 0, pairs = 0;
  for (let y = 0; y < last.height; y += 7)
    for (let x = 1; x < last.width; x += 7) {
      const was = brightness(pixelAt(last, x, y)) - brightness(pixelAt(last, x - 1, y));
      if (Math.abs(was) < 40) continue;
      ++pairs;
      kept += Math.sign(brightness(pixelAt(dimmed, x, y)) - brightness(pixelAt(dimmed, x - 1, y))) === Math.sign(was);
    }
  assert.ok(kept > 0.9 * pairs, `the dimmed frame is the last one (${kept} of ${pairs} edges kept)`);
  assert.ok(differingPixels(board, last) > 0, "the game had moved on from its first board");

  const again = await game.page.$("#again");
  assert.ok(again && (await again.isVisible()), "the page offers Play again");
  await again.click();
  await game.waitForState("running");
  await game.pointAt(320, 300);
  await game.waitForStill();
  assert.ok(showsQuestion(await gamePicture(game)), "Play again starts afresh at the question");
  await game.close();
});

test("Y asks for full screen; the game plays on in the page, and leaving full screen does not end it", async () => {
  const game = await openAtQuestion();
  await game.key("y");
  // The browser grants full screen only while it handles a key or a click: the request comes with the
  // player's next one at the latest.
  await game.pointAt(320, 200);
  await game.click(320, 200);
  await game.page.waitForFunction(() => window.fullScreenRequests > 0, { timeout: 10_000 });
  await game.waitForStill();
  assert.equal((await game.state()).state, "running", "granted or refused, the game goes on");
  assert.ok(!showsQuestion(await gamePicture(game)), "at the title");

  await playTheComputer(game);
  if (await game.page.evaluate(() => document.fullscreenElement !== null)) {
    await game.page.evaluate(() => document.exitFullscreen());
    await game.page.waitForFunction(() => document.fullscreenElement === null);
  }
  assert.equal((await game.state()).state, "running", "leaving full screen does not end the game");
  assert.ok(await makeAMove(game), "the game still takes its player's moves");
  await escapeEndsTheGame(game);
  await game.close();
});
