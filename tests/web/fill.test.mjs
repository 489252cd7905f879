// The pages on phones, tablets and desktops, through chromium's device emulation: by default the picture as
// large as fits the screen at any factor, centred, in its own proportions; scale=auto and scale=N at whole
// factors; the suggestion to turn a phone held upright, once; touches over the game that neither scroll nor zoom
// the page; the online link beside the picture, not over it; and the landing page on a desktop and a phone.
import assert from "node:assert/strict";
import { after, before, test } from "node:test";

import { GamePage, gameFacts, useSiteAndBrowser } from "./chromium.mjs";

const shared = useSiteAndBrowser({ before, after });

const kPhoneUpright = { label: "phone portrait", width: 390, height: 844, ratio: 3, mobile: true };
const kPhoneSideways = { label: "phone landscape", width: 844, height: 390, ratio: 3, mobile: true };
const kTablet = { label: "tablet", width: 1024, height: 768, ratio: 2, mobile: true };
const kDesktop = { label: "desktop", width: 1280, height: 657, ratio: 1, mobile: false };
const kDisplays = [kPhoneUpright, kPhoneSideways, kTablet, kDesktop];

// Resolves after `n` of the page's frames: what it does on a resize or a game's frame has been done.
const frames = (game, n = 3) =>
  game.page.evaluate((n) => new Promise((resolve) => {
    const next = (left) => (left ? requestAnimationFrame(() => next(left - 1)) : resolve());
    next(n);
  }), n);

// Where the canvas and the play area are, in CSS pixels, and how the canvas is drawn.
function layout(game) {
  return game.page.evaluate(() => {
    const rect = (element) => {
      const r = element.getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    };
    const canvas = document.querySelector("#play canvas");
    const play = document.getElementById("play");
    return {
      canvas: rect(canvas),
      play: rect(play),
      picture: window.gamePage?.picture ?? [canvas.width, canvas.height],
      held: [canvas.width, canvas.height],
      rendering: getComputedStyle(canvas).imageRendering,
      viewport: [innerWidth, innerHeight],
      ratio: devicePixelRatio,
      pageScrolls: document.documentElement.scrollWidth > innerWidth ||
        document.documentElement.scrollHeight > innerHeight,
      playScroll: [play.scrollLeft, play.scrollTop],
      zoom: visualViewport.scale,
    };
  });
}

// The picture as large as fits the play area: the limiting side from edge to edge, the other centred, the
// proportions kept, all within a CSS pixel; sharp at every factor.
function assertFills(shown, where) {
  const { canvas, play, picture, ratio } = shown;
  const [width, height] = picture;
  const factor = Math.min(play.width / width, play.height / height) * ratio;  // device pixels to a game pixel
  const near = (a, b, what) => assert.ok(Math.abs(a - b) <= 1, `${where}: ${what} (${a} against ${b})`);
  near(canvas.x, play.x + (play.width - canvas.width) / 2, "centred across");
  near(canvas.y, play.y + (play.height - canvas.height) / 2, "centred down");
  near(canvas.height, (canvas.width * height) / width, "the picture's proportions");
  if (play.width / width <= play.height / height) near(canvas.width, play.width, "as wide as the play area");
  else near(canvas.height, play.height, "as high as the play area");
  assert.ok(canvas.width <= play.width + 0.01 && canvas.height <= play.height + 0.01, `${where}: inside the play area`);
  // At a whole factor the page enlarges the picture by nearest neighbour; at any other the canvas holds it at the
  // whole factor just above, which the browser reduces smoothly: sharp, and no game pixel wider than another.
  const whole = Math.abs(factor - Math.round(factor)) < 1e-6;
  assert.equal(shown.rendering === "auto", !whole, `${where}: ${shown.rendering} at factor ${factor.toFixed(3)}`);
  const held = whole ? 1 : Math.ceil(factor);
  assert.deepEqual(shown.held, [width * held, height * held], `${where}: the canvas holds the picture at ${held}`);
  assert.ok(!shown.pageScrolls, `${where}: the page does not scroll`);
}

// The game's own scale option as the page gave it: fill is the page's alone, any other value the game checks.
const scaleArguments = (game) =>
  game.page.evaluate(() => window.Module.arguments.filter((arg) => arg.startsWith("--scale")));

// The play area is the whole viewport (no room's link shows).
function assertWholeViewport(shown, where) {
  const { play, viewport } = shown;
  assert.deepEqual([play.x, play.y, play.width, play.height], [0, 0, ...viewport], `${where}: the play area fills it`);
}

