// The game's screens as windows of the page, one a screen, drawn from the
// game's view (src/host/web/PageView.h). A window shows what the game
// holds and turns clicks and typing into calls on the game; it never
// computes a rule, and every text on it is the game's own. The start panel
// is the page's own face; every screen over it is a modal <dialog>, in the
// browser's top layer, with everything below it out of reach.

import {framed, make} from './dom.js';
import {tableOf} from './tables.js';

// The game holds its texts with CR LF line ends; the page shows lines.
const shownText = (text) => (text || '').replace(/\r\n/g, '\n');

function elementOf(screen, name) {
  return screen.elements.find((e) => e.name === name) || {};
}

// A tooltip of the game's: the browser's own for a mouse, a bubble on touch
// (tips.js).
function explain(node, text) {
  if (!text) return;
  node.title = text;
  node.dataset.tip = text;
}

// One of the game's pictures (assets/), scaled by the page.
function picture(file, alt) {
  const img = make('img', 'picture');
  img.src = file;
  img.alt = alt;
  img.decoding = 'async';
  return img;
}

// One window: its frame and the nodes that show the game's elements.
class Window {
  constructor(screens, screen, tag = 'dialog') {
    this.screens = screens;
    this.form = screen.form;
    this.controls = new Map(); // element name -> node
    this.node = framed({
      tag,
      className: `window ${this.form}`,
      caption: screen.caption,
      id: `${this.form}-caption`,
      onClose: () => screens.game.close(this.form),
    }).frame;
    this.node.dataset.form = this.form;
    this.body = make('div', 'body', this.node);
    this.escape = null; // what Escape does: a command to press, or 'close'
    this.node.addEventListener('keydown', (event) => this.onKey(event));
    // The browser never closes a screen by itself: Escape does what the
    // screen says, and a dialog closed anyway comes back while the game
    // shows it.
    this.node.addEventListener('cancel', (event) => event.preventDefault());
    this.node.addEventListener('close', () => {
      if (this.node.isConnected && !this.closing && !this.node.open) this.node.showModal();
    });
  }

  // Puts the window in the top layer, over every window shown before it.
  raise() {
    if (this.node.open) {
      this.closing = true;
      this.node.close();
      this.closing = false;
    }
    this.node.showModal();
  }

  remove() {
    this.closing = true;
    if (this.node.open && this.node.close) this.node.close();
    this.node.remove();
  }

  get game() {
    return this.screens.game;
  }

  control(name) {
    return `${this.form}.${name}`;
  }

  // A node that shows element `name`.
  bind(name, node) {
    node.dataset.control = this.control(name);
    this.controls.set(name, node);
    return node;
  }

  label(screen, name, parent, className) {
    const e = elementOf(screen, name);
    const node = this.bind(name, make('span', className || 'value', parent));
    explain(node, e.tooltip);
    return node;
  }

  command(screen, name, parent) {
    const e = elementOf(screen, name);
    const button = this.bind(name, make('button', 'command', parent));
    button.type = 'button';
    button.textContent = e.caption || '';
    explain(button, e.tooltip);
    button.addEventListener('click', () => this.game.click(this.control(name)));
    return button;
  }

  // A box the person types into: each change goes to the game at once.
  textBox(screen, name, parent, multiLine) {
    const e = elementOf(screen, name);
    const box = this.bind(name, make(multiLine ? 'textarea' : 'input', 'entry', parent));
    if (!multiLine) box.type = 'text';
    if (e.maxLength) box.maxLength = e.maxLength;
    explain(box, e.tooltip);
    box.spellcheck = false;
    box.addEventListener('input', () => this.game.setText(this.control(name), box.value));
    return box;
  }

  onKey(event) {
    if (event.key !== 'Escape') return;
    event.preventDefault();
    event.stopPropagation();
    if (!this.escape) return;
    if (this.escape === 'close') {
      this.game.close(this.form);
    } else {
      const button = this.controls.get(this.escape);
      if (button && !button.disabled) this.game.click(this.control(this.escape));
    }
  }

