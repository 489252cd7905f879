// A game's page: checks that the browser offers WebGL 2, turns the address's options into the game's command
// line, shows the game's picture as large as fits the page (or at the factor the address asks for) in the page
// and in full screen, keeps the browser's own touch gestures off the game, suggests turning a phone held
// upright, shows the loading progress and the game's one-line messages, and once the game has ended keeps its
// last frame, dimmed, under "Play again". For online play it names the relay of the site that served the page,
// shows the link a host sends its friend with a button that copies it, and makes the page's own address the one
// that comes back to the game. Then it loads the game's program (NAME.js, which fetches NAME.wasm and NAME.data).
"use strict";

// The game's command line from the address: each option as the desktop's --NAME=VALUE, so the game checks
// the values and refuses a bad one with its own message. Options a game does not know are left out, so
// that an address with a tracking tag still plays. scale=fill is the page's alone (the canvas's size in the
// page, the default), so the game is never given it; any other scale= it checks as the desktop does.
function gameArguments(name, address) {
  const args = [];
  let map = null;
  const online = address.get("online") === "1" || address.has("join");
  // The page plays pellicor at level 2 unless the address says otherwise; a game against a friend has no computer.
  if (name === "pellicor" && !online) args.push("--level=2");
  for (const [key, value] of address) {
    if (key === "scale" && value === "fill") continue;
    if (key === "scale" || key === "seed" || (name === "pellicor" && key === "level")) args.push(`--${key}=${value}`);
    else if (name === "brindlemark" && key === "computer") args.push(`--computer=${value}`);
    else if (name === "brindlemark" && key === "map") map = value;
    else if (key === "join") args.push(`--join=${value}`);
  }
  if (address.get("online") === "1" && !address.has("join")) args.push("--host");
  // The relay is the site's own, on the same origin; brindlemark's start screen offers online play too.
  if (online || name === "brindlemark") args.push(`--server=${relayAddress()}`);
  // brindlemark starts at its start screen, unless the address sets up a battle.
  if (name === "brindlemark" && map === null && !address.has("computer") && !online) args.push("--menu");
  if (map !== null) args.push("--", map);
  return args;
}

// The relay of the site that served the page: its WebSocket at /relay, through TLS when the page came so.
function relayAddress() {
  return `${location.protocol === "https:" ? "wss" : "ws"}://${location.host}/relay`;
}

// The host's room is open: the link to send the friend, with a button that copies it, and the page's own address
// made the one that comes back to this game (a reload rejoins it instead of opening another room).
function showRoomLink(link, code) {
  const panel = document.getElementById("room");
  const anchor = document.getElementById("room-link");
  anchor.href = link;
  anchor.textContent = link;
  panel.hidden = false;
  const copy = document.getElementById("room-copy");
  copy.onclick = async () => {
    try {
      await navigator.clipboard.writeText(link);
      copy.textContent = "Copied";
    } catch {
      getSelection().selectAllChildren(anchor);  // copying was refused: the link is selected, for Ctrl+C
      copy.textContent = "Press Ctrl+C";
    }
  };
  const address = new URLSearchParams(location.search);
  address.delete("online");
  address.set("join", code);
  history.replaceState(null, "", `${location.pathname}?${address}`);
}

// The option whose value in the address the game could not be given whole, or null: a NUL would end the
// game's argument there, and a line break would split the game's one-line messages about it.
function brokenOption(name, address) {
  const args = gameArguments(name, address);
  for (const [key, value] of address) {
    if (/[\0\r\n]/.test(value) && args.some((arg) => arg === value || arg.endsWith(`=${value}`))) return key;
  }
  return null;
}

// How the address asks the picture to be enlarged: a whole factor N (scale=N), "auto" for the largest whole
// factor that fits, or "fill" (the default) for as large as fits at any factor. A value the game refuses never
// sizes anything, so it reads as the default.
function askedScale(address) {
  const scale = address.get("scale");
  if (scale !== null && /^[1-9][0-9]*$/.test(scale)) return Number(scale);
  return scale === "auto" ? "auto" : "fill";
}

// At a factor that is not whole the canvas holds the picture enlarged by the whole factor just above (the game
// draws every game pixel as an equal block of the canvas's), and the browser reduces that smoothly to its place:
// no row or column of game pixels shows wider than another, and edges stay sharp, as a filled window shows it on
// the desktop. Nearest neighbour straight from the picture would make some game pixels a device pixel wider than
// their neighbours; smoothing straight from it would blur them. The largest factor the game draws at:
const kMostEnlargement = 8;

