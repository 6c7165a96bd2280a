// The web page's host: loads the game (willowtide.js, the same C++ game
// library as the desktop program), draws its screens and boxes, turns the
// person's clicks and typing into calls on the game, and runs the game's
// timers from the browser's clock. Nothing runs while nothing is due: the
// page sleeps until the game's next wake, and a rule that only reacts to
// changes wakes it only after a change.
import {Boxes} from './boxes.js';
import {OutlookDialog, SLICE_MS, inSlices} from './outlook.js';
import {Screens} from './screens.js';
import {canShare, careerLink, sharedCareer, showShareBox} from './share.js';
import {Tips} from './tips.js';

const page = document.documentElement;

// The browser's clock. A test may give the page a clock of its own
// (window.willowtideClock, with the same three calls) to step time.
const clock = window.willowtideClock || {
  now: () => performance.now(),
  setTimeout: (run, ms) => setTimeout(run, ms),
  clearTimeout: (id) => clearTimeout(id),
};

// "?seed=N" starts the career with that seed: the same new player.
function seedFromAddress() {
  const text = new URLSearchParams(location.search).get('seed');
  return text && /^[0-9]{1,15}$/.test(text) && Number(text) > 0 ? Number(text) : 0;
}

// A short tone for the game's beep.
let sound = null;
function beep() {
  try {
    sound = sound || new AudioContext();
    const tone = sound.createOscillator();
    const level = sound.createGain();
    tone.frequency.value = 880;
    level.gain.value = 0.1;
    tone.connect(level).connect(sound.destination);
    tone.start();
    tone.stop(sound.currentTime + 0.12);
  } catch (e) {
    // No sound here: the beep is only a beep.
  }
}