for (const name of ["brindlemark", "pellicor"]) {
  for (const display of kDisplays) {
    test(`${name} fills a ${display.label} (${display.width}x${display.height} at ${display.ratio})`, async () => {
      const game = await GamePage.open(shared.browser, shared.origin, name, "", display);
      await game.waitForState("running");
      await frames(game);
      const shown = await layout(game);
      assert.deepEqual(shown.picture, gameFacts()[name].picture, "the game's picture at its own size");
      assert.deepEqual(await scaleArguments(game), [], "the game is told no scale");
      assertWholeViewport(shown, display.label);
      assertFills(shown, display.label);
      await game.close();
    });
  }
}

// What the address may ask for, the factor in device pixels it gives ("fill": as large as fits), and what the
// game is told of it.
const kScales = [
  { query: "scale=fill", display: kPhoneSideways, factor: "fill", told: [] },
  { query: "scale=fill", display: kDesktop, factor: "fill", told: [] },
  { query: "scale=auto", display: kPhoneSideways, factor: "auto", told: ["--scale=auto"] },
  { query: "scale=auto", display: kTablet, factor: "auto", told: ["--scale=auto"] },
  { query: "scale=2", display: kPhoneUpright, factor: 2, told: ["--scale=2"] },
  { query: "scale=2", display: kDesktop, factor: 2, told: ["--scale=2"] },
];

for (const name of ["brindlemark", "pellicor"]) {
  for (const { query, display, factor, told } of kScales) {
    test(`${name}.html?${query} on a ${display.label}`, async () => {
      const game = await GamePage.open(shared.browser, shared.origin, name, query, display);
      await game.waitForState("running");
      await frames(game);
      assert.deepEqual(await scaleArguments(game), told, "the game's --scale");
      const shown = await layout(game);
      assertWholeViewport(shown, display.label);
      if (factor === "fill") {
        assertFills(shown, display.label);
      } else {
        const [width, height] = shown.picture;
        const wanted = factor === "auto"
          ? Math.max(1, Math.floor(Math.min((display.width * display.ratio) / width,
                                            (display.height * display.ratio) / height)))
          : factor;
        // Within a tenth of a device pixel: the browser lays out in 64ths of a CSS pixel.
        assert.ok(Math.abs(shown.canvas.width * display.ratio - wanted * width) < 0.1,
                  `${shown.canvas.width} CSS pixels wide: factor ${wanted}`);
        assert.ok(Math.abs(shown.canvas.height * display.ratio - wanted * height) < 0.1, `${shown.canvas.height} high`);
        assert.notEqual(shown.rendering, "auto", "every game pixel a sharp square");
        // A factor larger than the play area scrolls in it, from the picture's top left corner.
        const over = shown.canvas.width > display.width || shown.canvas.height > display.height;
        assert.ok(over || Math.abs(shown.canvas.x - (display.width - shown.canvas.width) / 2) <= 0.5, "centred across");
        if (over) assert.ok(shown.canvas.x >= 0 && shown.canvas.y >= 0, "the top left corner can be seen");
      }
      await game.close();
    });
  }
}

// brindlemark's battles are pictures of other sizes than its start screen's (the whole battlefield, where the
// screen has room for it): the page fills with each again.
for (const display of [kDesktop, { label: "taller desktop", width: 1280, height: 1024, ratio: 1, mobile: false }]) {
  test(`brindlemark's battle after its start screen fills a ${display.label} too`, async () => {
    const game = await GamePage.open(shared.browser, shared.origin, "brindlemark", "seed=7", display);
    await game.waitForState("running");
    const start = await layout(game);
    await game.click(...gameFacts().brindlemark.start);
    await game.page.waitForFunction(
      (w, h) => {
        const canvas = document.querySelector("#play canvas");
        return canvas.width !== w || canvas.height !== h;
      },
      { timeout: 10_000 },
      ...start.picture,
    );
    await frames(game);
    assertFills(await layout(game), "the battle");
    await game.close();
  });
}

const hintShows = (game) => game.page.$eval("#hint", (hint) => !hint.hidden && hint.getBoundingClientRect().height > 0);

// The suggestion to turn the phone: which devices show it as the game starts, then after each turn of the device
// (or a tap) in order, whether it shows.
const kHints = [
  { label: "a phone held upright, tapped, turned and turned back", name: "pellicor", display: kPhoneUpright,
    atStart: true, then: [["tap", false], [kPhoneSideways, false], [kPhoneUpright, false]] },
  { label: "a phone held upright, turned sideways and back", name: "brindlemark", display: kPhoneUpright,
    atStart: true, then: [[kPhoneSideways, false], [kPhoneUpright, false]] },
  { label: "a phone held sideways, turned upright, sideways and upright again", name: "brindlemark",
    display: kPhoneSideways, atStart: false,
    then: [[kPhoneUpright, true], [kPhoneSideways, false], [kPhoneUpright, false]] },
  { label: "a tablet", name: "pellicor", display: kTablet, atStart: false, then: [] },
  { label: "a desktop's window higher than wide", name: "pellicor",
    display: { width: 600, height: 900, ratio: 1, mobile: false }, atStart: false, then: [] },
];

