// How a page shows its game on displays of several sizes and pixel ratios at scale=auto: the canvas at the
// largest whole factor of the picture that fits, counted in device pixels, centred, every game pixel a sharp
// square; and the pointer in the middle of a game pixel reaches exactly that game pixel.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { GamePage, gameFacts, useSiteAndBrowser } from "./chromium.mjs";
import { differingPixels, shrink } from "./png.mjs";

const shared = useSiteAndBrowser({ before, after });

const kDisplays = [
  { width: 1280, height: 1024, ratio: 1 },
  { width: 1280, height: 1024, ratio: 1.5 },
  { width: 800, height: 600, ratio: 2 },
  { width: 700, height: 500, ratio: 1 },
];

// How many factor × factor blocks of the picture are not of one colour throughout (0 when sharp).
function mixedBlocks(picture, factor) {
  let mixed = 0;
  for (let by = 0; by + factor <= picture.height; by += factor)
    for (let bx = 0; bx + factor <= picture.width; bx += factor) {
      const first = (by * picture.width + bx) * 4;
      let same = true;
      for (let y = by; y < by + factor && same; ++y)
        for (let x = bx; x < bx + factor && same; ++x) {
          const i = (y * picture.width + x) * 4;
          same = picture.rgba[i] === picture.rgba[first] && picture.rgba[i + 1] === picture.rgba[first + 1] &&
            picture.rgba[i + 2] === picture.rgba[first + 2];
        }
      mixed += !same;
    }
  return mixed;
}

for (const name of ["brindlemark", "pellicor"]) {
  const [width, height] = gameFacts()[name].picture;
  for (const display of kDisplays) {
    test(`${name} on ${display.width}x${display.height} at devicePixelRatio ${display.ratio}`, async () => {
      const game = await GamePage.open(shared.browser, shared.origin, name, "scale=auto", display);
      await game.waitForState("running");
      const factor = Math.max(1, Math.floor(Math.min((display.width * display.ratio) / width,
                                                     (display.height * display.ratio) / height)));
      const box = await game.canvasBox();
      assert.ok(Math.abs(box.width * display.ratio - factor * width) < 0.01, `width ${box.width} at factor ${factor}`);
      assert.ok(Math.abs(box.height * display.ratio - factor * height) < 0.01, `height ${box.height}`);
      assert.ok(Math.abs(box.x - (display.width - box.width) / 2) <= 0.5, `centred across (left ${box.x})`);
      assert.ok(Math.abs(box.y - (display.height - box.height) / 2) <= 0.5, `centred down (top ${box.y})`);

      const shown = await game.canvas();
      assert.equal(shown.width, factor * width, "the screenshot has the canvas's device pixels");
      assert.equal(mixedBlocks(shown, factor), 0, "every game pixel a sharp square");
      await game.close();
    });
  }
}

// pellicor draws its own pointer with its top left corner at the pointer's game pixel, so the picture tells
// the game pixel it got: the same picture on every display, and another one a game pixel away.
test("the pointer in the middle of a game pixel reaches that game pixel on every display", async () => {
  const spot = [301, 223];
  const pictures = [];
  for (const display of kDisplays) {
    const game = await GamePage.open(shared.browser, shared.origin, "pellicor", "scale=auto", display);
    await game.waitForState("running");
    await game.key("n");
    await game.pointAt(...spot);
    await game.waitForStill();
    const shown = await game.canvas();
    pictures.push({ display, picture: shrink(shown, shown.width / game.width) });
    if (pictures.length === 1) {
      await game.pointAt(spot[0] + 1, spot[1]);
      await game.waitForStill();
      const beside = await game.canvas();
      assert.ok(differingPixels(pictures[0].picture, shrink(beside, beside.width / game.width)) > 0,
                "a game pixel to the right shows the pointer elsewhere");
    }
    await game.close();
  }
  for (const { display, picture } of pictures.slice(1))
    assert.equal(differingPixels(picture, pictures[0].picture), 0,
                 `${display.width}x${display.height} at ${display.ratio}: the same game pixel as at the first`);
});