function startGame(name) {
  const play = document.getElementById("play");
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const again = document.getElementById("again");
  const address = new URLSearchParams(location.search);
  // What the page's tests and benchmarks read: "loading", "running" (a game frame is on the canvas),
  // "ended" (the game ended as it does on the desktop) or "failed"; the status line's text; and the size of the
  // game's picture, which the canvas holds at a whole factor of it.
  const page = (window.gamePage = { state: "loading", firstFrameAt: null, message: "", code: null, picture: null });
  const say = (text, error) => {
    page.message = text;
    status.textContent = text;
    status.className = error ? "error" : "";
    status.hidden = !text;
  };

  if (!document.createElement("canvas").getContext("webgl2")) {
    play.hidden = true;
    page.state = "failed";
    say("This game needs WebGL 2, which this browser does not offer or has turned off.", true);
    return;
  }

  // A value the game cannot be given whole is refused as the game refuses a bad one: one line, and no game.
  const broken = brokenOption(name, address);
  if (broken !== null) {
    play.hidden = true;
    page.state = "failed";
    const line = `${name}: ${broken}= in the address holds a NUL or a line break, which no value may hold`;
    console.error(line);
    say(line, true);
    return;
  }

  // The canvas holds the game's picture at its own size (the game sizes it as it opens its window) and the page
  // enlarges it, keeping its proportions, centred on black in the play area (the page above the room's link
  // while that shows, or the screen in full screen). By default it is as large as fits, whatever the factor;
  // auto takes the largest whole factor counted in device pixels, so that every game pixel is the same square
  // of the display's own; a whole factor asked for is kept, and the page scrolls when it is larger than the
  // page. A full screen fills: at the factor the default or auto gives, and at auto's for a whole factor asked
  // for. The factor asked for counts only once the game has accepted it, which it has when its first frame is
  // on the canvas: a value it refuses never sizes anything.
  const asked = askedScale(address);
  const room = document.getElementById("room");
  let accepted = false;
  let shown = canvas;  // the canvas on show: the game's, or the copy of its last frame
  let enlargement = 1;  // the whole factor the game is asked to hold its picture in the canvas at
  const fit = () => {
    // The game's picture's own size, as the game tells it (page.picture); until then the canvas's.
    const [width, height] = page.picture ?? [shown.width, shown.height];
    const ratio = window.devicePixelRatio || 1;
    let how = typeof asked === "number" && !accepted ? "fill" : asked;
    if (typeof how === "number" && document.fullscreenElement) how = "auto";
    // Only a whole factor asked for may be larger than the play area; the others never need its scroll bars,
    // which would take room from the picture they were sized for.
    play.classList.toggle("scrolls", typeof how === "number");
    const area = play.getBoundingClientRect();
    const [across, down] = [area.width * ratio, area.height * ratio];  // the play area in device pixels
    const largest = Math.min(across / width, down / height);
    let factor = how;
    if (how === "auto") factor = Math.max(1, Math.floor(largest + 1e-9));
    else if (how === "fill") factor = Math.abs(largest - Math.round(largest)) < 1e-9 ? Math.round(largest) : largest;
    const whole = Number.isInteger(factor);
    // Any other factor covers whole device pixels, the limiting side all of the play area's.
    const [shownWidth, shownHeight] = whole
      ? [width * factor, height * factor]
      : [Math.min(across, Math.round(width * factor)), Math.min(down, Math.round(height * factor))];
    shown.style.width = shownWidth / ratio + "px";
    shown.style.height = shownHeight / ratio + "px";
    shown.classList.toggle("smooth", !whole);
    enlargement = whole ? 1 : Math.min(kMostEnlargement, Math.ceil(factor));
    // The status line stays above the room's link.
    document.body.style.setProperty("--foot", room.hidden ? "0px" : room.offsetHeight + "px");
  };
  fit();
  addEventListener("resize", fit);
  // The play area changes size with the window, the room's link showing under it and the full screen.
  new ResizeObserver(() => fit()).observe(play, { box: "border-box" });
  // A game that shows a picture of another size (brindlemark's battles) resizes its canvas: fit it again.
  new MutationObserver(() => fit()).observe(canvas, { attributes: true, attributeFilter: ["width", "height"] });
  document.addEventListener("fullscreenchange", fit);
  // Whatever the devicePixelRatio becomes (a zoom, another display), the factor is counted again.
  const watchRatio = () =>
    matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`).addEventListener(
      "change",
      () => {
        fit();
        watchRatio();
      },
      { once: true },
    );
  watchRatio();

  // The game's, not the browser's: the right button and a long press (no menu), and every touch over the play
  // area (no scrolling, zooming or selecting there; site.css says so for the browsers that read it). Safari
  // zooms on its own gesture events whatever the page's CSS says.
  play.addEventListener("contextmenu", (event) => event.preventDefault());
  for (const type of ["gesturestart", "gesturechange"])
    document.addEventListener(type, (event) => event.preventDefault());
  // The keys are the game's from the start.
  canvas.addEventListener("mousedown", () => canvas.focus());
  canvas.focus();

  // On a phone held upright the picture fills only the width: the page suggests turning it, once in the page's
  // life, while the game runs. The line lies over the black above the picture and lets every touch through to
  // the game; it goes by itself, at the first touch, or when the phone is turned.
  const hint = document.getElementById("hint");
  const upright = matchMedia("(orientation: portrait)");
  const byTouch = matchMedia("(pointer: coarse)");
  let hinted = false;
  const dropHint = () => (hint.hidden = true);
  const offerHint = () => {
    if (hinted || page.state !== "running" || !upright.matches || !byTouch.matches) return;
    hinted = true;
    hint.hidden = false;
    setTimeout(dropHint, 8_000);
    addEventListener("pointerdown", dropHint, { capture: true, once: true, passive: true });
  };
  upright.addEventListener("change", () => (upright.matches ? offerHint() : dropHint()));

  // In full screen Escape is the browser's, for leaving it, and the game goes on in the page; a browser that
  // passes the key on as well must not end the game with it. Registered before the game's own listeners.
  for (const type of ["keydown", "keyup"])
    addEventListener(
      type,
      (event) => {
        if (event.key === "Escape" && document.fullscreenElement) event.stopImmediatePropagation();
      },
      true,
    );

  // The game writes its messages as lines "NAME: TEXT" on standard error (platform/failure.h): a notice while
  // it plays, the reason it stopped when it stops.
  const lines = [];
  let over = false;  // the loader's status comes after a program that ends at start-up
  // A notice while the game plays (a map that could not be read) is read, then leaves the picture clear.
  const notice = (text) => {
    say(text, false);
    setTimeout(() => page.message === text && !over && say(""), 10_000);
  };
  window.Module = {
    canvas,
    arguments: gameArguments(name, address),
    // The game says on standard output the code and the link of the room it has opened.
    print: (line) => {
      console.log(line);
      const code = /^code: ([A-Z0-9]+)$/.exec(line);
      if (code) page.code = code[1];
      const link = /^link: (\S+)$/.exec(line);
      if (link && page.code) showRoomLink(link[1], page.code);
    },
    printErr: (line) => {
      console.error(line);
      if (!line.startsWith(name + ": ")) return;
      lines.push(line);
      if (!over) notice(line);
    },
    // Emscripten's loader: "Downloading data... (LOADED/TOTAL)" while the data comes, then "Running...", then "".
    setStatus: (text) => {
      if (over || page.state === "running") return;
      const progress = /\((\d+)\/(\d+)\)/.exec(text);
      if (progress) say(`Loading… ${Math.floor((100 * progress[1]) / Math.max(progress[2], 1))} %`);
      else if (text) say("Starting…");
    },
    // The canvas's factor and the picture's own size, between the game's graphics and the page (see fit).
    pictureEnlargement: () => enlargement,
    pictureSized: (width, height) => {
      page.picture = [width, height];
      fit();
    },
    firstFrame: () => {
      accepted = true;
      fit();  // the game has sized the canvas
      page.state = "running";
      page.firstFrameAt = performance.now();
      if (!lines.length) say("");
      offerHint();
    },
    // pellicor's "Y": the play area goes full screen; refused, the game plays on in the page as it is.
    requestFullScreen: () => {
      play.requestFullscreen().catch(() => notice(`${name}: full screen was refused; playing in the page`));
    },
    // Called while the last frame is still on the canvas, before the game's window goes with the program.
    lastFrame: () => {
      const still = document.createElement("canvas");
      still.width = canvas.width;
      still.height = canvas.height;
      still.getContext("2d").drawImage(canvas, 0, 0);
      still.className = "ended";
      canvas.replaceWith(still);
      shown = still;
      fit();
    },
    onExit: (code) => {
      over = true;
      dropHint();
      if (code === 0) {
        page.state = "ended";
        if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
        say("");
        again.hidden = false;
        again.focus();
      } else {
        page.state = "failed";
        say(lines.length ? lines.join("\n") : `${name}: stopped with exit code ${code}`, true);
      }
    },
    onAbort: (what) => {
      over = true;
      dropHint();
      page.state = "failed";
      say(`${name}: stopped: ${what}`, true);
    },
  };
  // "Play again" starts the game afresh, from its first screen, with the same address.
  again.addEventListener("click", () => location.reload());
  say("Loading…");

  const program = document.createElement("script");
  program.src = name + ".js";
  program.onerror = () => {
    page.state = "failed";
    say(`${name}: the game's program (${name}.js) could not be loaded`, true);
  };
  document.body.appendChild(program);
}
