// A game's page: checks that the browser offers WebGL 2, keeps the canvas at a whole factor of the game's
// picture, shows the loading progress and, should the game not start or stop, its reason; then loads the
// game's program (NAME.js, which fetches NAME.wasm and NAME.data).
"use strict";

function startGame(name, width, height) {
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const say = (text, error) => {
    status.textContent = text;
    status.className = error ? "error" : "";
    status.hidden = !text;
  };

  if (!document.createElement("canvas").getContext("webgl2")) {
    canvas.hidden = true;
    say("This game needs WebGL 2, which this browser does not offer or has turned off.", true);
    return;
  }

  // The largest whole factor of the picture that fits the page, counted in the display's own pixels so
  // that every game pixel is the same square of them. A full screen sizes the canvas itself.
  const fit = () => {
    if (document.fullscreenElement) return;
    const ratio = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(Math.min(innerWidth * ratio / width, innerHeight * ratio / height)));
    canvas.style.width = (width * factor) / ratio + "px";
    canvas.style.height = (height * factor) / ratio + "px";
  };
  fit();
  addEventListener("resize", fit);
  // The right button is the game's, not the page's menu.
  canvas.addEventListener("contextmenu", (event) => event.preventDefault());

  // The game reports a failure as one line "NAME: REASON" on standard error (platform/failure.h).
  const reasons = [];
  let ended = false;  // the loader's last status comes after a program that ends at start-up
  window.Module = {
    canvas,
    print: (line) => console.log(line),
    printErr: (line) => {
      console.error(line);
      if (line.startsWith(name + ": ")) reasons.push(line.slice(name.length + 2));
    },
    // Emscripten's loader: "Downloading data... (LOADED/TOTAL)" while the data comes, then "Running...", then "".
    setStatus: (text) => {
      if (ended) return;
      const progress = /\((\d+)\/(\d+)\)/.exec(text);
      if (progress) say(`Loading… ${Math.floor((100 * progress[1]) / Math.max(progress[2], 1))} %`);
      else say(text ? "Starting…" : "");
    },
    onExit: (code) => {
      ended = true;
      if (code === 0) say("The game has ended. Reload the page to play again.");
      else say(`The game stopped: ${reasons.length ? reasons.join("\n") : `exit code ${code}`}`, true);
    },
    onAbort: (what) => {
      ended = true;
      say(`The game stopped: ${what}`, true);
    },
  };
  say("Loading…");

  const program = document.createElement("script");
  program.src = name + ".js";
  program.onerror = () => say("The game's program could not be loaded.", true);
  document.body.appendChild(program);
}
