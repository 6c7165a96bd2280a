// Career, Outlook… in the page: the page's own dialog over the main screen.
// The person picks how the player plays on and starts a run: ten thousand
// continuations of a copy of the career (taken by the game at the click;
// the career itself is never touched), played a slice at a time between
// the page's frames, so the page stays live, with a progress bar and
// Cancel. Then it shows what came of them: the summary, what "as I play"
// learnt, the fan chart (the game's own SVG) and the tables, the chart's
// figures among them as its text alternative.
//
// The continuations are played by the outlook's own module
// (willowtide-aside.js, loaded at the first outlook), built for speed as
// the game's module cannot be: the dialog hands it the copy the game took.
import {framed, make} from './dom.js';
import {tableOf} from './tables.js';

// The game plays this long at a time before the page draws and takes
// clicks again.
export const SLICE_MS = 14;

function button(parent, caption, name, onClick) {
  const b = make('button', 'command', parent);
  b.type = 'button';
  b.textContent = caption;
  b.dataset.outlook = name;
  b.addEventListener('click', onClick);
  return b;
}

// A slice after the page has had its turn: a message to itself rather than
// a timer, which the browser would hold back to 4 ms after a few in a row.
function soon(run) {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    channel.port1.close();
    run();
  };
  channel.port2.postMessage(null);
}

// Runs slice() between the page's turns until it returns true, then then().
export function inSlices(slice, then) {
  const next = () => (slice() ? then() : soon(next));
  soon(next);
}

export class OutlookDialog {
  // game: the loaded game (its wt_outlook_copy exports); aside(): a
  // promise of the outlook's module (its wt_outlook_* exports); root:
  // where the dialog goes; done(): the dialog has closed.
  constructor(game, aside, root, done) {
    this.game = game;
    this.aside = aside;
    this.module = null;
    this.root = root;
    this.done = done;
    this.frame = null;
    this.opening = false;
    this.running = false;
  }

  call(name, ...args) {
    return this.module[`_wt_outlook_${name}`](...args);
  }

  json(name, ...args) {
    return JSON.parse(this.module.UTF8ToString(this.call(name, ...args)));
  }

  // Opens the dialog on the copy the game took at the click, once the
  // outlook's module has it. False when the module could not be loaded.
  async open() {
    if (this.frame || this.opening) return true;
    this.opening = true;
    try {
      const at = this.game._wt_outlook_copy();
      const copy = this.game.HEAPU8.slice(at, at + this.game._wt_outlook_copy_size());
      this.module = await this.aside();
      const to = this.module._malloc(copy.length);
      this.module.HEAPU8.set(copy, to);
      const taken = this.module._wt_outlook_take(to, copy.length);
      this.module._free(to);
      if (!taken) return false;
    } catch (error) {
      console.error(error);
      return false;
    } finally {
      this.opening = false;
    }
    this.build();
    return true;
  }

  build() {
    const choices = this.json('choices');
    const {frame} = framed({
      className: 'window outlook',
      parent: this.root,
      caption: 'Willowtide --- Outlook',
      id: 'outlook-caption',
      onClose: () => this.close(),
    });
    this.frame = frame;

    const body = make('div', 'body', frame);
    const controls = make('div', 'outlook-controls', body);
    const label = make('label', 'heading', controls);
    label.textContent = 'Play on as:';
    this.strategy = make('select', 'entry', controls);
    this.strategy.id = 'outlook-strategy';
    label.htmlFor = this.strategy.id;
    choices.strategies.forEach((name, i) => this.strategy.add(new Option(name, String(i))));
    this.strategy.value = String(choices.strategies.length - 1); // as he plays
    this.start = button(controls, 'Look ahead', 'start', () => this.run());
    this.progress = make('progress', 'outlook-progress', controls);
    this.progress.max = choices.continuations;
    this.progress.value = 0;
    this.progress.setAttribute('aria-label', 'Continuations played');
    this.cancel = button(controls, 'Cancel', 'cancel', () => this.call('cancel'));
    this.cancel.disabled = true;

    this.summary = make('p', 'outlook-summary', body);
    this.summary.setAttribute('role', 'status');
    this.summary.textContent =
      `Pick how he plays on, then Look ahead: ${choices.continuations.toLocaleString('en')} careers ` +
      'are played on from this one, which stays as it is.';
    this.learnt = make('p', 'outlook-learnt', body);
    this.learnt.hidden = true;
    this.results = make('div', 'outlook-results', body);

    frame.addEventListener('cancel', (event) => {
      event.preventDefault();
      this.close();
    });
    frame.showModal();
    this.strategy.focus();
  }

  // One run: begun, played slice by slice, then shown.
  run() {
    if (this.running || !this.call('begin', Number(this.strategy.value))) return;
    this.running = true;
    this.start.disabled = true;
    this.strategy.disabled = true;
    this.cancel.disabled = false;
    this.cancel.focus();
    this.progress.max = this.call('total');
    this.progress.value = 0;
    this.summary.textContent = 'Playing on\u2026';
    this.learnt.hidden = true;
    this.results.replaceChildren();
    delete this.frame.dataset.state;
    // How long the run took, and how much of it the game played (the
    // rest was the page's turns): figures to read, not shown.
    const began = performance.now();
    let playing = 0;
    const frame = this.frame;
    inSlices(
      () => {
        if (this.frame !== frame) return true; // closed meanwhile: the run went with it
        const from = performance.now();
        const finished = this.call('play', SLICE_MS);
        playing += performance.now() - from;
        this.progress.value = this.call('done');
        return finished;
      },
      () => {
        if (this.frame !== frame) return;
        frame.dataset.runMs = String(Math.round(performance.now() - began));
        frame.dataset.playingMs = String(Math.round(playing));
        this.show();
      },
    );
  }

  show() {
    this.running = false;
    const view = this.json('view', ...this.chartSize());
    this.summary.textContent = view.summary;
    this.learnt.textContent = view.learnt;
    this.learnt.hidden = !view.learnt;
    const [ends, ahead, end, fan] = view.tables;
    const chart = make('figure', 'outlook-fan', this.results);
    chart.innerHTML = view.svg; // the game's own SVG, no text of the person's in it
    // The chart's figures, match by match, are its text alternative.
    const figures = make('details', 'outlook-fan-figures', chart);
    make('summary', '', figures).textContent = fan.caption;
    figures.appendChild(tableOf(fan));
    const tables = make('div', 'outlook-tables', this.results);
    for (const t of [ends, ahead, end]) tables.appendChild(tableOf(t));
    this.start.disabled = false;
    this.strategy.disabled = false;
    this.cancel.disabled = true;
    this.frame.dataset.state = 'done';
    this.start.focus();
  }

  // The fan chart's pixels: the room the dialog has for it, no more than
  // the desktop gives it.
  chartSize() {
    const room = this.results.clientWidth || this.frame.clientWidth;
    const width = Math.max(280, Math.min(room - 4, 560));
    return [Math.round(width), Math.round(width * 0.64)];
  }

  close() {
    if (!this.frame) return;
    this.call('cancel');
    this.call('end');
    this.running = false;
    this.frame.close();
    this.frame.remove();
    this.frame = null;
    this.done();
  }
}
