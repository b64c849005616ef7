// Saved progress in the browser: the game keeps its files in the data folder /data (in memory);
// this keeps a copy of that folder in the browser's IndexedDB. The copy is read into /data before
// the game starts, and written back, whole, in one transaction after every frame in which the
// game changed a file. Every way the browser can refuse is met:
//   - no IndexedDB at all, or one that refuses to open (cookies and site data blocked): the game
//     plays from memory and says once that progress cannot be kept;
//   - a write that fails or is aborted (the storage quota is full): said once, and written again
//     after the next change or a few seconds later, until it goes through; then said so.
// The copy holds each file under its name, and a write replaces them all, so a crash between
// frames never leaves half a save.
(function() {
  var kDatabase = 'nestfall';
  var kFiles = 'files';
  var kFolder = '/data';
  // SQLite's shared-memory index is rebuilt from the other files when the database opens.
  var kNotKept = /-shm$/;
  var kRetryMs = 5000;

  var database = null;
  // Whether /data holds what the browser had stored. When the first read failed the game plays
  // on a fresh folder, which must never be written over progress stored before.
  var loaded = false;
  var heldBack = false;
  var saving = false;
  var again = false;
  var retryTimer = 0;
  var problemShown = false;

  function say(text) {
    console.log('storage: ' + text);
    if (Module['showNotice']) Module['showNotice'](text);
  }

  function cannotKeep(why) {
    console.log('storage: progress cannot be kept (' + why + ')');
    Module['storageProblem'] = String(why);
    if (problemShown) return;
    problemShown = true;
    if (Module['showNotice']) {
      Module['showNotice']('Your progress cannot be saved right now. The game plays on and saves again when it can.');
    }
  }

  function open() {
    return new Promise(function(resolve, reject) {
      var idb = typeof indexedDB !== 'undefined' ? indexedDB : null;
      if (!idb) return reject(new Error('this browser has no IndexedDB'));
      var request;
      try {
        request = idb.open(kDatabase, 1);
      } catch (error) {
        return reject(error);  // a SecurityError where site data is blocked
      }
      request.onupgradeneeded = function() { request.result.createObjectStore(kFiles); };
      request.onsuccess = function() {
        var db = request.result;
        // Another tab's newer version of this page asks for the database: let it have it.
        db.onversionchange = function() { db.close(); database = null; };
        resolve(db);
      };
      request.onerror = function() { reject(request.error); };
      request.onblocked = function() { reject(new Error('the saved data is held by an older page')); };
    });
  }

  function readAll(db) {
    return new Promise(function(resolve, reject) {
      var transaction = db.transaction(kFiles, 'readonly');
      var store = transaction.objectStore(kFiles);
      var names = store.getAllKeys();
      var contents = store.getAll();
      transaction.oncomplete = function() {
        var files = {};
        names.result.forEach(function(name, i) { files[name] = contents.result[i]; });
        resolve(files);
      };
      transaction.onerror = transaction.onabort = function() { reject(transaction.error); };
    });
  }

  // Earlier builds kept the folder through emscripten's IDBFS, in a database named after the
  // folder: its files are read once, when this copy is still empty.
  function readEarlierCopy() {
    return new Promise(function(resolve) {
      var request;
      try {
        request = indexedDB.open(kFolder);
      } catch (error) {
        return resolve({});
      }
      request.onupgradeneeded = function() { request.transaction.abort(); };
      request.onerror = function() { resolve({}); };
      request.onsuccess = function() {
        var db = request.result;
        var files = {};
        if (!db.objectStoreNames.contains('FILE_DATA')) {
          db.close();
          return resolve(files);
        }
        var transaction = db.transaction('FILE_DATA', 'readonly');
        var cursor = transaction.objectStore('FILE_DATA').openCursor();
        cursor.onsuccess = function() {
          var entry = cursor.result;
          if (!entry) return;
          var name = String(entry.key).slice(kFolder.length + 1);
          if (entry.value && entry.value.contents && /^[^/]+$/.test(name)) {
            files[name] = new Uint8Array(entry.value.contents);
          }
          entry.continue();
        };
        transaction.oncomplete = transaction.onerror = transaction.onabort = function() {
          db.close();
          resolve(files);
        };
      };
    });
  }

  function folderFiles() {
    var files = {};
    FS.readdir(kFolder).forEach(function(name) {
      var path = kFolder + '/' + name;
      if (kNotKept.test(name) || !FS.isFile(FS.stat(path).mode)) return;
      files[name] = FS.readFile(path);
    });
    return files;
  }

  function writeAll(db, files) {
    return new Promise(function(resolve, reject) {
      var transaction;
      try {
        transaction = db.transaction(kFiles, 'readwrite');
      } catch (error) {
        return reject(error);
      }
      var store = transaction.objectStore(kFiles);
      store.clear();
      Object.keys(files).forEach(function(name) { store.put(files[name], name); });
      transaction.oncomplete = function() { resolve(); };
      // A full quota aborts the transaction without an error on any one request.
      transaction.onerror = function(event) { event.preventDefault(); };
      transaction.onabort = function() { reject(transaction.error || new Error('the write was aborted')); };
    });
  }

  function scheduleRetry() {
    clearTimeout(retryTimer);
    retryTimer = setTimeout(function() { Module['flushStorage'](); }, kRetryMs);
  }

  Module['preRun'] = Module['preRun'] || [];
  Module['preRun'].push(function() {
    FS.mkdir(kFolder);
    addRunDependency('nestfall-storage');
    open().then(function(db) {
      database = db;
      return readAll(db);
    }).then(function(files) {
      if (Object.keys(files).length > 0) return files;
      return readEarlierCopy().then(function(earlier) {
        if (Object.keys(earlier).length === 0) return earlier;
        console.log('storage: progress of an earlier version taken over');
        return writeAll(database, earlier).then(function() { return earlier; });
      });
    }).then(function(files) {
      Object.keys(files).forEach(function(name) {
        if (/^[^/]+$/.test(name)) FS.writeFile(kFolder + '/' + name, files[name]);
      });
      loaded = true;
    }).catch(function(error) {
      cannotKeep(error && error.message || error);
    }).then(function() {
      Module['storageLoadedAt'] = performance.now();
      removeRunDependency('nestfall-storage');
    });
  });

  Module['storageIdle'] = function() { return !saving; };
  // Storage that came back after a start without it: an empty copy takes this run's folder; one
  // that holds progress is kept, and the player is asked to reload to play with it.
  function checkBeforeFirstWrite(db) {
    if (loaded) return Promise.resolve(db);
    return readAll(db).then(function(stored) {
      if (Object.keys(stored).length === 0) {
        loaded = true;
        return db;
      }
      heldBack = true;
      delete Module['storageProblem'];
      console.log('storage: the saved progress is reachable again; kept as it was');
      if (Module['showNotice']) {
        Module['showNotice']('Your saved progress is back.', 'Reload', function() { location.reload(); });
      }
      return null;
    });
  }

  Module['flushStorage'] = function() {
    if (heldBack) return;
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    clearTimeout(retryTimer);
    var files = folderFiles();
    (database ? Promise.resolve(database) : open().then(function(db) { return database = db; }))
      .then(checkBeforeFirstWrite)
      .then(function(db) { return db && writeAll(db, files); })
      .then(function() {
        if (heldBack) return;
        Module['storageSaves'] = (Module['storageSaves'] || 0) + 1;
        if (Module['storageProblem']) {
          delete Module['storageProblem'];
          problemShown = false;
          say('Your progress is being saved again.');
        }
      }, function(error) {
        cannotKeep(error && (error.name + ': ' + error.message) || error);
        scheduleRetry();
      })
      .then(function() {
        saving = false;
        if (again) {
          again = false;
          Module['flushStorage']();
        }
      });
  };
})();