for (const { label, name, display, atStart, then } of kHints) {
  test(`the suggestion to turn the phone: ${label}`, async () => {
    const game = await GamePage.open(shared.browser, shared.origin, name, "", display);
    await game.waitForState("running");
    await frames(game);
    assert.equal(await hintShows(game), atStart, "as the game starts");
    if (atStart) {
      // One line, over the black above the picture, and a touch there reaches the game, not the line.
      const { hint, canvas, under, text } = await game.page.evaluate(() => {
        const h = document.getElementById("hint").getBoundingClientRect();
        const c = document.querySelector("#play canvas").getBoundingClientRect();
        const at = document.elementFromPoint(h.left + h.width / 2, h.top + h.height / 2);
        return { hint: { top: h.top, bottom: h.bottom, height: h.height }, canvas: { top: c.top },
                 under: at && at.closest("#play") !== null, text: document.getElementById("hint").textContent };
      });
      assert.match(text, /^Turn your phone sideways/);
      assert.ok(hint.height < 40, `one line (${hint.height} CSS pixels high)`);
      assert.ok(hint.bottom <= canvas.top, "above the picture");
      assert.ok(under, "a touch where it shows goes to the play area");
    }
    for (const [step, shows] of then) {
      if (step === "tap") {
        const box = await game.canvasBox();
        await game.tap(box.x + 4, box.y + box.height - 4);
      } else {
        await game.emulate(step);
        await game.page.waitForFunction((w) => innerWidth === w, { timeout: 5_000 }, step.width);
        await frames(game);
        assertFills(await layout(game), `turned to ${step.label}`);
      }
      await frames(game);
      assert.equal(await hintShows(game), shows, `after ${step === "tap" ? "a tap" : "turning to " + step.label}`);
    }
    assert.equal((await game.state()).state, "running", "the game plays on");
    await game.close();
  });
}

// Fingers on the touch screen together, each moved in ten steps along its [from, to] in CSS pixels, then lifted.
async function touchGesture(game, fingers) {
  const at = (step) =>
    fingers.map(([[x0, y0], [x1, y1]], id) => ({ x: x0 + ((x1 - x0) * step) / 10, y: y0 + ((y1 - y0) * step) / 10,
                                                  id }));
  await game.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
  for (let step = 1; step <= 10; ++step)
    await game.cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(step) });
  await game.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Touches over the game are the game's: a swipe over a picture larger than the phone does not scroll it, a
// pinch and a double tap do not zoom, a long press opens no menu, and the page has nothing to select; the room's
// Copy and "Play again" are tapped as buttons are.
test("touches over the game neither scroll, zoom nor select, and open no menu", async () => {
  const game = await GamePage.open(shared.browser, shared.origin, "pellicor", "scale=2", kPhoneUpright);
  await game.waitForState("running");
  const styles = await game.page.evaluate(() => {
    const style = (selector) => {
      const s = getComputedStyle(document.querySelector(selector));
      return { touchAction: s.touchAction, userSelect: s.userSelect, tapHighlight: s.webkitTapHighlightColor };
    };
    return { play: style("#play"), canvas: style("#play canvas"), copy: style("#room-copy"), again: style("#again") };
  });
  for (const where of ["play", "canvas"]) {
    assert.equal(styles[where].touchAction, "none", `${where}: no touch gestures of the browser's`);
    assert.equal(styles[where].userSelect, "none", `${where}: nothing to select`);
    assert.equal(styles[where].tapHighlight, "rgba(0, 0, 0, 0)", `${where}: no tap highlight`);
  }
  for (const where of ["copy", "again"]) assert.notEqual(styles[where].touchAction, "none", `${where} is tapped`);

  // Over the picture, where the game hears the touches, and over the black above it, where only the page does.
  assert.ok((await layout(game)).canvas.width > kPhoneUpright.width, "the picture at 2 is wider than the phone");
  for (const y of [kPhoneUpright.height / 2, 100]) {
    const x = kPhoneUpright.width / 2;
    await touchGesture(game, [[[x, y], [x - 200, y - 20]]]);
    await touchGesture(game, [[[x - 20, y], [x - 120, y]], [[x + 20, y], [x + 120, y]]]);
    for (let n = 0; n < 2; ++n) await game.tap(x, y);
    const shown = await layout(game);
    assert.deepEqual(shown.playScroll, [0, 0], `a swipe at ${y} did not scroll the play area`);
    assert.ok(!shown.pageScrolls && (await game.page.evaluate(() => scrollX === 0 && scrollY === 0)), "nor the page");
    assert.equal(shown.zoom, 1, `a pinch and a double tap at ${y} did not zoom`);
  }

  // The menu a long press or a right button opens, over the picture or the black around it, is held back.
  const held = await game.page.evaluate(() =>
    ["#play canvas", "#play"].map((selector) => {
      const event = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.querySelector(selector).dispatchEvent(event);
      return event.defaultPrevented;
    }));
  assert.deepEqual(held, [true, true], "no menu over the picture or the black");
  assert.equal(await game.page.evaluate(() => String(getSelection())), "", "nothing was selected");
  assert.equal((await game.state()).state, "running");
  await game.close();
});

