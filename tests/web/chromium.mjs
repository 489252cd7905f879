// Debian's chromium, headless with WebGL 2 on its software renderer, driven through the DevTools protocol by
// puppeteer-core (installed under build/ from tests/web/package-lock.json; it never fetches a browser), and a
// game's page in it: its state, its canvas as pixels, and the player's pointer and keys at game pixels.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createRequire } from "node:module";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { decodePng } from "./png.mjs";
import { serveSite } from "./serve_site.mjs";

const kRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// Where the built site and the installed node modules are; ./test and CTest name them, a hand run finds ./web's.
export const kSite = process.env.WEB_SITE ?? path.join(kRoot, "build/web/site");
const kModules = process.env.WEB_NODE_MODULES ?? path.join(kRoot, "build/web/node");
// The binary itself: the /usr/bin/chromium wrapper script fails in a setting without a desktop.
const kChromium = process.env.CHROMIUM ?? "/usr/lib/chromium/chromium";

const puppeteer = createRequire(path.join(kModules, "node_modules/"))("puppeteer-core");

// WebGL 2 through ANGLE on SwiftShader, the one GL a machine without a graphics card offers. --no-sandbox: the
// tests run as root, where chromium's sandbox refuses to start.
const kFlags = [
  "--headless=new",
  "--no-sandbox",
  "--use-gl=angle",
  "--use-angle=swiftshader",
  "--enable-unsafe-swiftshader",
  "--no-first-run",
  "--no-default-browser-check",
  "--disable-background-timer-throttling",
  "--disable-renderer-backgrounding",
];

