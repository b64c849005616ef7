// Saved progress lives in the browser's IndexedDB: the data folder is loaded from it before the
// game starts, and written back whenever the game asks (after every database write).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('nestfall-storage');
  FS.syncfs(true, function(error) {
    if (error) err('storage: cannot load saved progress (' + error + '); starting afresh');
    Module['storageLoadedAt'] = performance.now();
    removeRunDependency('nestfall-storage');
  });
});

(function() {
  var syncing = false;
  var again = false;
  Module['storageIdle'] = function() { return !syncing; };
  Module['flushStorage'] = function() {
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function(error) {
      syncing = false;
      if (error) err('storage: cannot save progress (' + error + ')');
      Module['storageFlushes'] = (Module['storageFlushes'] || 0) + 1;
      if (again) {
        again = false;
        Module['flushStorage']();
      }
    });
  };
})();
