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
//
// Every tab of the game holds a folder of its own and writes it whole, so one tab must never
// write over what another stored. One tab at a time meets the stored copy (under a Web Lock where
// the browser has them): it reads it and, when another tab wrote it since this one last met it,
// has the game take its progress up (the better of both; a setting as the last tab to change it
// left it), and only then writes its own folder, with a new generation mark. Then it tells the
// other tabs (a BroadcastChannel), which take the new copy up the same way at once; the game's
// screens show it from their next scene on.
(function() {
  var kDatabase = 'nestfall';
  var kFiles = 'files';
  var kFolder = '/data';
  // The stored copy's generation, kept beside the files under a name no file of the folder has.
  var kGenerationKey = 'sync/generation';
  var kLockName = 'nestfall-storage';
  var kChannelName = 'nestfall-storage';
  // Where another tab's copy is put for the game to read it.
  var kCopyFolder = '/data-copy';
  // SQLite's shared-memory index is rebuilt from the other files when the database opens.
  var kNotKept = /-shm$/;
  var kRetryMs = 5000;

  var database = null;
  // Whether /data holds what the browser had stored. When the first read failed the game plays
  // on a fresh folder, which must never be written over progress stored before.
  var loaded = false;
  var heldBack = false;
  // The generation of the stored copy as this tab last met it (read, taken up or written).
  var generation = null;
  // One meeting with the stored copy at a time; what is asked meanwhile runs after it.
  var kTakeUp = 1;
  var kWrite = 2;
  var busy = false;
  var wanted = 0;
  var retryTimer = 0;
  var problemShown = false;
  var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel(kChannelName) : null;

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

  // The stored copy: { files: {name: bytes}, generation: its mark or null }.
  function readAll(db) {
    return new Promise(function(resolve, reject) {
      var transaction = db.transaction(kFiles, 'readonly');
      var store = transaction.objectStore(kFiles);
      var names = store.getAllKeys();
      var contents = store.getAll();
      transaction.oncomplete = function() {
        var stored = { files: {}, generation: null };
        names.result.forEach(function(name, i) {
          if (name === kGenerationKey) {
            stored.generation = contents.result[i];
          } else if (/^[^/]+$/.test(name)) {
            stored.files[name] = contents.result[i];
          }
        });
        resolve(stored);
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

  function newGeneration() {
    var bytes = new Uint8Array(8);
    if (typeof crypto !== 'undefined' && crypto.getRandomValues) {
      crypto.getRandomValues(bytes);
    } else {
      for (var i = 0; i < bytes.length; ++i) bytes[i] = Math.floor(Math.random() * 256);
    }
    return Date.now().toString(36) + '-' + Array.prototype.map.call(bytes, function(b) {
      return (b + 256).toString(16).slice(1);
    }).join('');
  }

  function writeAll(db, files, mark) {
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
      store.put(mark, kGenerationKey);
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
    }).then(function(stored) {
      if (Object.keys(stored.files).length > 0) return stored;
      return readEarlierCopy().then(function(earlier) {
        if (Object.keys(earlier).length === 0) return { files: earlier, generation: stored.generation };
        console.log('storage: progress of an earlier version taken over');
        var mark = newGeneration();
        return writeAll(database, earlier, mark).then(function() {
          return { files: earlier, generation: mark };
        });
      });
    }).then(function(stored) {
      Object.keys(stored.files).forEach(function(name) {
        FS.writeFile(kFolder + '/' + name, stored.files[name]);
      });
      generation = stored.generation;
      loaded = true;
    }).catch(function(error) {
      cannotKeep(error && error.message || error);
    }).then(function() {
      Module['storageLoadedAt'] = performance.now();
      removeRunDependency('nestfall-storage');
    });
  });

  Module['storageIdle'] = function() { return !busy && !wanted; };
  // Storage that came back after a start without it: an empty copy takes this run's folder; one
  // that holds progress is kept, and the player is asked to reload to play with it.
  function checkBeforeFirstWrite(db) {
    if (loaded) return Promise.resolve(db);
    return readAll(db).then(function(stored) {
      if (Object.keys(stored.files).length === 0) {
        loaded = true;
        generation = stored.generation;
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

  function removeCopyFolder() {
    if (!FS.analyzePath(kCopyFolder).exists) return;
    FS.readdir(kCopyFolder).forEach(function(name) {
      if (name !== '.' && name !== '..') FS.unlink(kCopyFolder + '/' + name);
    });
    FS.rmdir(kCopyFolder);
  }

  // Has the game take up the stored copy when another tab wrote it since this one met it.
  function takeUp(stored) {
    if (stored.generation === generation || Object.keys(stored.files).length === 0) return;
    removeCopyFolder();
    FS.mkdir(kCopyFolder);
    Object.keys(stored.files).forEach(function(name) {
      FS.writeFile(kCopyFolder + '/' + name, stored.files[name]);
    });
    var result = -1;
    try {
      result = Module.ccall('nestfall_take_up_copy', 'number', ['string'], [kCopyFolder]);
    } finally {
      removeCopyFolder();
    }
    // Before the game runs it cannot: the copy is met again at the next write.
    if (result >= 0) generation = stored.generation;
  }

  function gameSees(stage) {
    Module.ccall('nestfall_copy_written', null, ['number'], [stage]);
  }

  // One meeting with the stored copy, alone among the tabs: read it, take it up, and, for a
  // write, write this tab's folder whole and tell the other tabs.
  function meet(write) {
    var work = function() {
      return (database ? Promise.resolve(database) : open().then(function(db) { return database = db; }))
        .then(write ? checkBeforeFirstWrite : function(db) { return loaded ? db : null; })
        .then(function(db) {
          if (!db) return false;
          return readAll(db).then(function(stored) {
            takeUp(stored);
            if (!write) return false;
            var files = folderFiles();
            var mark = newGeneration();
            gameSees(0);
            return writeAll(db, files, mark).then(function() {
              generation = mark;
              gameSees(1);
              if (channel) channel.postMessage(mark);
              return true;
            });
          });
        });
    };
    // Without Web Locks (older browsers) the tabs still take each other's copies up; only two
    // writes at the same moment can then miss each other.
    if (typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request) {
      return navigator.locks.request(kLockName, work);
    }
    return work();
  }

  function runMeetings() {
    var write = wanted === kWrite;
    wanted = 0;
    busy = true;
    if (write) clearTimeout(retryTimer);
    meet(write).then(function(written) {
      if (!written || heldBack) return;
      Module['storageSaves'] = (Module['storageSaves'] || 0) + 1;
      if (Module['storageProblem']) {
        delete Module['storageProblem'];
        problemShown = false;
        say('Your progress is being saved again.');
      }
    }, function(error) {
      if (write) {
        cannotKeep(error && (error.name + ': ' + error.message) || error);
        scheduleRetry();
      } else {
        console.log('storage: another tab\'s progress cannot be read (' + (error && error.message || error) + ')');
      }
    }).then(function() {
      busy = false;
      if (wanted) runMeetings();
    });
  }

  function ask(kind) {
    if (heldBack) return;
    wanted = Math.max(wanted, kind);
    if (!busy) runMeetings();
  }

  Module['flushStorage'] = function() { ask(kWrite); };
  // Another tab wrote its folder: take it up now, so that this tab's next write starts from it
  // and its next scene shows it.
  if (channel) {
    channel.onmessage = function(event) {
      if (event.data !== generation) ask(kTakeUp);
    };
  }
})();
