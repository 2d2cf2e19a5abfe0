// The engine's side of the page (put before the compiled program): the saved files in the
// page's IndexedDB, the phone's back gesture as the Escape key, a lost WebGL context restored, and
// the figures the browser tests read (the first frame's time, frames drawn). SDL itself starts
// the sound on the first touch.
(function () {
  // The data folder is read back from IndexedDB before the program starts.
  Module.pmDataDir = Module.pmDataDir || '/data';
  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdirTree(Module.pmDataDir);
    FS.mount(IDBFS, {}, Module.pmDataDir);
    addRunDependency('pm-data');
    FS.syncfs(true, function (error) {
      if (error) console.warn('saved files could not be read: ' + error);
      removeRunDependency('pm-data');
    });
  });

  // One copy to IndexedDB at a time; a change during a copy asks for one more after it.
  var again = false;
  Module.pmSyncs = 0;
  Module.pmSyncing = false;
  Module.pmSyncFiles = function () {
    if (Module.pmSyncing) { again = true; return; }
    Module.pmSyncing = true;
    FS.syncfs(false, function (error) {
      Module.pmSyncing = false;
      if (error) console.warn('saved files could not be stored: ' + error);
      else Module.pmSyncs++;
      if (again) { again = false; Module.pmSyncFiles(); }
    });
  };

  // The back gesture (or button) leaves a history entry the page keeps putting back; each is an
  // Escape key for the program.
  function pressEscape() {
    var target = Module.canvas || window;
    ['keydown', 'keyup'].forEach(function (type) {
      target.dispatchEvent(new KeyboardEvent(type, {key: 'Escape', code: 'Escape', bubbles: true}));
    });
  }
  history.pushState({pm: 1}, '');
  window.addEventListener('popstate', function () {
    history.pushState({pm: 1}, '');
    pressEscape();
  });

  // A lost WebGL context (a phone short of memory, a driver reset) comes back only when the loss
  // is prevented from being final; the renderer then starts again on it.
  Module.pmContextRestores = 0;
  Module.preRun.push(function () {
    Module.canvas.addEventListener('webglcontextlost', function (event) { event.preventDefault(); }, false);
    Module.canvas.addEventListener('webglcontextrestored', function () {
      Module._pm_graphics_restored();
      Module.pmContextRestores++;
    }, false);
  });

  // A hidden page gets no more frames: the program is told it lost the focus (as a phone app going
  // to the background) and given one frame now, in which the game saves.
  document.addEventListener('visibilitychange', function () {
    if (!document.hidden || !Module._pm_frame_now) return;
    window.dispatchEvent(new FocusEvent('blur'));
    Module._pm_frame_now();
  });

  Module.pmFrames = 0;
  Module.postMainLoop = function () {
    if (Module.pmFrames++ === 0) Module.pmFirstFrameMs = performance.now();
  };
})();
