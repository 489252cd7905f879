// Many seeded battles played online without a window through the real relay, each side by the computer general:
// the desktop's build against WebAssembly's under node, then the desktop's against itself. Every turn's rules' hash
// is the same on both sides and in both runs: the same arithmetic in both builds, and the same battles from the
// same seed whatever the timing of the messages between them.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { after, before, test } from "node:test";

const kBattles = 12;
const kSeed = 77;
const kMap = path.join(path.dirname(process.env.BRINDLEMARK_PROGRAM), "maps", "river.map");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A program run to its end (or killed after `timeout`): its exit code and its standard output.
function start(program, args) {
  const child = spawn(program, args, { stdio: ["ignore", "pipe", "pipe"] });
  const run = { out: "", err: "" };
  child.stdout.on("data", (data) => (run.out += data));
  child.stderr.on("data", (data) => (run.err += data));
  run.ended = new Promise((resolve) => child.once("exit", (code) => resolve(code)));
  run.kill = () => child.kill();
  return run;
}

async function until(done, what, timeout = 20_000) {
  for (const end = Date.now() + timeout; Date.now() < end; await sleep(20)) if (done()) return;
  throw new Error(`waited ${timeout} ms for ${what}`);
}

const shared = {};
before(async () => {
  shared.folder = mkdtempSync(path.join(os.tmpdir(), "online-duel-"));
  shared.relay = start(process.env.GAMEHOST_PROGRAM,
                       ["--listen", "127.0.0.1:0", "--key-file", path.join(shared.folder, "relay-key")]);
  await until(() => /ws:\/\/127\.0\.0\.1:\d+\/relay/.test(shared.relay.out), "the relay");
  shared.server = /(ws:\/\/127\.0\.0\.1:\d+)\/relay/.exec(shared.relay.out)[1];
});
after(() => {
  shared.relay?.kill();
  rmSync(shared.folder, { recursive: true, force: true });
});

// One duel: the desktop's build hosts, `guest` (a command line) joins; both sides' lines of battles and turns.
async function duel(guest) {
  const host = start(process.env.DUEL_PROGRAM,
                     ["--server", shared.server, "--host", "--seed", String(kSeed), "--games", String(kBattles), "--map", kMap]);
  await until(() => /code: [A-Z0-9]{6}\n/.test(host.out), "the host's code");
  const code = /code: ([A-Z0-9]{6})\n/.exec(host.out)[1];
  const joined = start(guest[0], [...guest.slice(1), "--server", shared.server, "--join", code]);
  const timer = setTimeout(() => (host.kill(), joined.kill()), 240_000);
  joined.ended.then((exit) => exit !== 0 && host.kill());  // a guest that gave up leaves the host waiting
  const [host_exit, guest_exit] = await Promise.all([host.ended, joined.ended]);
  clearTimeout(timer);
  assert.equal(host_exit, 0, host.err);
  assert.equal(guest_exit, 0, joined.err);
  const lines = (run) => run.out.split("\n").filter((line) => line.startsWith("battle "));
  return { host: lines(host), guest: lines(joined) };
}

test("the desktop's build and WebAssembly's play the same battles, and the same again desktop to desktop", async () => {
  const node = process.execPath;
  const wasm = await duel([node, "--experimental-websocket", process.env.DUEL_WASM]);
  assert.equal(wasm.host.filter((line) => line.includes(" over: ")).length, kBattles, "every battle to its end");
  assert.ok(wasm.host.length > kBattles * 10, "over many turns");
  assert.deepEqual(wasm.guest, wasm.host, "the same hash at every turn, native and WebAssembly");
  const native = await duel([process.env.DUEL_PROGRAM]);
  assert.deepEqual(native.host, wasm.host, "the same battles from the same seed");
  assert.deepEqual(native.guest, native.host);
});
