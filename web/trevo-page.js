// The page around the game: loading bar, the game's command line from the address, the save
// folder in the browser's storage, the pause when the page is hidden, messages when something
// goes wrong, and the test hook window.trevo.command(line).
'use strict';
(function () {
  const $ = (id) => document.getElementById(id);
  const params = new URLSearchParams(location.search);

  const page = (window.trevoPage = {
    // Something the game can not get past: shown over the canvas, and logged.
    fail(text) {
      console.error('trevo: ' + text);
      $('loading').style.display = 'none';
      $('message-text').textContent = text;
      $('message').style.display = 'flex';
    },
    // A short word over the game (once per kind), and logged.
    notice(text) {
      console.warn('trevo: ' + text);
      const n = $('notice');
      n.textContent = text;
      n.style.display = 'block';
      clearTimeout(page._noticeTimer);
      page._noticeTimer = setTimeout(() => (n.style.display = 'none'), 8000);
    },
  });

  // ---- Saves: /save is the page's IndexedDB storage ---------------------------------------
  // Only the tab holding the save lock writes it; the others read it and play without saving.
  let syncing = false;
  let syncAgain = false;
  let storageWarned = false;
  function storeSave() {
    if (Module.trevoSaveLockHeld === false) return;
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err && !storageWarned) {
        storageWarned = true;
        page.notice('The browser would not store your progress (' + (err.name || err) + '): it is not being saved.');
      }
      if (syncAgain) {
        syncAgain = false;
        storeSave();
      }
    });
  }

  function playWithoutSaving(why) {
    Module.trevoSaveLockHeld = false;
    page.notice(why);
  }

  function mountSave() {
    FS.mkdir('/save');
    Module.addRunDependency('trevo-save');
    const ready = () => Module.removeRunDependency('trevo-save');
    const mount = () => {
      try {
        FS.mount(IDBFS, {}, '/save');
      } catch (e) {
        playWithoutSaving('This browser keeps no data for the page: the game plays without saving.');
        return ready();
      }
      FS.syncfs(true, (err) => {
        if (err) playWithoutSaving('This browser keeps no data for the page (private window?): the game plays without saving.');
        ready();
      });
    };
    if (!(navigator.locks && navigator.locks.request)) return mount();
    navigator.locks
      .request('trevo-save', { ifAvailable: true }, (lock) => {
        if (!lock) {
          playWithoutSaving('Trevo is open in another tab: this one plays without saving.');
          mount();
          return undefined;
        }
        mount();
        return new Promise(() => {}); // held while the page lives
      })
      .catch(() => mount());
  }

  // ---- Loading bar ---------------------------------------------------------------------------
  function showProgress(text) {
    const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m) {
      const pct = Math.min(100, Math.floor((100 * Number(m[1])) / Math.max(1, Number(m[2]))));
      $('fill').style.width = pct + '%';
      $('percent').textContent = 'Loading… ' + pct + ' %';
    }
  }

  // ---- The page hidden: the game pauses and saves at once ------------------------------------
  let running = false;
  function setAway(away) {
    if (!running) return;
    Module._trevo_set_away(away ? 1 : 0);
    if (away) storeSave();
  }
  document.addEventListener('visibilitychange', () => setAway(document.visibilityState === 'hidden'));
  window.addEventListener('pagehide', () => setAway(true));
  window.addEventListener('pageshow', (e) => {
    if (e.persisted) setAway(false);
  });

  window.addEventListener('error', (e) => {
    if (running) return;
    const why = String(e.message || e).replace(/^Uncaught (Error: )?/, '');
    if (/trevo\.data|NetworkError/.test(why))
      page.fail("The game's data could not be downloaded (" + why + '). Check the connection and reload the page.');
    else page.fail('The game could not start: ' + why);
  });

  const Module = (window.Module = {
    canvas: $('canvas'),
    arguments: params.getAll('arg'),
    print: (line) => console.log(line),
    // The game's log lines: each at its own level in the console.
    printErr: (line) => {
      if (/\[(error|critical)\]/.test(line)) console.error(line);
      else if (/\[warning\]/.test(line)) console.warn(line);
      else console.log(line);
    },
    preRun: [mountSave],
    setStatus: showProgress,
    onRuntimeInitialized() {
      running = true;
      $('loading').style.display = 'none';
      $('canvas').focus();
    },
    onAbort(what) {
      page.fail('The game stopped: ' + what + '. Reload the page to play again.');
    },
    trevoSaveLockHeld: true,
    trevoSaveCompleted: storeSave,
    trevoExited(status, message) {
      running = false;
      console.log('trevo: the game ended with status ' + status);
      if (status !== 0) page.fail(message || 'The game had to stop (status ' + status + '). Reload the page to try again.');
    },
  });

  // The test hook: one line of the automation script language, run as the next frames allow.
  window.trevo = {
    command(line) {
      if (!running) throw new Error('the game is not running');
      Module.ccall('trevo_command', null, ['string'], [String(line)]);
    },
    get running() {
      return running;
    },
  };

  if ('serviceWorker' in navigator && (location.protocol === 'https:' || location.hostname === '127.0.0.1' || location.hostname === 'localhost')) {
    window.addEventListener('load', () => navigator.serviceWorker.register('sw.js').catch(() => {}));
  }
})();