  // Shows the game's state again.
  update(screen) {
    for (const e of screen.elements) {
      const node = this.controls.get(e.name);
      if (!node) continue;
      if (e.kind === 'command') {
        node.disabled = !e.enabled;
        node.hidden = e.visible === false; // offered only at times
      } else if (node.tagName === 'INPUT' || node.tagName === 'TEXTAREA') {
        const text = shownText(e.text);
        if (node.value !== text) node.value = text;
      } else if ('text' in e) {
        const text = shownText(e.text) + (node.dataset.suffix || '');
        if (node.textContent !== text) node.textContent = text;
      }
    }
  }

  // Where the keyboard starts when the window opens.
  focusFirst() {
    const first = this.node.querySelector(
      '.body button:not([disabled]):not([hidden]), .body input, .body textarea',
    );
    if (first) first.focus();
  }
}

class StartPanel extends Window {
  constructor(screens, screen) {
    super(screens, screen, 'section');
    // The panel is the page's own face: no frame, no caption of its own.
    this.node.className = 'panel UserControl1';
    this.node.querySelector('.titlebar').remove();
    const tooltip = elementOf(screen, 'Image1').tooltip || '';
    // The title picture is the page's heading.
    const heading = make('h1', 'title', this.body);
    const title = this.bind('Image1', picture('title.svg', tooltip));
    explain(title, tooltip);
    heading.appendChild(title);
    // BEGIN, then CONTINUE and NEW CAREER, shown while the game offers them.
    for (const e of screen.elements.filter((e) => e.kind === 'command')) {
      this.command(screen, e.name, this.body).classList.add('begin');
    }
    const notice = this.bind('Text1', make('textarea', 'notice', this.body));
    notice.readOnly = true;
    notice.rows = 5;
    notice.setAttribute('aria-label', 'Notice');
    this.label(screen, 'Label1', this.body, 'address');
  }
}

// A window's menu bar, from the commands the game puts in menus: each menu
// opens under its title (a click, Enter, Space or the Down arrow; Alt and
// the title's first letter from anywhere on the window), the arrows move
// through titles and items, and Escape or leaving the bar closes it with
// the keyboard back where it was.
class MenuBar {
  constructor(window, screen) {
    this.window = window;
    this.node = make('div', 'menubar');
    this.node.setAttribute('role', 'menubar');
    this.node.dataset.control = window.control('menuBar');
    this.menus = [];
    this.open = null;
    this.back = null; // where the keyboard was before a menu opened
    for (const e of screen.elements.filter((e) => e.menu)) {
      let menu = this.menus.find((m) => m.name === e.menu);
      if (!menu) menu = this.addMenu(e.menu);
      const item = window.bind(e.name, make('button', 'menu-item', menu.list));
      item.type = 'button';
      item.textContent = e.caption;
      item.setAttribute('role', 'menuitem');
      item.addEventListener('click', () => {
        this.close();
        window.game.click(window.control(e.name));
      });
    }
    // The page's own items, after the game's in their menu.
    for (const own of (window.screens.pageItems || {})[window.form] || []) {
      const menu = this.menus.find((m) => m.name === own.menu) || this.addMenu(own.menu);
      const item = make('button', 'menu-item', menu.list);
      item.type = 'button';
      item.textContent = own.caption;
      item.dataset.pageControl = own.name;
      item.setAttribute('role', 'menuitem');
      item.addEventListener('click', () => {
        this.close(false);
        own.act();
      });
    }
    this.node.addEventListener('keydown', (event) => this.onKey(event));
    this.node.addEventListener('focusout', (event) => {
      if (!this.node.contains(event.relatedTarget)) this.close(false);
    });
  }

