'use strict';
// The page around the game: checks what the browser offers, downloads the game (the wasm and
// the data file) behind a loading bar, keeps the canvas in the game's shape, shows the game's
// notices, and offers full screen. The saved record's storage is in storage.js, which runs
// inside the game's module.
(function () {
  const kDesignWidth = 854;
  const kDesignHeight = 480;
  const kStages = 10;  // the last stage; the training cove is 0
  const params = new URLSearchParams(location.search);
  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');

  // What tests and the game see of the page: its notices and a look at the game's state.
  const page = (window.brindleway = {
    notices: [],
    ready: false,
    failed: false,
    loadStarted: performance.now(),
    firstFrameAt: 0,
    ended: false,
    notice,
    fail,
    gameEnded,
    // The game's state as the desktop's --report writes it, with the browser's figures.
    report: () => JSON.parse(window.Module.ccall('brindleway_report', 'string', [], [])),
    // Where the pressable widget `name` of the running screen is, in page pixels; null if none.
    widgetAt(name) {
      const text = window.Module.ccall('brindleway_widget_point', 'string', ['string'], [name]);
      if (!text) return null;
      const [x, y] = text.split(' ').map(Number);
      const box = canvas.getBoundingClientRect();
      return {
        x: box.left + (x * box.width) / kDesignWidth,
        y: box.top + ((kDesignHeight - y) * box.height) / kDesignHeight,
      };
    },
  });

  let hideTimer = 0;
  function show(text, fatal) {
    $('message-text').textContent = text;
    $('message').classList.toggle('fatal', fatal);
    $('message').hidden = false;
    clearTimeout(hideTimer);
    // A notice leaves the game in view again by itself; what ends the game stays.
    if (!fatal) hideTimer = setTimeout(() => ($('message').hidden = true), 12000);
  }

  // A message the player should read; the game goes on.
  function notice(text) {
    page.notices.push(text);
    console.log('brindleway notice: ' + text);
    show(text, false);
  }

  // The game has ended by the player's choice; a reload starts it again.
  function gameEnded(text) {
    page.ended = true;
    console.log('brindleway: ' + text);
    show(text, true);
  }

  // The game cannot start or go on.
  function fail(text) {
    page.failed = true;
    page.notices.push(text);
    console.error('brindleway: ' + text);
    $('loading').hidden = true;
    show(text, true);
  }

  $('message-close').addEventListener('click', () => {
    $('message').hidden = true;
    canvas.focus();
  });

  // The largest box of the game's shape that fits the page, in CSS pixels; SDL makes the
  // drawing buffer that size times the device's pixel ratio. Registered before the game's own
  // resize handler, which reads the size set here.
  function fitCanvas() {
    const scale = Math.min(window.innerWidth / kDesignWidth, window.innerHeight / kDesignHeight);
    canvas.style.width = Math.max(1, Math.floor(kDesignWidth * scale)) + 'px';
    canvas.style.height = Math.max(1, Math.floor(kDesignHeight * scale)) + 'px';
  }
  window.addEventListener('resize', fitCanvas);
  fitCanvas();

  const fullscreen = $('fullscreen');
  const stage = $('stage');
  if (stage.requestFullscreen || stage.webkitRequestFullscreen) {
    fullscreen.hidden = false;
    fullscreen.addEventListener('click', () => {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        const request = stage.requestFullscreen || stage.webkitRequestFullscreen;
        Promise.resolve(request.call(stage)).catch((e) => notice('Full screen was refused: ' + e.message));
      }
      canvas.focus();
    });
  }

  // ?autoplay=1 lets the pilot play the fights; ?stage=N starts a fight of stage N. For tests
  // that compare frames: ?seed=, ?time= (seconds since 1970) and ?frames= (stop after N frames).
  function gameArguments() {
    const args = [];
    if (params.get('autoplay') === '1') args.push('--autoplay');
    const wholeNumber = (name, max) => {
      const text = params.get(name);
      if (text === null) return null;
      if (/^\d{1,10}$/.test(text) && Number(text) <= max) return text;
      notice(`?${name}=${text} is not a number from 0 to ${max}; it is left out.`);
      return null;
    };
    const stageNumber = wholeNumber('stage', kStages);
    if (stageNumber !== null) args.push('--stage', stageNumber);
    for (const [name, max] of [['seed', 4294967295], ['time', 2100000000], ['frames', 1000000000]]) {
      const value = wholeNumber(name, max);
      if (value !== null) args.push('--' + name, value);
    }
    return args;
  }

  // Reads a file with the loading bar moving; `share` is its part of the bar.
  const progress = { done: 0, total: 0 };
  function updateBar() {
    const percent = progress.total ? Math.min(100, (100 * progress.done) / progress.total) : 0;
    $('bar-fill').style.width = percent.toFixed(1) + '%';
    document.querySelector('.bar').setAttribute('aria-valuenow', Math.round(percent));
    const mb = (n) => (n / 1048576).toFixed(1);
    $('loading-text').textContent = progress.total
      ? `Loading the game… ${mb(progress.done)} of ${mb(progress.total)} MB`
      : 'Loading the game…';
  }

  async function download(url) {
    let response;
    try {
      response = await fetch(url, { cache: 'no-cache' });
    } catch (e) {
      throw new Error(`${url} could not be downloaded (${e.message})`);
    }
    if (!response.ok) throw new Error(`${url} could not be downloaded (HTTP ${response.status})`);
    const size = Number(response.headers.get('Content-Length')) || 0;
    progress.total += size;
    updateBar();
    if (!response.body || !size) return new Uint8Array(await response.arrayBuffer());
    const bytes = new Uint8Array(size);
    const reader = response.body.getReader();
    let at = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (at + value.length > size) throw new Error(`${url} is larger than the server said`);
      bytes.set(value, at);
      at += value.length;
      progress.done += value.length;
      updateBar();
    }
    if (at !== size) throw new Error(`${url} arrived cut short (${at} of ${size} bytes)`);
    return bytes;
  }

  function start(wasm, data) {
    window.Module = {
      canvas,
      arguments: gameArguments(),
      wasmBinary: wasm,
      // The preloaded assets come from the download above, so the bar and its errors are ours.
      getPreloadedPackage(name, size) {
        if (data.byteLength !== size) {
          fail(`The game's data file has ${data.byteLength} bytes instead of ${size}. Reload the page to try again.`);
          return null;
        }
        return data.buffer;
      },
      print: (text) => console.log(text),
      printErr: (text) => console.warn(text),
      onAbort(what) {
        fail(`The game stopped (${what}). Reload the page to play on; what was saved is kept.`);
      },
      // Called by the game when its first frame is on the screen.
      onFirstFrame() {
        page.ready = true;
        page.firstFrameAt = performance.now();
        $('loading').hidden = true;
        canvas.focus();
      },
    };
    const script = document.createElement('script');
    script.src = 'brindleway.js';
    script.onerror = () => fail('brindleway.js could not be downloaded. Reload the page to try again.');
    document.body.appendChild(script);
  }

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    fail('This browser cannot run WebAssembly, which the game needs. A current Chrome, Firefox, Safari or Edge can.');
    return;
  }
  if (!window.indexedDB) {
    // storage.js says so again once the game runs; the game is playable either way.
    console.warn('brindleway: no IndexedDB in this browser');
  }
  Promise.all([download('brindleway.wasm'), download('brindleway.data')])
    .then(([wasm, data]) => {
      $('loading-text').textContent = 'Starting…';
      start(wasm, data);
    })
    .catch((e) => fail(`The game could not be loaded: ${e.message}. Check the connection and reload the page.`));
})();
