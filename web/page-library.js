// The page's half of the calls between the game and the page (the C++ side
// is src/host/web/Page.h), linked into willowtide.js.
//
// A handler of the game is ordinary sequential code: it shows a box and
// goes on with the answer; BEGIN shows the main screen and goes on when it
// is gone. A browser cannot block while the person answers, so the call
// that waits is set aside (ASYNCIFY unwinds its WebAssembly stack into a
// buffer of its own) and the page goes on; once the answer is there, the
// call is taken up again where it stopped. Calls wait inside one another as
// the desktop's nested event loops do: only the newest waiting call can go
// on, and an older one whose screen has already gone goes on as soon as
// the ones above it have.
mergeInto(LibraryManager.library, {
  $Waits: {
    stack: [],          // waiting calls, oldest first
    unwinding: null,    // the wait being set aside right now
    rewinding: null,    // the wait being taken up again right now
    answerText: '',     // the text or path of the last box answered
    bufferSize: 65536,  // room for the locals of one waiting call

    // Runs an export that may wait. done() runs once the call has finished,
    // however many times it waited on the way.
    call: function (fn, args, done) {
      var result = fn.apply(null, args);
      if (Waits.unwinding) {
        Module['_asyncify_stop_unwind']();
        var w = Waits.unwinding;
        Waits.unwinding = null;
        w.fn = fn;
        w.args = args;
        w.done = done;
        Waits.stack.push(w);
        return undefined;
      }
      if (done) done();
      return result;
    },

    top: function () {
      return Waits.stack.length ? Waits.stack[Waits.stack.length - 1] : null;
    },

    // A box waits for its answer; a screen until the game no longer shows it.
    ready: function (w) {
      return w.kind === 0 ? w.answered : !Module['_wt_shown'](w.form);
    },

    // Takes up the waiting calls that can go on, newest first. Only ever
    // called with no call of the game running.
    goOn: function () {
      for (var w = Waits.top(); w && Waits.ready(w); w = Waits.top()) {
        Waits.stack.pop();
        Waits.rewinding = w;
        Module['_asyncify_start_rewind'](w.data);
        Waits.call(w.fn, w.args, w.done);
      }
    },

    // The answer to the box in front (kind 0): 1 or 0, and a text.
    answer: function (value, text) {
      var w = Waits.top();
      if (!w || w.kind !== 0 || w.answered) return;
      w.answer = value;
      w.text = text || '';
      w.answered = true;
      Waits.goOn();
    },

    boxOpen: function () {
      var w = Waits.top();
      return !!w && w.kind === 0;
    },
  },
  $Waits__postset: "Module['waits'] = Waits;",

  wt_page_wait__deps: ['$Waits', 'malloc', 'free'],
  wt_page_wait: function (kind, form) {
    if (Waits.rewinding) {
      // Back in the call that waited: the wait is over.
      var back = Waits.rewinding;
      Waits.rewinding = null;
      Module['_asyncify_stop_rewind']();
      _free(back.data);
      Waits.answerText = back.text || '';
      return back.answer || 0;
    }
    var data = _malloc(8 + Waits.bufferSize);
    HEAP32[data >> 2] = data + 8;
    HEAP32[(data + 4) >> 2] = data + 8 + Waits.bufferSize;
    Waits.unwinding = {data: data, kind: kind, form: form, answered: false};
    Module['_asyncify_start_unwind'](data);
    return 0;
  },

  wt_page_box: function (json) {
    Module['page'].box(JSON.parse(UTF8ToString(json)));
  },

  wt_page_answer_text__deps: ['$Waits', 'malloc'],
  wt_page_answer_text: function () {
    var size = lengthBytesUTF8(Waits.answerText) + 1;
    var text = _malloc(size);
    stringToUTF8(Waits.answerText, text, size);
    return text;
  },

  wt_page_beep: function () {
    Module['page'].beep();
  },

  wt_page_download: function (name, data, size) {
    Module['page'].download(UTF8ToString(name), HEAPU8.slice(data, data + size));
  },

  wt_page_mail: function (url) {
    Module['page'].mail(UTF8ToString(url));
  },

  wt_page_now: function () {
    return Module['page'].now();
  },

  wt_page_outlook: function () {
    Module['page'].outlook();
  },

  wt_page_difficulty: function () {
    Module['page'].difficulty();
  },

  // ---- The data folder (web/page-files.js) ---------------------------------

  wt_page_stored: function (path) {
    Module['kept'].stored(UTF8ToString(path));
  },

  wt_page_renamed: function (from, to) {
    Module['kept'].renamed(UTF8ToString(from), UTF8ToString(to));
  },

  wt_page_grown: function (path) {
    return Module['kept'].grown(UTF8ToString(path));
  },

  wt_page_append: function (grower, data, size) {
    Module['kept'].append(grower, HEAPU8.slice(data, data + size));
  },

  wt_page_sync__deps: ['$pageText'],
  wt_page_sync: function (grower) {
    return pageText(Module['kept'].sync(grower));
  },

  wt_page_grown_end: function (grower) {
    Module['kept'].grownEnd(grower);
  },

  wt_page_trouble__deps: ['$pageText'],
  wt_page_trouble: function () {
    return pageText(Module['kept'].trouble());
  },

  wt_page_shared__deps: ['$pageText'],
  wt_page_shared: function (key) {
    return pageText(Module['kept'].shared(UTF8ToString(key)));
  },

  wt_page_share: function (key, value, size) {
    Module['kept'].share(UTF8ToString(key), UTF8ToString(value, size));
  },

  wt_page_claim: function (name) {
    return Module['kept'].claim(UTF8ToString(name));
  },

  // A text for the game, to be freed by it; null stays null.
  $pageText__deps: ['malloc'],
  $pageText: function (text) {
    if (text === null || text === undefined) return 0;
    var size = lengthBytesUTF8(text) + 1;
    var copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
  },

  // A file's own sync (the disk's fsync after each write) returns at once:
  // the files in memory are whole, and the page hands every change of the
  // data folder to IndexedDB itself (web/page-files.js).
  fd_sync__deps: ['$FS'],
  fd_sync__sig: 'ii',
  fd_sync: function (fd) {
    return FS.getStream(fd) ? 0 : {{{ cDefine('EBADF') }}};
  },
});