  addMenu(name) {
    const wrap = make('div', 'menu', this.node);
    const title = make('button', 'menu-title', wrap);
    title.type = 'button';
    title.setAttribute('role', 'menuitem');
    title.setAttribute('aria-haspopup', 'true');
    title.setAttribute('aria-expanded', 'false');
    const key = make('u', '', title);
    key.textContent = name[0];
    title.append(name.slice(1));
    title.setAttribute('aria-keyshortcuts', `Alt+${name[0].toUpperCase()}`);
    const list = make('div', 'menu-items', wrap);
    list.setAttribute('role', 'menu');
    list.setAttribute('aria-label', name);
    list.hidden = true;
    const menu = {name, title, list};
    title.addEventListener('click', () => (this.open === menu ? this.close() : this.show(menu, false)));
    this.menus.push(menu);
    return menu;
  }

  items(menu) {
    return [...menu.list.children].filter((b) => !b.disabled);
  }

  show(menu, focusItem) {
    if (!this.open && !this.node.contains(document.activeElement)) this.back = document.activeElement;
    if (this.open && this.open !== menu) this.close(false);
    this.open = menu;
    menu.list.hidden = false;
    menu.title.setAttribute('aria-expanded', 'true');
    menu.title.classList.add('open');
    const first = this.items(menu)[0];
    if (focusItem && first) first.focus();
    else menu.title.focus();
  }

  // Closes the open menu; the keyboard goes back where it was before.
  close(giveBack = true) {
    const menu = this.open;
    if (menu) {
      menu.list.hidden = true;
      menu.title.setAttribute('aria-expanded', 'false');
      menu.title.classList.remove('open');
      this.open = null;
    }
    if (!giveBack) return;
    const back = this.back;
    this.back = null;
    if (back && back.isConnected && !back.hidden) back.focus();
    else this.window.focusFirst();
  }

  // Alt with a menu's first letter, from anywhere on the window.
  onWindowKey(event) {
    if (!event.altKey || event.ctrlKey || event.metaKey || event.key.length !== 1) return false;
    const menu = this.menus.find((m) => m.name[0].toLowerCase() === event.key.toLowerCase());
    if (!menu) return false;
    this.show(menu, true);
    return true;
  }

  onKey(event) {
    const at = this.menus.findIndex((m) => m.title === event.target || m.list.contains(event.target));
    if (at < 0) return;
    const menu = this.menus[at];
    const items = this.items(menu);
    const inList = menu.list.contains(event.target);
    const step = (list, from, by) => list[(from + by + list.length) % list.length];
    switch (event.key) {
      case 'ArrowDown':
      case 'ArrowUp': {
        if (!inList) this.show(menu, false);
        if (!items.length) break;
        const from = inList ? items.indexOf(event.target) : event.key === 'ArrowDown' ? -1 : 0;
        step(items, from, event.key === 'ArrowDown' ? 1 : -1).focus();
        break;
      }
      case 'ArrowLeft':
      case 'ArrowRight': {
        const next = step(this.menus, at, event.key === 'ArrowRight' ? 1 : -1);
        if (this.open) this.show(next, inList);
        else next.title.focus();
        break;
      }
      case 'Home':
      case 'End':
        if (!inList || !items.length) return;
        items[event.key === 'Home' ? 0 : items.length - 1].focus();
        break;
      case 'Escape':
        if (!this.open) return;
        this.close();
        break;
      case 'Tab':
        this.close(false);
        return; // the keyboard goes on as usual
      default:
        return;
    }
    event.preventDefault();
    event.stopPropagation();
  }
}