// A file handed to the person: a saved player, or the career card (a page
// of its own, which the browser may offer to open).
function download(name, bytes) {
  const type = /\.html$/i.test(name) ? 'text/html' : 'application/octet-stream';
  const url = URL.createObjectURL(new Blob([bytes], {type}));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

function openMail(url) {
  const link = document.createElement('a');
  link.href = url;
  document.body.appendChild(link);
  link.click();
  link.remove();
}

// A word from the page itself, for a while.
function tell(text) {
  const news = document.getElementById('news');
  news.textContent = text;
  news.hidden = false;
  // Over the screens and boxes (the top layer) where the browser can.
  if (news.showPopover) news.showPopover();
  setTimeout(() => (news.hidden = true), 15000);
}

async function start() {
  const screensRoot = document.getElementById('screens');
  const boxesRoot = document.getElementById('boxes');
  let game = null;

  // A career shared by a link is played in a data folder of its own.
  let shared = null;
  try {
    shared = await sharedCareer();
  } catch (error) {
    tell(`The shared career could not be read (${error.message}): the link may have been cut short.`);
  }

  // The page's clock; the game's follows it (src/host/web/WebHost.h).
  const startedAt = clock.now();
  const now = () => clock.now() - startedAt;

  // What the game asks of the page (src/host/web/Page.h).
  const side = {
    box: (box) => {
      draw(); // the person sees the state the box speaks of
      tips.hide();
      const before = document.activeElement;
      boxes.show(box, (value, text) => {
        game.waits.answer(value, text);
        settle();
        // The keyboard goes back where it was, if that is still there.
        if (game.waits.boxOpen()) return;
        if (before && before.isConnected && !before.closest('[inert]')) before.focus();
        else if (screens.front) screens.front.focusFirst();
      });
    },
    beep,
    download,
    mail: openMail,
    now,
    // Career, Outlook…: the dialog opens once the click is done.
    outlook: () =>
      setTimeout(async () => {
        if (!(await outlook.open())) tell('The outlook could not be loaded: try again once the page is online.');
      }),
    // SCENARIO loaded a scenario: its difficulty is played beside the
    // career, and the main screen's line tells it when done.
    difficulty: () => estimate(),
  };

  game = await Willowtide({
    page: side,
    dataHome: shared ? shared.home : '/data',
    sharedJournal: shared ? shared.journal : null,
    // Everything written is in the browser's storage.
    onStoring: () => (page.dataset.stored = 'storing'),
    onStored: () => (page.dataset.stored = 'all'),
    // Another tab wrote a file of the data folder: the record book's write
    // hears of it, as the desktop's watch on the file tells it.
    onOutsideChange: () => {
      if (!game || !page.dataset.ready || game.waits.boxOpen()) return;
      game.waits.call(game._wt_book_changed, []);
      settle();
    },
  });

  const boxes = new Boxes(boxesRoot, {upload: (name, bytes) => game.putUpload(name, bytes)});

  // Strings for the game live on its heap until the call that takes them
  // has finished, waits included.
  const withStrings = (texts, run) => {
    const pointers = texts.map((t) => {
      const size = game.lengthBytesUTF8(t) + 1;
      const p = game._malloc(size);
      game.stringToUTF8(t, p, size);
      return p;
    });
    run(pointers, () => pointers.forEach((p) => game._free(p)));
  };

  // A call in from the person: never while a box waits for its answer.
  const callIn = (fn, texts) => {
    if (game.waits.boxOpen()) return;
    withStrings(texts, (args, done) => game.waits.call(fn, args, done));
    settle();
  };
  const calls = {
    click: (control) => callIn(game._wt_click, [control]),
    setText: (control, text) => callIn(game._wt_set_text, [control, text]),
    close: (form) => callIn(game._wt_close, [form]),
  };

  // The page's own item in the Career menu: the career as a link.
  const share = async () => {
    // The journal up to this very moment, the rules' draws since the last
    // press included: the link takes the career up where it stands.
    game.waits.call(game._wt_mark, []);
    settle();
    const journal = game.kept.journal();
    const back = () => screens.front && screens.front.focusFirst();
    if (!journal) {
      tell('Only the game that keeps this career can share it: this one plays without keeping it.');
      return back();
    }
    showShareBox(boxesRoot, await careerLink(journal), back);
  };
  const pageItems = canShare() ? {Form1: [{menu: 'Career', name: 'share', caption: 'Share this career\u2026', act: share}]} : {};
  const screens = new Screens(screensRoot, calls, pageItems);
  const tips = new Tips();
  // The outlook's own module, loaded the first time it is asked for.
  let asideModule = null;
  const aside = () =>
    (asideModule ??= import('./willowtide-aside.js')
      .then((m) => m.default())
      .catch((error) => {
        asideModule = null;
        throw error;
      }));
  const outlook = new OutlookDialog(game, aside, boxesRoot, () => screens.front && screens.front.focusFirst());

  let estimating = false;
  const estimate = () => {
    if (estimating) return;
    estimating = true;
    inSlices(
      () => game._wt_difficulty_play(SLICE_MS) === 1,
      () => {
        estimating = false;
        draw();
      },
    );
  };

  // The statistics screen's graph is drawn to the page's width.
  const fit = () => game._wt_view_width(Math.round(document.documentElement.clientWidth));
  window.addEventListener('resize', () => {
    fit();
    draw();
  });

  // ---- Time ---------------------------------------------------------------
  let timer = null;
  const arm = () => {
    if (timer !== null) clock.clearTimeout(timer);
    timer = null;
    const delay = game._wt_next_delay();
    if (delay < 0) return; // only a call in can give the rules work
    timer = clock.setTimeout(wake, delay);
  };
  const wake = () => {
    timer = null;
    game.waits.call(game._wt_wake, []);
    settle();
  };

  // Draws what the game shows; a tick whose rule changed nothing costs no
  // drawing.
  let drawn = '';
  function draw() {
    const boxOpen = game.waits.boxOpen();
    const now = `${game._wt_view_version()} ${boxOpen}`;
    if (now === drawn) return;
    drawn = now;
    tips.hide();
    // A screen that came up under an open box goes under it again.
    if (screens.draw(JSON.parse(game.UTF8ToString(game._wt_view())), boxOpen) && boxOpen) boxes.raise();
  }

  // After every call in, answer and tick: the calls whose wait is over go
  // on, every journal step is on its way to the browser's storage, the
  // page shows where the game now stands, and the timers sleep until the
  // next rule is due.
  function settle() {
    game.waits.goOn();
    game.kept.syncAll();
    draw();
    arm();
  }

  game._wt_start(shared ? 0 : seedFromAddress());
  fit();
  settle();
  // A career kept by an earlier visit is offered now, or refused in a box
  // over the panel; a second tab on the same career is asked whether to
  // take it over.
  game.waits.call(game._wt_open, []);
  settle();
  if (shared) tell('A shared career: CONTINUE takes it up where it stands.');

  // A page out of sight is often never seen again (a phone closes it to
  // free memory, with no word to the page): the journal keeps how far the
  // game's clock had come, and every grown file is kept whole. Leaving the
  // page keeps the career as it stands, as closing the desktop program
  // does; a page the browser keeps to show again (its back button) only
  // marks, and goes on when it is back.
  const mark = () => {
    game.waits.call(game._wt_mark, []);
    settle();
    game.kept.compact();
  };
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') mark();
  });
  window.addEventListener('pagehide', (event) => {
    if (event.persisted) return mark();
    game.waits.call(game._wt_end, []);
    game.kept.syncAll();
  });
  page.dataset.ready = 'true';
}

// The game's files stay with the browser for playing offline (sw.js), and
// the browser is asked to keep the page's storage (the kept career and the
// record book) even when it runs short of room. A new version, once it has
// taken over, is told of once.
function offline() {
  if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
  if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
  const hadVersion = !!navigator.serviceWorker.controller;
  navigator.serviceWorker.addEventListener('controllerchange', () => {
    if (!hadVersion) return; // the first visit's worker: nothing new to tell
    tell('A new version of Willowtide is ready: it starts when you next open the page.');
  });
  navigator.serviceWorker.register('sw.js').catch(() => {});
}

start().then(offline, (error) => {
  document.getElementById('loading').textContent = `Willowtide could not start here: ${error}`;
  throw error;
});
