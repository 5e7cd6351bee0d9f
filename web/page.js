// The page around the game: the browser's storage behind the game's data folder, the card that
// shows the loading line and then asks for the first touch (browsers start sound only after one),
// and the figures the console gets. Runs before the game's own script; `Module`, `FS`, `IDBFS` and
// the run dependencies are that script's.

(function () {
  'use strict';

  // The game's data folder (web/web_main.cpp).
  var DATA_FOLDER = '/data';
  var STATS_EVERY_MS = 5000;

  var card = document.getElementById('card');
  var title = document.getElementById('card-title');
  var line = document.getElementById('card-line');
  var showStats = /[?&]stats\b/.test(window.location.search);

  var running = false;
  var tapped = false;
  var failed = false;
  var frames = 0;
  var statsFrames = 0;
  var statsWork = 0;
  var statsLongest = 0;
  var statsSince = 0;

  function describe(error) {
    if (!error) return 'unknown error';
    if (error.name && error.message) return error.name + ': ' + error.message;
    if (error.errno !== undefined) return 'file system error ' + error.errno;
    return String(error);
  }

  function say(titleText, lineText) {
    title.textContent = titleText;
    line.textContent = lineText;
  }

  function fail(reason) {
    if (failed) return;
    failed = true;
    console.error('redline: ' + reason);
    card.classList.remove('gone');
    say('The game stopped', reason);
  }

  function resumeSound() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (context && context.state !== 'running') context.resume();
  }

  function onTap(event) {
    if (failed) return;
    event.preventDefault();
    tapped = true;
    resumeSound();
    if (running) card.classList.add('gone');
  }

  card.addEventListener('pointerup', onTap);
  card.addEventListener('touchend', onTap);
  window.addEventListener('keydown', function () {
    if (!card.classList.contains('gone')) onTap({ preventDefault: function () {} });
  });
  // Sound made after the card is gone still needs a running context; a later touch wakes it.
  ['pointerup', 'touchend', 'keydown'].forEach(function (type) {
    window.addEventListener(type, resumeSound, true);
  });
  window.addEventListener('contextmenu', function (event) { event.preventDefault(); });
  window.addEventListener('error', function (event) { fail(event.message || 'script error'); });

  Module['canvas'] = document.getElementById('canvas');
  Module['setStatus'] = function (text) {
    if (running || failed || !text) return;
    // Emscripten reports "Downloading data... (done/total)".
    var parts = /\((\d+)\/(\d+)\)/.exec(text);
    var total = parts ? Number(parts[2]) : 0;
    say('REDLINE', total > 0 ? 'Loading… ' + Math.floor((100 * Number(parts[1])) / total) + '%'
                             : 'Loading…');
  };
  Module['onAbort'] = function (what) { fail('aborted: ' + what); };

  // The saved progress is read from the browser's storage before the game starts.
  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function () {
    FS.mkdir(DATA_FOLDER);
    FS.mount(IDBFS, {}, DATA_FOLDER);
    addRunDependency('redline-data');
    FS.syncfs(true, function (error) {
      if (error) {
        console.warn('redline: the browser\'s storage cannot be read (' + describe(error) +
                     '); the progress lasts until the page closes');
      }
      removeRunDependency('redline-data');
    });
  });

  Module.redlinePage = {
    frame: function (workMilliseconds) {
      if (++frames === 1) {
        running = true;
        console.log('redline: first frame drawn ' + performance.now().toFixed(0) +
                    ' ms after the page began loading');
        if (tapped) card.classList.add('gone');
        else say('Tap to start', '');
      }
      if (!showStats) return;
      var now = performance.now();
      if (statsFrames === 0) statsSince = now;
      ++statsFrames;
      statsWork += workMilliseconds;
      statsLongest = Math.max(statsLongest, workMilliseconds);
      if (now - statsSince < STATS_EVERY_MS) return;
      var canvas = Module['canvas'];
      console.log('redline: ' + (statsFrames / ((now - statsSince) / 1000)).toFixed(1) +
                  ' frames per second, ' + (statsWork / statsFrames).toFixed(2) +
                  ' ms of work per frame (longest ' + statsLongest.toFixed(2) + ' ms), canvas ' +
                  canvas.width + 'x' + canvas.height);
      statsFrames = 0;
      statsWork = 0;
      statsLongest = 0;
    },

    // Hands the data folder's files to the browser's storage; the game hears how it went.
    keepFiles: function () {
      FS.syncfs(false, function (error) {
        ccall('redline_web_files_kept', null, ['string'], [error ? describe(error) : '']);
      });
    },

    failed: function (reason) { fail('the game could not start: ' + reason); },
  };
})();
