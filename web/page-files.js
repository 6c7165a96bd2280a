// The page's files, run inside willowtide.js before the game starts.
//
// The game's data folder ($XDG_DATA_HOME/willowtide: the record book, the
// kept career and its journal) lives in the browser's IndexedDB, in the
// database and format emscripten's IDBFS gave it (one entry a file, under
// its path), so what earlier versions of the page kept is found. It is read
// in whole before the game starts, and from then on every change the game
// makes there is handed to IndexedDB as it is made, in the order made: a
// file written whole as a whole, a journal's step as just its new bytes, a
// record of its own beside its file ([path, chain, offset]: no timestamp,
// so IDBFS, in an older page of another tab, never sees it). Done in order,
// one transaction a change, the stored folder is always one the game left
// at some moment; a file replaced and a journal grown after it can never
// meet in the wrong order.
//
// A file grown at its end (the journal) is a chain: when the game starts
// growing it, the file is kept whole as it stands under a new chain's name,
// and its steps are records of that chain. At load a file is its whole
// entry plus its own chain's records from where the entry ends, dropping
// those the entry holds already and stopping at a gap; records of any
// other chain are the appends of a game that no longer kept the file (a
// tab whose career was taken over) and go, like those the entry holds.
//
// Other tabs of the game on the same folder take each change into their
// own copy (a BroadcastChannel), so a tab that takes the career over goes
// on from where the other left it, and the record book's write sees the
// other tab's book. A tab never takes changes into a file it grows itself.
//
// Files the person picks to open are put into the uploads folder, where the
// game reads them like any file.
var kept = Module['kept'] = (function () {
  var STORE = 'FILE_DATA'; // IDBFS's names, so earlier pages' data is found
  var VERSION = 21;
  var home = Module['dataHome'] || '/data';
  var folder = home + '/willowtide';
  var lockPath = folder + '/career.lock';
  var db = null;
  var trouble = null; // why the browser refused a write, until the game hears of it
  var pending = 0; // transactions not yet complete
  var growers = {}; // number -> {path, chain, offset, waiting: [bytes]}
  var nextGrower = 1;
  var channel = null;
  var loaded = false;
  var early = []; // changes from other tabs that came while the folder was read
  var held = -1; // the Web Lock on career.lock: 1 held, 0 another tab's, -1 none here
  var figures = {records: 0, bytes: 0, wholes: 0, wholeBytes: 0, stepMs: 0, wholeMs: 0};

  function inFolder(path) {
    return typeof path === 'string' && path.indexOf(folder + '/') === 0;
  }

  function chainName() {
    return Date.now().toString(36) + '-' + Math.random().toString(36).slice(2, 10);
  }

  // Every key of `path`'s records, of any chain.
  function recordsOf(path) {
    return IDBKeyRange.bound([path], [path, []]);
  }

  function growerOn(path) {
    for (var n in growers) if (growers[n].path === path) return growers[n];
    return null;
  }

  // One transaction, committed at once unless its work asks before it
  // writes (`asks`). `figure` names the figure its time counts in.
  function change(work, figure, asks) {
    if (!db) {
      trouble = trouble || 'IndexedDB cannot be opened here';
      return;
    }
    var started = performance.now();
    var tx;
    try {
      tx = db.transaction([STORE], 'readwrite');
      work(tx.objectStore(STORE));
    } catch (e) {
      trouble = String(e && e.message ? e.message : e);
      return;
    }
    if (++pending === 1 && Module['onStoring']) Module['onStoring']();
    var finish = function (error) {
      if (error) trouble = String(error.message || error.name || error);
      else if (figure) figures[figure] += performance.now() - started;
      if (--pending === 0 && Module['onStored']) Module['onStored']();
    };
    tx.oncomplete = function () {
      finish(null);
    };
    tx.onabort = function () {
      finish(tx.error || 'the write was given up');
    };
    if (tx.commit && !asks) tx.commit();
  }

  function entryOf(path, chain) {
    var stat = FS.stat(path);
    var entry = {timestamp: stat.mtime, mode: stat.mode, contents: FS.readFile(path)};
    if (chain) entry.chain = chain;
    return entry;
  }

  function tell(message) {
    if (channel) channel.postMessage(message);
  }

  // ---- What the game's files do (src/host/web/WebFiles.cpp) ---------------

  function stored(path) {
    if (!inFolder(path)) return;
    // A file replaced under a grower: the grower goes on in the old one, as
    // a descriptor does, which is no longer the folder's.
    var g = growerOn(path);
    if (g) g.path = null;
    var entry = entryOf(path);
    change(function (store) {
      store.delete(recordsOf(path));
      store.put(entry, path);
    }, 'wholeMs');
    figures.wholes++;
    figures.wholeBytes += entry.contents.length;
    tell({op: 'stored', path: path, contents: entry.contents});
  }

  function renamed(from, to) {
    var g = growerOn(to);
    if (g) g.path = null;
    g = growerOn(from);
    var entry = inFolder(to) ? entryOf(to, g ? chainName() : null) : null;
    if (g) {
      g.path = entry ? to : null;
      g.chain = entry ? entry.chain : null;
    }
    change(function (store) {
      if (inFolder(from)) {
        store.delete(from);
        store.delete(recordsOf(from));
      }
      if (entry) {
        store.delete(recordsOf(to));
        store.put(entry, to);
      }
    }, 'wholeMs');
    tell({op: 'renamed', from: from, to: to});
  }

  function grown(path) {
    var n = nextGrower++;
    var g = (growers[n] = {path: path, chain: chainName(), offset: 0, waiting: []});
    var entry = entryOf(path, g.chain);
    g.offset = entry.contents.length;
    change(function (store) {
      store.delete(recordsOf(path));
      store.put(entry, path);
    }, 'wholeMs');
    figures.wholes++;
    figures.wholeBytes += entry.contents.length;
    tell({op: 'stored', path: path, contents: entry.contents});
    return n;
  }

  function append(n, bytes) {
    var g = growers[n];
    if (g) g.waiting.push(bytes);
  }

  // The bytes appended since the last sync, as one record.
  function sync(n) {
    var g = growers[n];
    if (!g || !g.waiting.length) return takeTrouble();
    var size = g.waiting.reduce(function (sum, b) {
      return sum + b.length;
    }, 0);
    var bytes = new Uint8Array(size);
    var at = 0;
    g.waiting.forEach(function (b) {
      bytes.set(b, at);
      at += b.length;
    });
    g.waiting = [];
    var offset = g.offset;
    g.offset += size;
    if (g.path === null) return takeTrouble(); // no longer the folder's file
    var path = g.path;
    var key = [path, g.chain, offset];
    change(function (store) {
      store.put(bytes, key);
    }, 'stepMs');
    figures.records++;
    figures.bytes += size;
    tell({op: 'appended', path: path, offset: offset, contents: bytes});
    return takeTrouble();
  }

  function syncAll() {
    for (var n in growers) sync(n);
  }

  function grownEnd(n) {
    sync(n);
    delete growers[n];
  }

  // The whole store: each grown file kept whole as it stands, and the
  // records that now hold nothing new dropped. Only while its entry is
  // still this chain's and no longer than the file here: another tab that
  // took the file over, or grew it further, keeps what it wrote.
  function compact() {
    syncAll();
    Object.keys(growers).forEach(function (n) {
      var g = growers[n];
      if (g.path === null) return;
      var path = g.path;
      var chain = g.chain;
      var contents = FS.readFile(path);
      change(function (store) {
        store.get(path).onsuccess = function (event) {
          var now = event.target.result;
          if (!now || now.chain !== chain || now.contents.length > contents.length) return;
          var stat = FS.stat(path);
          store.put({timestamp: stat.mtime, mode: stat.mode, contents: contents, chain: chain}, path);
          store.delete(IDBKeyRange.bound([path, chain, 0], [path, chain, contents.length], false, true));
        };
      }, 'wholeMs', true);
    });
  }

  function takeTrouble() {
    var why = trouble;
    trouble = null;
    return why;
  }

  // ---- Other tabs' changes --------------------------------------------------

  function take(m) {
    if (!loaded) {
      early.push(m);
      return;
    }
    try {
      if (m.op === 'stored') {
        if (growerOn(m.path)) return;
        FS.writeFile(m.path, m.contents);
      } else if (m.op === 'appended') {
        if (growerOn(m.path) || !FS.analyzePath(m.path).exists) return;
        if (FS.stat(m.path).size !== m.offset) return; // held already, or a step missed: the entry is the truth
        var stream = FS.open(m.path, 'a');
        FS.write(stream, m.contents, 0, m.contents.length);
        FS.close(stream);
      } else if (m.op === 'renamed') {
        if (growerOn(m.from) || growerOn(m.to) || !FS.analyzePath(m.from).exists) return;
        FS.rename(m.from, m.to);
      }
    } catch (e) {
      return; // this tab's copy goes its own way; its next load reads the store
    }
    if (Module['onOutsideChange']) Module['onOutsideChange'](m.path || m.to);
  }

  // ---- Reading the folder in ---------------------------------------------------

  function open(done) {
    var request;
    try {
      request = indexedDB.open(folder, VERSION);
    } catch (e) {
      return done(e);
    }
    request.onupgradeneeded = function () {
      var base = request.result;
      var store = base.objectStoreNames.contains(STORE)
        ? request.transaction.objectStore(STORE)
        : base.createObjectStore(STORE);
      if (!store.indexNames.contains('timestamp')) store.createIndex('timestamp', 'timestamp', {unique: false});
    };
    request.onsuccess = function () {
      done(null, request.result);
    };
    request.onerror = function (event) {
      event.preventDefault();
      done(request.error);
    };
  }

  // The stored folder into the page's files, in one transaction: the files,
  // then each grown file's own records past its entry.
  function load(done) {
    var tx = db.transaction([STORE], 'readwrite');
    var store = tx.objectStore(STORE);
    var files = {};
    var records = [];
    store.openCursor().onsuccess = function (event) {
      var cursor = event.target.result;
      if (cursor) {
        if (Array.isArray(cursor.key)) records.push([cursor.key, cursor.value]);
        else if (inFolder(cursor.key)) files[cursor.key] = cursor.value;
        cursor.continue();
        return;
      }
      Object.keys(files)
        .sort()
        .forEach(function (path) {
          var entry = files[path];
          if (FS.isDir(entry.mode)) {
            FS.mkdirTree(path, entry.mode);
          } else if (FS.isFile(entry.mode)) {
            FS.writeFile(path, entry.contents, {canOwn: true});
            FS.chmod(path, entry.mode);
          }
          FS.utime(path, entry.timestamp, entry.timestamp);
        });
      grow(store, files, records);
    };
    tx.oncomplete = function () {
      done(null);
    };
    tx.onabort = function () {
      done(tx.error || 'reading was given up');
    };
  }

  function grow(store, files, records) {
    var size = {};
    var stopped = {};
    records.forEach(function (record) {
      var key = record[0];
      var bytes = record[1];
      var path = key[0];
      var offset = key[2];
      var entry = files[path];
      if (!entry || entry.chain !== key[1] || stopped[path] || !(bytes instanceof Uint8Array)) {
        store.delete(key); // another chain's, or past a gap
        return;
      }
      if (!(path in size)) size[path] = FS.stat(path).size;
      if (offset > size[path]) {
        stopped[path] = true; // a gap: nothing after it can be placed
        store.delete(key);
        return;
      }
      if (offset + bytes.length <= size[path]) {
        store.delete(key); // the entry holds it already
        return;
      }
      var stream = FS.open(path, 'a');
      var from = size[path] - offset;
      FS.write(stream, bytes, from, bytes.length - from);
      FS.close(stream);
      size[path] = offset + bytes.length;
    });
  }

  // ---- career.lock: the claim, and the token every tab sees at once --------

  var forever = new Promise(function () {});

  // The Web Lock, held for the page's life. A page of the same folder that
  // is going away (this tab reloaded) lets its lock go a moment after the
  // new one asks, so a lock held at first is waited for a little.
  function claim(done) {
    if (!navigator.locks) return done(-1);
    var name = 'willowtide ' + lockPath;
    var mine = function () {
      done(1);
      return forever;
    };
    navigator.locks
      .request(name, {ifAvailable: true}, function (lock) {
        if (lock) return mine();
        var stop = new AbortController();
        var timer = setTimeout(function () {
          stop.abort();
        }, 1500);
        navigator.locks
          .request(name, {signal: stop.signal}, function () {
            clearTimeout(timer);
            return mine();
          })
          .catch(function () {
            done(0);
          });
        return null;
      })
      .catch(function () {
        done(-1);
      });
  }

  // The game wrote its token into career.lock without the claim: it took
  // the career over, and the claim goes with it.
  function takeClaim() {
    if (held !== 0) return;
    held = 1;
    navigator.locks
      .request('willowtide ' + lockPath, {steal: true}, function () {
        return forever;
      })
      .catch(function () {});
  }

  function sharedKey(path) {
    return 'willowtide:' + path;
  }

  function shared(path) {
    try {
      return localStorage.getItem(sharedKey(path));
    } catch (e) {
      return null;
    }
  }

  function share(path, value) {
    try {
      localStorage.setItem(sharedKey(path), value);
    } catch (e) {
      trouble = trouble || 'localStorage refused ' + path;
    }
    if (path === lockPath) takeClaim();
  }

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    ENV['XDG_DATA_HOME'] = home;
    FS.mkdirTree(folder);
    if (typeof BroadcastChannel !== 'undefined') {
      channel = new BroadcastChannel('willowtide ' + folder);
      channel.onmessage = function (event) {
        take(event.data);
      };
    }
    addRunDependency('the data folder');
    open(function (error, base) {
      var ready = function (error) {
        if (error) err('the stored data could not be read: ' + error);
        loaded = true;
        early.splice(0).forEach(take);
        // A shared career, opened for the first time: its journal is the
        // folder's career, which CONTINUE takes up.
        var given = Module['sharedJournal'];
        var journal = folder + '/career.journal';
        if (given && !FS.analyzePath(journal).exists && !FS.analyzePath(folder + '/career.json').exists) {
          FS.writeFile(journal, given);
          stored(journal);
        }
        claim(function (state) {
          held = state;
          removeRunDependency('the data folder');
        });
      };
      if (error) return ready(error);
      db = base;
      // Another version of the page asks for the database: this one lets go.
      db.onversionchange = function () {
        db.close();
        db = null;
      };
      load(ready);
    });
  });

  return {
    folder: folder,
    stored: stored,
    renamed: renamed,
    grown: grown,
    append: append,
    sync: sync,
    syncAll: syncAll,
    grownEnd: grownEnd,
    compact: compact,
    trouble: takeTrouble,
    shared: shared,
    share: share,
    claim: function (path) {
      return path === lockPath ? held : -1;
    },
    // The career's journal as this tab keeps it, or null when this tab
    // keeps none.
    journal: function () {
      var g = growerOn(folder + '/career.journal');
      if (!g) return null;
      sync(Object.keys(growers).find(function (n) {
        return growers[n] === g;
      }));
      return FS.readFile(g.path);
    },
    figures: function () {
      return Object.assign({pending: pending}, figures);
    },
  };
})();

// A picked file under a folder of its own, so two picks never meet. The
// game is given the file's own name, read from that folder (the working
// one from then on), so every message names the file as the person chose
// it.
var uploads = 0;
Module['putUpload'] = function (name, bytes) {
  var folder = '/uploads/' + (++uploads);
  FS.mkdirTree(folder);
  var own = name.replace(/\//g, '_');
  if (own === '' || own === '.' || own === '..') own = '_' + own;
  FS.writeFile(folder + '/' + own, bytes);
  FS.chdir(folder);
  return own;
};
