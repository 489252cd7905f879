// The games' pages measured in headless chromium, served from 127.0.0.1: what each page transfers (everything it
// loads, each file gzip -9 compressed), the time from navigation to the first game frame on the canvas, the
// browser's CPU while a game waits for its player, and the game's own share of brindlemark's busiest frame in
// WebAssembly beside the native build's. Prints one line per figure; bench/web/run runs it.
//
//   node web_bench.mjs [--frame-cost NATIVE-PROGRAM WEB-FOLDER]
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { gzipSync } from "node:zlib";

import { GamePage, kSite, launchBrowser } from "../../tests/web/chromium.mjs";
import { serveSite } from "../../tests/web/serve_site.mjs";

const kGames = ["brindlemark", "pellicor"];
const kFirstFrameRuns = 5;
const kIdleSeconds = 10;
const kTransferGoal = { brindlemark: 500, pellicor: 800 };  // KB

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Transfer: the files a game's page loads, as the browser asked for them, each compressed on its own.
async function transfer(browser, origin, name) {
  const page = await browser.newPage();
  const files = new Set();
  page.on("requestfinished", (request) => {
    const address = new URL(request.url());
    if (address.origin === origin && request.response()?.status() === 200) files.add(address.pathname.slice(1));
  });
  await page.goto(`${origin}/${name}.html`);
  await page.waitForFunction(() => window.gamePage?.state === "running", { timeout: 60_000 });
  await page.close();
  let raw = 0, packed = 0;
  const sizes = [];
  for (const file of [...files].sort()) {
    const bytes = readFileSync(path.join(kSite, file));
    const gz = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += gz;
    sizes.push(`${file} ${(gz / 1024).toFixed(0)}`);
  }
  console.log(`web-transfer ${name} ${(packed / 1024).toFixed(0)} KB gzip -9 (${(raw / 1024).toFixed(0)} KB raw; ` +
              `goal ${kTransferGoal[name]} KB): ${sizes.join(", ")}`);
}

// First frame: from the start of navigation to the first game frame on the canvas (the page's firstFrameAt,
// which counts from the navigation's start), in a fresh tab each run, nothing cached.
async function firstFrame(browser, origin, name) {
  const times = [];
  for (let run = 0; run < kFirstFrameRuns; ++run) {
    const game = await GamePage.open(browser, origin, name);
    const report = await game.waitForState("running");
    times.push(report.firstFrameAt);
    await game.close();
  }
  console.log(`web-first-frame ${name} ${median(times).toFixed(0)} ms (median of ${kFirstFrameRuns}: ` +
              `${times.map((t) => t.toFixed(0)).join(" ")}; goal 1000 ms)`);
}

// The CPU time (user + system, in clock ticks) of a process and all its descendants, from /proc.
function treeTicks(root) {
  const children = new Map();
  for (const entry of execFileSync("ps", ["-e", "-o", "pid=,ppid="]).toString().trim().split("\n")) {
    const [pid, ppid] = entry.trim().split(/\s+/).map(Number);
    children.set(ppid, [...(children.get(ppid) ?? []), pid]);
  }
  let total = 0;
  for (const pending = [root]; pending.length; ) {
    const pid = pending.pop();
    try {
      // The fields after the command's closing parenthesis: utime and stime are the 12th and 13th of them.
      const stat = readFileSync(`/proc/${pid}/stat`, "latin1");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      total += Number(fields[11]) + Number(fields[12]);
    } catch {
      // ended in between
    }
    pending.push(...(children.get(pid) ?? []));
  }
  return total;
}

// Idle: the whole browser's CPU over kIdleSeconds while a game waits for its player (brindlemark at its start
// screen, pellicor at its title), as a share of one core. "blank", an empty page, is the browser's own floor;
// "animating" and "ticking" are what asking for frames costs by itself.
async function idle(chromium, origin, name) {
  let game = null;
  if (name === "blank" || name === "animating" || name === "ticking") {
    const page = await chromium.browser.newPage();
    await page.goto("about:blank");
    // The browser's floors for a page that does nothing: "animating" asks for every animation frame, "ticking"
    // runs a 16 ms timer, as a waiting game's frames do.
    if (name === "animating")
      await page.evaluate(() => requestAnimationFrame(function tick() { requestAnimationFrame(tick); }));
    if (name === "ticking") await page.evaluate(() => setTimeout(function tick() { setTimeout(tick, 16); }, 16));
  } else {
    game = await GamePage.open(chromium.browser, origin, name);
    await game.waitForState("running");
    if (name === "pellicor") await game.key("n");
    await game.pointAt(20, 20);
  }
  await sleep(2000);  // the start-up's work is over
  const hz = Number(execFileSync("getconf", ["CLK_TCK"]).toString());
  const before = treeTicks(chromium.pid);
  const start = process.hrtime.bigint();
  await sleep(kIdleSeconds * 1000);
  const ticks = treeTicks(chromium.pid) - before;
  const seconds = Number(process.hrtime.bigint() - start) / 1e9;
  if (game) await game.close();
  else for (const page of await chromium.browser.pages()) await page.close();
  console.log(`web-idle ${name} ${((100 * ticks) / hz / seconds).toFixed(1)} %`);
}

// Frame cost: frame_cost natively and in its page, side by side; both print "frame-cost BUILD X us".
async function frameCost(browser, nativeProgram, webFolder) {
  const figure = (text) => Number(/frame-cost \S+ ([0-9.]+) us/.exec(text)?.[1]);
  const nativeText = execFileSync(nativeProgram).toString();
  const bench = await serveSite(webFolder);
  const page = await browser.newPage();
  const lines = [];
  page.on("console", (message) => lines.push(message.text()));
  await page.goto(`${bench.origin}/frame_cost.html`);
  await page.waitForFunction(() => window.frameCostDone !== undefined, { timeout: 300_000 });
  await page.close();
  await bench.close();
  const webText = lines.find((line) => line.startsWith("frame-cost ")) ?? lines.join("\n");
  const native = figure(nativeText), web = figure(webText);
  console.log(nativeText.trim());
  console.log(webText.trim());
  console.log(`web/native ${(web / native).toFixed(2)}`);
}

const args = process.argv.slice(2);
const site = await serveSite(kSite);
const chromium = await launchBrowser();
try {
  for (const name of kGames) await transfer(chromium.browser, site.origin, name);
  for (const name of kGames) await firstFrame(chromium.browser, site.origin, name);
  for (const name of [...kGames, "blank", "animating", "ticking"]) await idle(chromium, site.origin, name);
  if (args[0] === "--frame-cost") await frameCost(chromium.browser, args[1], args[2]);
} finally {
  await chromium.close();
  await site.close();
}