// The link a host sends its friend shows at the foot of the page: under the picture, the picture still as large as
// the rest of the page allows, and its Copy button there for a tap.
for (const display of [kPhoneSideways, kDesktop, kPhoneUpright]) {
  test(`the online link on a ${display.label} leaves the picture clear, and Copy takes a tap`, async () => {
    const game = await GamePage.open(shared.browser, shared.origin, "brindlemark", "", display);
    await game.waitForState("running");
    // The page shows it once the relay has opened the host's room; the relay is no part of this test.
    await game.page.evaluate(() => showRoomLink(`${location.origin}/brindlemark.html?join=QX7K2M`, "QX7K2M"));
    // The play area leaves it room, and the picture is fitted to what is left.
    await game.page.waitForFunction(
      () => document.querySelector("#play canvas").getBoundingClientRect().bottom <=
        document.getElementById("room").getBoundingClientRect().top + 0.5,
      { timeout: 5_000 },
    );
    await frames(game);
    const shown = await layout(game);
    const room = await game.page.evaluate(() => {
      const r = document.getElementById("room").getBoundingClientRect();
      const copy = document.getElementById("room-copy").getBoundingClientRect();
      const [cx, cy] = [copy.left + copy.width / 2, copy.top + copy.height / 2];
      return { top: r.top, bottom: r.bottom, width: r.width, copy: [cx, cy],
               copyOnTop: document.elementFromPoint(cx, cy)?.id === "room-copy",
               statusAbove: parseFloat(getComputedStyle(document.getElementById("status")).bottom) >= r.height };
    });
    assert.ok(room.bottom <= display.height + 0.5 && room.width <= display.width, "the link is on the page");
    assert.ok(room.top - shown.play.y - shown.play.height > -0.5, "the play area ends above it");
    assert.ok(shown.canvas.y + shown.canvas.height <= room.top + 0.5, "the picture is clear of it");
    assert.ok(room.bottom - room.top < display.height / 3, `it takes little of the page (${room.bottom - room.top})`);
    assertFills(shown, `${display.label} with the link`);
    assert.ok(room.copyOnTop, "nothing lies over Copy");
    assert.ok(room.statusAbove, "the status line stays above the link");
    await game.tap(...room.copy);
    await game.page.waitForFunction(() => document.getElementById("room-copy").textContent !== "Copy",
                                    { timeout: 5_000 });
    await game.close();
  });
}

// The landing page: both games side by side on a desktop, one above the other on a phone, each screenshot in
// its own proportions, as wide as its column or its own width, whichever is less.
for (const display of [{ ...kDesktop, sideBySide: true }, { ...kPhoneUpright, sideBySide: false }]) {
  test(`the landing page on a ${display.label}`, async () => {
    const page = await shared.browser.newPage();
    const game = new GamePage(page, "index", await page.createCDPSession());
    await game.emulate(display);
    await page.goto(`${shared.origin}/`);
    await page.waitForFunction(() => [...document.images].every((image) => image.complete && image.naturalWidth > 0));
    const { sections, overflows } = await page.evaluate(() => ({
      sections: [...document.querySelectorAll(".games section")].map((section) => {
        const box = section.getBoundingClientRect();
        const image = section.querySelector("img");
        const shown = image.getBoundingClientRect();
        return { left: box.left, top: box.top, bottom: box.bottom, width: box.width,
                 image: [shown.width, shown.height], natural: [image.naturalWidth, image.naturalHeight],
                 src: image.getAttribute("src") };
      }),
      overflows: document.documentElement.scrollWidth > innerWidth,
    }));
    assert.equal(sections.length, 2, "two games");
    assert.ok(!overflows, "nothing wider than the page");
    const [first, second] = sections;
    if (display.sideBySide) assert.ok(first.top === second.top && second.left > first.left, "side by side");
    else assert.ok(second.top >= first.bottom, "one above the other");
    for (const { width, image, natural, src } of sections) {
      assert.ok(Math.abs(image[0] - Math.min(width, natural[0])) <= 0.5, `${src}: ${image[0]} wide in ${width}`);
      assert.ok(Math.abs(image[1] - (image[0] * natural[1]) / natural[0]) <= 1, `${src} in its proportions: ${image}`);
      assert.ok(image[0] >= 300, `${src} large enough to see (${image[0]})`);
    }
    await page.close();
  });
}