// A fresh browser with a profile of its own, removed again by close().
export async function launchBrowser() {
  const profile = mkdtempSync(path.join(os.tmpdir(), "web-tests-profile-"));
  const browser = await puppeteer.launch({
    executablePath: kChromium,
    headless: true,
    args: kFlags,
    userDataDir: profile,
    defaultViewport: null,
    protocolTimeout: 120_000,
  });
  return {
    browser,
    pid: browser.process().pid,
    close: async () => {
      await browser.close().catch(() => {});
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// What the tests must know of the games' pictures, printed by the games' own code (game_facts, which CTest
// names in GAME_FACTS): each game's picture size, and the places in it that the tests point at or read.
let facts = null;
export function gameFacts() {
  facts ??= JSON.parse(execFileSync(process.env.GAME_FACTS).toString());
  return facts;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A game's page in a tab of its own, at a window size and devicePixelRatio of the test's choosing.
export class GamePage {
  // Opens NAME.html?QUERY on a desktop's display (or with `mobile`, a phone's or tablet's: see emulate());
  // `console` collects what the page logs, each as { type, text }.
  static async open(browser, origin, name, query = "", display = {}) {
    const { width = 1280, height = 1024, ratio = 1, mobile = false } = display;
    const page = await browser.newPage();
    const game = new GamePage(page, name, await page.createCDPSession());
    page.on("console", (message) => game.console.push({ type: message.type(), text: message.text() }));
    page.on("pageerror", (error) => game.console.push({ type: "pageerror", text: String(error) }));
    await game.emulate({ width, height, ratio, mobile });
    // Every request for full screen is counted, granted or not.
    await page.evaluateOnNewDocument(() => {
      window.fullScreenRequests = 0;
      const request = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function (...args) {
        window.fullScreenRequests += 1;
        return request.apply(this, args);
      };
    });
    await page.goto(`${origin}/${name}.html${query ? "?" + query : ""}`);
    return game;
  }

  constructor(page, name, cdp) {
    this.page = page;
    this.name = name;
    this.cdp = cdp;
    this.console = [];
    this.width = this.height = 0;  // the game's picture's own size, once the game has sized it
  }

  close() {
    return this.page.close();
  }

  // The device the page is shown on, through the DevTools protocol: a viewport of width × height CSS pixels at
  // devicePixelRatio `ratio`; `mobile`, a phone's or tablet's browser (the page's viewport tag counts) with a
  // touch screen, or a desktop's with a mouse. Called again on an open page, it turns or resizes the device.
  async emulate({ width, height, ratio = 1, mobile = false }) {
    await this.cdp.send("Emulation.setDeviceMetricsOverride", {
      width,
      height,
      deviceScaleFactor: ratio,
      mobile,
      screenOrientation:
        width > height ? { type: "landscapePrimary", angle: 90 } : { type: "portraitPrimary", angle: 0 },
    });
    await this.cdp.send("Emulation.setTouchEmulationEnabled", { enabled: mobile, maxTouchPoints: mobile ? 5 : 1 });
  }

  // A finger's tap at CSS position (x, y) of the page, held for a frame or two.
  async tap(x, y) {
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
    await sleep(50);
    await this.cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  }

  // window.gamePage as the page reports it: { state, firstFrameAt, message }.
  state() {
    return this.page.evaluate(() => (window.gamePage ? { ...window.gamePage } : null));
  }

  // Waits until the page's state is one of `states`; returns the page's report.
  async waitForState(states, timeout = 60_000) {
    const wanted = [states].flat();
    await this.page.waitForFunction((w) => window.gamePage && w.includes(window.gamePage.state), { timeout }, wanted);
    [this.width, this.height] = await this.page.evaluate(() => {
      const canvas = document.querySelector("#play canvas");
      return window.gamePage?.picture ?? [canvas.width, canvas.height];
    });
    return this.state();
  }

  // The canvas's place on the page in CSS pixels.
  canvasBox() {
    return this.page.evaluate(() => {
      // The game's canvas, or once the game has ended the copy of its last frame that takes its place.
      const r = document.querySelector("#play canvas").getBoundingClientRect();
      return { x: r.left, y: r.top, width: r.width, height: r.height };
    });
  }

  // The canvas as the display shows it: every device pixel over it, as PNG bytes. The display is this session's
  // own emulation (emulate()), whose device pixels the capture counts at the clip's scale 1; an emulation set
  // through another session would be undone by the capture.
  async canvasPng() {
    const box = await this.canvasBox();
    const { data } = await this.cdp.send("Page.captureScreenshot", {
      format: "png",
      clip: { ...box, scale: 1 },
      fromSurface: true,
    });
    return Buffer.from(data, "base64");
  }

  // The canvas as decoded pixels.
  async canvas() {
    return decodePng(await this.canvasPng());
  }

  // Waits for the canvas to show something else than `before` (PNG bytes); the new PNG, or null after `timeout`.
  async waitForChange(before, timeout = 10_000) {
    for (const end = Date.now() + timeout; Date.now() < end; await sleep(50)) {
      const now = await this.canvasPng();
      if (!now.equals(before)) return now;
    }
    return null;
  }

  // Waits until the canvas has shown the same picture for `quiet` ms: the game waits for its player.
  async waitForStill(quiet = 400, timeout = 10_000) {
    let last = await this.canvasPng();
    let since = Date.now();
    for (const end = Date.now() + timeout; Date.now() < end; await sleep(50)) {
      const now = await this.canvasPng();
      if (!now.equals(last)) [last, since] = [now, Date.now()];
      else if (Date.now() - since >= quiet) return last;
    }
    return null;
  }

  // The CSS position of the middle of game pixel (x, y).
  async pagePoint(x, y) {
    const box = await this.canvasBox();
    return [box.x + ((x + 0.5) * box.width) / this.width, box.y + ((y + 0.5) * box.height) / this.height];
  }

  async pointAt(x, y) {
    const [px, py] = await this.pagePoint(x, y);
    await this.page.mouse.move(px, py);
  }

  // A click of `button` ("left" or "right") at game pixel (x, y); the button is held for a frame or two, as a
  // player's finger does, so that the game sees it down.
  async click(x, y, button = "left") {
    await this.pointAt(x, y);
    await this.page.mouse.down({ button });
    await sleep(50);
    await this.page.mouse.up({ button });
  }

  // A key pressed and let go, by its DOM key name ("n", "Escape", " "), held for a frame or two.
  async key(name) {
    await this.page.keyboard.down(name);
    await sleep(50);
    await this.page.keyboard.up(name);
  }

  // The console's lines of one type ("error", "log", ...).
  consoleLines(type) {
    return this.console.filter((line) => line.type === type).map((line) => line.text);
  }
}

// For a test file (node:test): the site served and one browser for all its tests, both ended after them.
// The returned object's origin and browser are set once the tests begin.
export function useSiteAndBrowser({ before, after }) {
  const shared = {};
  before(async () => {
    shared.site = await serveSite(kSite);
    shared.origin = shared.site.origin;
    shared.chromium = await launchBrowser();
    shared.browser = shared.chromium.browser;
  });
  after(async () => {
    await shared.chromium?.close();
    await shared.site?.close();
  });
  return shared;
}