class MainScreen extends Window {
  constructor(screens, screen) {
    super(screens, screen);
    this.menuBar = new MenuBar(this, screen);
    this.node.insertBefore(this.menuBar.node, this.body);
    this.node.addEventListener('keydown', (event) => {
      if (this.menuBar.onWindowKey(event)) {
        event.preventDefault();
        event.stopPropagation();
      }
    });
    const left = make('div', 'sheet', this.body);
    const grid = make('div', 'fields', left);
    for (const row of screen.rows) {
      const heading = make('label', 'heading', grid);
      heading.textContent = row.heading;
      explain(heading, row.tooltip);
      heading.dataset.control = this.control(`${row.field}.heading`);
      let value;
      if (row.field === 'Text1') {
        value = this.textBox(screen, row.field, grid, false);
        value.id = 'Form1-Text1';
        heading.htmlFor = value.id;
      } else if (row.field === 'namess') {
        // His name: a click (or Enter or Space on it) renames him.
        value = this.bind(row.field, make('button', 'value name', grid));
        value.type = 'button';
        value.addEventListener('click', () => this.game.click(this.control(row.field)));
      } else {
        value = this.label(screen, row.field, grid);
      }
      explain(value, row.tooltip);
      if (row.percent) value.dataset.suffix = '%';
      // Read out under its heading, with the whole value.
      heading.id = `Form1-${row.field}-heading`;
      if (!value.id) value.id = `Form1-${row.field}`;
      if (row.field !== 'Text1') value.setAttribute('aria-labelledby', `${heading.id} ${value.id}`);
    }
    const historyHeading = make('label', 'heading history-heading', left);
    historyHeading.textContent = screen.historyHeading.caption;
    explain(historyHeading, screen.historyHeading.tooltip);
    historyHeading.dataset.control = this.control('History.heading');
    this.history = this.bind('History', make('select', 'history', left));
    this.history.size = 8;
    this.history.id = 'Form1-History';
    explain(this.history, elementOf(screen, 'History').tooltip);
    historyHeading.htmlFor = this.history.id;
    // How hard the scenario loaded is, once SCENARIO has loaded one.
    this.difficulty = make('p', 'difficulty', left);
    this.difficulty.setAttribute('role', 'status');
    this.difficulty.dataset.control = this.control('difficulty');
    make('div', 'rule', this.body);
    const right = make('div', 'commands', this.body);
    right.appendChild(this.bind('Picture', picture('emblem.svg', '')));
    for (const name of screen.commands) this.command(screen, name, right);
  }

  update(screen) {
    super.update(screen);
    const difficulty = screen.difficulty || '';
    if (this.difficulty.textContent !== difficulty) this.difficulty.textContent = difficulty;
    this.difficulty.hidden = !difficulty;
    // History is only ever appended to: show the new lines and bring the
    // newest into view (a list shorter than shown means a new sheet).
    const list = this.history;
    if (screen.history.length < list.options.length) list.length = 0;
    if (screen.history.length > list.options.length) {
      for (let i = list.options.length; i < screen.history.length; ++i) {
        list.add(new Option(screen.history[i]));
      }
      list.scrollTop = list.scrollHeight;
    }
  }

  focusFirst() {
    this.controls.get('Command3').focus(); // Enter plays the next match day
  }
}

const RECORD_COUNT = 9;

class RecordsScreen extends Window {
  constructor(screens, screen) {
    super(screens, screen);
    const title = make('h2', 'records-title', this.body);
    title.textContent = elementOf(screen, 'title').caption || '';
    make('hr', '', this.body);
    const grid = make('div', 'records', this.body);
    for (let k = 1; k <= RECORD_COUNT; ++k) {
      const heading = elementOf(screen, `heading${k}`);
      const caption = this.bind(`heading${k}`, make('span', 'heading', grid));
      caption.textContent = heading.caption || '';
      explain(caption, heading.tooltip);
      this.label(screen, `name${k}`, grid, 'holder');
      this.label(screen, `score${k}`, grid, 'score');
    }
    const buttons = make('div', 'buttons', this.body);
    this.command(screen, 'Command2', buttons); // UPDATE
    this.command(screen, 'Command3', buttons); // INTERNET
    make('span', 'stretch', buttons);
    this.command(screen, 'Command1', buttons); // EXIT
    this.escape = 'Command1'; // Escape leaves as EXIT does
  }
}

