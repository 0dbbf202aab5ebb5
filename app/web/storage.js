// The game's writable folder (the saved record, the settings) in the browser's IndexedDB,
// mounted at /save before the game starts. The game writes files as on the desktop; the host
// calls Module.flushStorage() after a frame that wrote one, and the page flushes again when it
// is hidden or left. Runs inside the game's module (emcc --pre-js), where FS and IDBFS are.
Module['preRun'] = (Module['preRun'] || []).concat(function () {
  var page = window.brindleway || { notice: function (t) { console.log(t); } };
  var usable = false;   // the folder is mounted and was read from the browser's storage
  var flushing = false;
  var again = false;
  var failedBefore = false;

  function describe(err) {
    if (!err) return 'unknown error';
    return err.message || err.name || String(err);
  }

  var waiting = [];  // told when a store that began after they asked has ended
  Module['storageState'] = 'loading';
  // `done` (optional) hears the outcome: null, or what went wrong.
  Module['flushStorage'] = function (done) {
    if (done) waiting.push(done);
    if (!usable) {
      var told = waiting;
      waiting = [];
      told.forEach(function (f) { f(new Error('no storage')); });
      return;
    }
    if (flushing) {
      again = true;
      return;
    }
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) {
        Module['storageState'] = 'write-failed';
        if (!failedBefore) {
          page.notice('The browser refused to store the game\'s progress (' + describe(err) +
                      '; is its storage full?). Progress up to the last stored moment is kept; ' +
                      'the game tries again at the next save.');
        }
        failedBefore = true;
      } else {
        Module['storageState'] = 'stored';
        failedBefore = false;
      }
      if (again) {
        again = false;
        Module['flushStorage']();
        return;
      }
      var told = waiting;
      waiting = [];
      told.forEach(function (f) { f(err || null); });
    });
  };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module['flushStorage']();
  });
  window.addEventListener('pagehide', function () { Module['flushStorage'](); });

  FS.mkdir('/save');
  var unavailable = function (why) {
    Module['storageState'] = 'unavailable';
    page.notice('This browser does not let the game keep its progress (' + why + '; private ' +
                'browsing or blocked site data?). You can play, but progress is lost when the ' +
                'page closes.');
  };
  if (typeof indexedDB === 'undefined' || !indexedDB) {
    unavailable('no IndexedDB');
    return;
  }
  try {
    FS.mount(IDBFS, {}, '/save');
  } catch (e) {
    unavailable(describe(e));
    return;
  }
  addRunDependency('brindleway-storage');
  FS.syncfs(true, function (err) {
    if (err) {
      // Whatever was read is dropped, so a later flush cannot write a partial folder back.
      unavailable(describe(err));
      try {
        FS.unmount('/save');
        FS.mkdir('/save');
      } catch (e) {}
    } else {
      usable = true;
      Module['storageState'] = 'ready';
    }
    removeRunDependency('brindleway-storage');
  });
});
