// The games' pages measured in headless chromium, served from 127.0.0.1: what each page transfers (everything it
// loads, each file gzip -9 compressed), the time from navigation to the first game frame on the canvas, the
// browser's CPU while a game waits for its player (alone, and online through the relay), and the game's own share
// of brindlemark's busiest frame in WebAssembly beside the native build's. Prints one line per figure; bench/web/run runs it.
//
//   node web_bench.mjs [--relay GAMEHOST-PROGRAM] [--frame-cost NATIVE-PROGRAM WEB-FOLDER]
import { execFileSync, spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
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
// screen and in a battle begun from it, pellicor at its title), as a share of one core. "blank", an empty page, is the browser's own floor;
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
    game = await GamePage.open(chromium.browser, origin, name === "brindlemark-battle" ? "brindlemark" : name);
    await game.waitForState("running");
    if (name === "pellicor") await game.key("n");
    // The start screen's first choice: a battle against the computer, the player's Blue on turn.
    if (name === "brindlemark-battle") await game.key("Enter");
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

// Idle online: a battle between two browsers through the real relay serving the site, each browser's CPU over
// kIdleSeconds while neither player moves: the host's (Blue, on turn, its pointer resting) and its friend's, whose
// machine waits for the host's orders and plays the frames it is told of.
async function idleOnline(relayProgram) {
  const folder = mkdtempSync(path.join(os.tmpdir(), "web-bench-relay-"));
  const relay = spawn(relayProgram, ["--listen", "127.0.0.1:0", "--site", kSite, "--key-file",
                                     path.join(folder, "relay-key")], { stdio: ["ignore", "pipe", "ignore"] });
  let said = "";
  relay.stdout.on("data", (data) => (said += data));
  const browsers = [await launchBrowser(), await launchBrowser()];
  try {
    const until = async (done, what) => {
      for (const end = Date.now() + 30_000; Date.now() < end; await sleep(50)) if (await done()) return;
      throw new Error(`web-bench: waited 30 s for ${what}`);
    };
    await until(() => /at http:\/\/127\.0\.0\.1:\d+\//.test(said), "the relay");
    const origin = /at (http:\/\/127\.0\.0\.1:\d+)\//.exec(said)[1];
    const host = await GamePage.open(browsers[0].browser, origin, "brindlemark", "online=1&scale=1");
    await host.waitForState("running");
    await until(async () => (await host.state()).code, "the host's code");
    const lobby = [host.width, host.height];
    const guest = await GamePage.open(browsers[1].browser, origin, "brindlemark", `join=${(await host.state()).code}&scale=1`);
    // The battle shows when the picture takes the battle's size.
    await until(async () => {
      const size = await host.page.evaluate(() => {
        const canvas = document.querySelector("#play canvas");
        return [canvas.width, canvas.height];
      });
      return size[0] !== lobby[0] || size[1] !== lobby[1];
    }, "the battle");
    await host.pointAt(20, 20);
    await sleep(2000);
    const hz = Number(execFileSync("getconf", ["CLK_TCK"]).toString());
    const before = browsers.map((b) => treeTicks(b.pid));
    const start = process.hrtime.bigint();
    await sleep(kIdleSeconds * 1000);
    const ticks = browsers.map((b, i) => treeTicks(b.pid) - before[i]);
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    const share = (i) => ((100 * ticks[i]) / hz / seconds).toFixed(1);
    console.log(`web-idle brindlemark-online-on-turn ${share(0)} %`);
    console.log(`web-idle brindlemark-online-waiting ${share(1)} %`);
    await guest.close();
    await host.close();
  } finally {
    for (const b of browsers) await b.close();
    relay.kill();
    rmSync(folder, { recursive: true, force: true });
  }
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
  for (const name of [...kGames, "brindlemark-battle", "blank", "animating", "ticking"])
    await idle(chromium, site.origin, name);
  const option = (name) => (args.includes(name) ? args[args.indexOf(name) + 1] : null);
  if (option("--relay")) await idleOnline(option("--relay"));
  if (option("--frame-cost"))
    await frameCost(chromium.browser, option("--frame-cost"), args[args.indexOf("--frame-cost") + 2]);
} finally {
  await chromium.close();
  await site.close();
}