// The mailing-list form and the record submission form: the boxes the
// person types into, and the send command. A page cannot send mail itself,
// so the form says where its message goes instead of asking for a server.
class MailForm extends Window {
  constructor(screens, screen) {
    super(screens, screen);
    const backdrop = make('div', 'mail', this.body);
    const behind = elementOf(screen, 'Backdrop');
    if (behind.tooltip) {
      this.bind('Backdrop', backdrop);
      backdrop.classList.add('backdrop');
      explain(backdrop, behind.tooltip);
    }
    const note = make('p', 'mail-note', backdrop);
    note.textContent =
      'A web page cannot send mail by itself: ' +
      `${elementOf(screen, screen.send).caption} opens your own mail program ` +
      'with this message, ready for you to send.';
    const grid = make('div', 'mail-fields', backdrop);
    for (const field of screen.fields) {
      if (field.name === screen.server) continue; // no server: the mail program sends
      const e = elementOf(screen, field.name);
      const heading = make('label', 'heading', grid);
      heading.textContent = field.heading;
      explain(heading, field.headingTooltip);
      let box;
      if (e.kind === 'combobox') {
        box = this.textBox(screen, field.name, grid, false);
        this.choices = make('datalist', '', grid);
        this.choices.id = `${this.form}-${field.name}-choices`;
        box.setAttribute('list', this.choices.id);
      } else {
        box = this.textBox(screen, field.name, grid, field.multiLine);
      }
      box.id = `${this.form}-${field.name}`;
      heading.htmlFor = box.id;
      if (field.multiLine) {
        heading.classList.add('wide');
        box.classList.add('wide');
        box.rows = 6;
      }
    }
    const foot = make('div', 'buttons', backdrop);
    make('span', 'stretch', foot);
    this.command(screen, screen.send, foot);
    this.escape = 'close'; // the forms have no leaving command
  }

  update(screen) {
    super.update(screen);
    if (!this.choices || !screen.choices) return;
    const have = [...this.choices.options].map((o) => o.value);
    if (have.join('\n') === screen.choices.join('\n')) return;
    this.choices.replaceChildren(...screen.choices.map((c) => new Option(c, c)));
  }
}

const BOLD_CHART_TEXTS = new Set(['Label23', 'Label11']); // the two title lines
const TITLE_MARGIN = 120; // twips a title line leaves free at the chart's right edge

// The chart: the game's drawing (an SVG picture in the screen's own twips),
// every text where the game places it, and the two commands, all placed in
// proportion to the chart's size, so the whole chart scales with the page.
// On a narrow screen the commands go under the chart, large enough for a
// finger.
class ChartScreen extends Window {
  constructor(screens, screen) {
    super(screens, screen);
    const [width, height] = screen.size;
    const x = (twips) => `${(100 * twips) / width}%`;
    const y = (twips) => `${(100 * twips) / height}%`;
    const area = make('div', 'chart', this.body);
    const canvas = make('div', 'chart-canvas', area);
    canvas.style.aspectRatio = `${width} / ${height}`;
    this.drawing = make('div', 'chart-lines', canvas);
    this.drawing.setAttribute('role', 'img');
    this.drawn = '';
    for (const text of screen.texts) {
      const e = elementOf(screen, text.name);
      const node = this.label(screen, text.name, canvas, 'chart-text');
      node.style.left = x(text.at[0]);
      node.style.top = y(text.at[1]);
      if (!('text' in e)) node.textContent = e.caption || '';
      if (BOLD_CHART_TEXTS.has(text.name)) {
        node.classList.add('bold');
        node.style.right = x(TITLE_MARGIN);
      }
    }
    for (const place of screen.buttons) {
      const button = this.command(screen, place.name, area);
      button.classList.add('placed');
      button.style.left = x(place.at[0]);
      button.style.top = y(place.at[1]);
      button.style.width = x(place.size[0]);
      button.style.height = y(place.size[1]);
    }
    this.escape = 'Command4'; // Escape leaves as EXIT does
  }

  update(screen) {
    super.update(screen);
    // What the drawing shows, in words, for those who cannot see it.
    this.drawing.setAttribute('aria-label', screen.textAlternative);
    if (screen.drawing !== this.drawn) {
      this.drawn = screen.drawing;
      this.drawing.innerHTML = screen.drawing; // the game's own SVG, no text of the person's in it
    }
  }
}

// The statistics screen: the figures under their headings (the game's
// AVERAGE beside the batting average and the strike rate), the graph the
// game draws, and the seasons, the highest scores and every innings as
// tables, each scrolling inside its box when the screen is too narrow.
class StatisticsScreen extends Window {
  constructor(screens, screen) {
    super(screens, screen);
    const left = make('div', 'stats-side', this.body);
    const grid = make('div', 'stats-figures', left);
    for (const row of screen.figures) {
      const heading = make('span', 'heading', grid);
      heading.textContent = row.heading;
      heading.id = `Statistics-${row.name}-heading`;
      const value = this.label(screen, row.name, grid);
      value.id = `Statistics-${row.name}`;
      value.setAttribute('aria-labelledby', `${heading.id} ${value.id}`);
      explain(heading, elementOf(screen, row.name).tooltip);
    }
    this.short = make('div', 'stats-tables', left);
    const right = make('div', 'stats-main', this.body);
    this.graph = this.bind('graph', make('figure', 'stats-graph', right));
    explain(this.graph, elementOf(screen, 'graph').tooltip);
    this.innings = make('div', 'stats-tables', right);
    this.drawn = {graph: '', tables: ''};
    this.escape = 'close'; // no leaving command: the close control
  }

  update(screen) {
    super.update(screen);
    if (screen.graph !== this.drawn.graph) {
      this.drawn.graph = screen.graph;
      this.graph.innerHTML = screen.graph; // the game's own SVG, no text of the person's in it
    }
    const tables = JSON.stringify(screen.tables);
    if (tables !== this.drawn.tables) {
      this.drawn.tables = tables;
      const [seasons, highest, innings] = screen.tables;
      this.short.replaceChildren(tableOf(seasons), tableOf(highest));
      this.innings.replaceChildren(tableOf(innings));
    }
  }

  focusFirst() {
    this.node.querySelector('.titlebar .close').focus();
  }
}

const WINDOWS = {
  UserControl1: StartPanel,
  Form1: MainScreen,
  Form2: RecordsScreen,
  Form3: MailForm,
  Form4: ChartScreen,
  Form5: MailForm,
  Statistics: StatisticsScreen,
};

export class Screens {
  // game: {click(control), setText(control, text), close(form)};
  // pageItems: the page's own menu items by form, [{menu, name, caption, act}].
  constructor(root, game, pageItems = {}) {
    this.root = root;
    this.game = game;
    this.pageItems = pageItems;
    this.windows = new Map(); // form -> Window, for the shown screens
  }

  // Draws the shown screens, the one in front last; with a box open, none
  // of them can be reached. Returns whether a screen came up in front.
  draw(view, boxOpen) {
    const shown = new Set(view.screens.map((s) => s.form));
    for (const [form, w] of this.windows) {
      if (shown.has(form)) continue;
      w.remove();
      this.windows.delete(form);
    }
    let opened = null;
    const order = [];
    view.screens.forEach((screen, i) => {
      let w = this.windows.get(screen.form);
      if (w && w.generation !== screen.generation) {
        // The game discarded the screen (a new career): it is built afresh.
        w.remove();
        w = null;
      }
      if (!w) {
        w = new WINDOWS[screen.form](this, screen);
        w.generation = screen.generation;
        this.windows.set(screen.form, w);
        this.root.appendChild(w.node);
        opened = w;
      }
      w.update(screen);
      if (i > 0) order.push(w);
    });
    // The dialogs in the top layer in the game's order: from the first one
    // out of place, each is put back on top in turn.
    const layer = this.layer || [];
    let from = order.findIndex((w, i) => layer[i] !== w || !w.node.open);
    if (from >= 0) for (const w of order.slice(from)) w.raise();
    this.layer = order;
    this.front = this.windows.get(view.screens[view.screens.length - 1].form);
    const raised = from >= 0;
    if (boxOpen) return raised;
    // A window that opens takes the keyboard; when one goes, the window
    // now in front does.
    const lost = !document.activeElement || document.activeElement === document.body;
    if (opened) opened.focusFirst();
    else if (lost || raised) this.front.focusFirst();
    return raised;
  }
}
