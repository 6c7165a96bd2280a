// The web version in a real browser: Debian's chromium, driven by
// puppeteer-core, opens the page from a loopback server, plays a career and
// checks it against the same career played by the native scripted player
// with the same seed; the record book and the career survive a reload
// (CONTINUE), a career ended makes way for NEW CAREER, and the main
// screen's menu exports the career card and shows the help. The page fits
// a phone, a tablet and a desktop screen (no sideways scrolling, commands
// a finger can hit, tooltips on touch), axe-core finds nothing wrong in
// it, chromium finds it installable, and after one visit it plays and
// reloads with the network off. The page logs no error. Time in the page is stepped by the test (the page takes a clock
// of its own from window.willowtideClock), so the timers' rules run at the
// same moments as under the scripted player's `wait`.
//
// WT_WEB_DIR: the built page (build/web); WT_PLAYER: the native program;
// WT_SHOT_DIR (optional): where the screenshots go.
import assert from 'node:assert/strict';
import {spawn, spawnSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import {fileURLToPath} from 'node:url';

import puppeteer from 'puppeteer-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = process.env.WT_WEB_DIR;
const player = process.env.WT_PLAYER;
const shotDir = process.env.WT_SHOT_DIR;
const SEED = 7;
const MATCHES = 10;

let server;
let address;
let browser;
let profile;
let page;
let downloads;
const problems = []; // console errors and uncaught page errors

// A clock the test steps: setTimeout queues, step() runs the next timer
// due by a limit, at its own moment.
function testClock() {
  let now = 0;
  let next = 1;
  const timers = new Map();
  window.willowtideClock = {
    now: () => now,
    setTimeout: (run, ms) => {
      timers.set(next, {at: now + Math.max(0, ms), run, order: next});
      return next++;
    },
    clearTimeout: (id) => timers.delete(id),
    step: (limit) => {
      let due = null;
      for (const t of timers.values()) {
        if (t.at <= limit && (!due || t.at < due.at || (t.at === due.at && t.order < due.order))) due = t;
      }
      if (!due) return false;
      timers.delete(due.order);
      now = Math.max(now, due.at);
      due.run();
      return true;
    },
    moveTo: (t) => (now = Math.max(now, t)),
    time: () => now,
  };
}

// scripts/serve-web on a free port: its address, and the server in `held`.
function startServer(held = (s) => (server = s)) {
  return new Promise((resolve, reject) => {
    const started = spawn(process.execPath, [path.join(here, '../../scripts/serve-web'), webDir, '--port', '0']);
    held(started);
    started.stdout.once('data', (data) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(data));
      if (found) resolve(found[0]);
      else reject(new Error(`the server said: ${data}`));
    });
    started.once('error', reject);
  });
}

// The person's mail program, as far as the test sees it: the mailto:
// addresses the page opens.
function mailCatcher() {
  window.mailto = [];
  document.addEventListener(
    'click',
    (event) => {
      const link = event.target.closest && event.target.closest('a[href^="mailto:"]');
      if (!link) return;
      event.preventDefault();
      window.mailto.push(link.href);
    },
    true,
  );
}

// A page of the game; `fresh` makes it a first visit, with nothing kept in
// the browser's storage.
async function openPage(query, {fresh = false} = {}) {
  page = await browser.newPage();
  await page.setViewport({width: 1100, height: 800});
  await page.evaluateOnNewDocument(testClock);
  await page.evaluateOnNewDocument(mailCatcher);
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', {behavior: 'allow', downloadPath: downloads});
  if (fresh) await cdp.send('Storage.clearDataForOrigin', {origin: new URL(address).origin, storageTypes: 'indexeddb'});
  page.on('console', (m) => m.type() === 'error' && problems.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
  await page.goto(address + query);
  await page.waitForSelector('html[data-ready]');
}

// A page in a browser context of its own (nothing kept from other pages),
// with a screen of `size`: [width, height, touch].
async function openPageIn(context, query, [width, height, touch], at = address) {
  page = await context.newPage();
  await page.setViewport({width, height, isMobile: touch, hasTouch: touch, deviceScaleFactor: touch ? 2 : 1});
  await page.evaluateOnNewDocument(testClock);
  page.on('console', (m) => m.type() === 'error' && problems.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
  await page.goto(at + query);
  await page.waitForSelector('html[data-ready]');
}

// ---- What the page shows -----------------------------------------------------

const frontBox = () =>
  page.evaluate(() => {
    const box = [...document.querySelectorAll('#boxes .box')].pop();
    if (!box) return null;
    return {
      kind: ['message', 'question', 'input', 'file', 'text'].find((k) => box.classList.contains(k)),
      title: box.querySelector('.caption').textContent,
      text: box.querySelector('.body .text, .long-text').textContent,
    };
  });

const shownForms = () => page.evaluate(() => [...document.querySelectorAll('[data-form]')].map((n) => n.dataset.form));

const click = (control) => page.click(`[data-control="${control}"]`);

// Whether the page shows a command the game offers only at times.
const offered = (control) => page.$eval(`[data-control="${control}"]`, (b) => !b.hidden && b.offsetHeight > 0);

// The file the browser downloaded under `name`, once it is there.
async function downloaded(name) {
  const file = path.join(downloads, name);
  for (let i = 0; i < 100 && !fs.existsSync(file); ++i) await new Promise((r) => setTimeout(r, 50));
  assert.ok(fs.existsSync(file), `${name} was downloaded`);
  return file;
}

// The main screen's fields as shown (a percent field with its "%").
const mainFields = () =>
  page.evaluate(() => {
    const fields = {};
    for (const node of document.querySelectorAll('.Form1 .fields [data-control]:not(.heading)')) {
      const name = node.dataset.control.replace('Form1.', '');
      fields[name] = {text: node.tagName === 'INPUT' ? node.value : node.textContent, suffix: node.dataset.suffix || ''};
    }
    return fields;
  });

const history = () => page.evaluate(() => [...document.querySelector('[data-control="Form1.History"]').options].map((o) => o.text));

// ---- Playing, with a journal the native player can replay ------------------

// Lines of the career in script form, with the boxes each one brought up.
const journal = [];

// Answers every box in front as a person would here: OK, and No to a
// question (no drugs, no bookmaker), unless the step brings answers of its
// own: {type: TEXT} or {cancel: true} for an input box, {save: NAME} or
// {open: PATH} for a file box.
async function answerBoxes(answers = []) {
  for (let box = await frontBox(); box; box = await frontBox()) {
    const front = '#boxes .box:last-of-type';
    const answer = box.kind === 'input' || box.kind === 'file' ? answers.shift() : null;
    journal.push({box, answer});
    if (answer && 'type' in answer) {
      await page.type(`${front} input`, answer.type);
      await page.click(`${front} .buttons button`);
    } else if (answer && 'save' in answer) {
      await page.$eval(`${front} input`, (i, name) => (i.value = name), answer.save);
      await page.click(`${front} .buttons button`);
    } else if (answer && 'open' in answer) {
      const fileBox = await page.$(front);
      await (await fileBox.$('input[type=file]')).uploadFile(answer.open);
      await page.click(`${front} .buttons button:not([disabled])`);
      await page.waitForFunction((b) => !b.isConnected, {}, fileBox); // read in
    } else {
      const buttons = await page.$$(`${front} .buttons button`);
      await buttons[buttons.length - 1].click();
    }
  }
}

async function step(line, act, answers) {
  journal.push({line});
  await act();
  await answerBoxes(answers);
}

const clickStep = (control, answers) => step(`click ${control}`, () => click(control), answers);

// Lets `ms` of the game's time pass: every timer due runs at its moment,
// and a box a rule shows is answered at once.
const waitStep = (ms) =>
  step(`wait ${ms}`, async () => {
    const target = (await page.evaluate(() => willowtideClock.time())) + ms;
    for (;;) {
      await answerBoxes();
      if (!(await page.evaluate((limit) => willowtideClock.step(limit), target))) break;
    }
    await page.evaluate((t) => willowtideClock.moveTo(t), target);
  });

// A box's answer as the scripted player takes it.
function answerLine({box, answer}) {
  if (box.kind === 'question') return 'no';
  if (!answer) return box.kind === 'input' || box.kind === 'file' ? 'cancel' : null;
  if ('type' in answer) return `type ${answer.type}`;
  if ('save' in answer) return `file ${answer.save}`;
  if ('open' in answer) return `file ${answer.open}`;
  return 'cancel';
}

// The journal as a script: each line after the answers to the boxes it
// brings up.
function scriptOf(entries, tail) {
  const lines = [];
  for (let i = 0; i < entries.length; ++i) {
    if (!entries[i].line) continue;
    for (let j = i + 1; j < entries.length && !entries[j].line; ++j) {
      const answer = answerLine(entries[j]);
      if (answer) lines.push(answer);
    }
    lines.push(entries[i].line);
  }
  return [...lines, ...tail].join('\n') + '\n';
}

// Plays a script with the native program in a folder of its own (where
// its saved files stay) and gives its events.
function playNative(script, seed = SEED, home = fs.mkdtempSync(path.join(os.tmpdir(), 'wt-native-'))) {
  const run = spawnSync(player, ['--seed', String(seed), '--script', '-'], {
    input: script,
    encoding: 'utf8',
    cwd: home,
    env: {...process.env, XDG_DATA_HOME: path.join(home, 'data'), HOME: home},
  });
  assert.equal(run.status, 0, `the native player failed: ${run.stderr}`);
  return run.stdout.trim().split('\n').map((l) => JSON.parse(l));
}

async function shot(name) {
  if (!shotDir) return;
  fs.mkdirSync(shotDir, {recursive: true});
  await page.screenshot({path: path.join(shotDir, name)});
}

// ---- The tests ------------------------------------------------------------------

before(async () => {
  assert.ok(webDir && fs.existsSync(path.join(webDir, 'index.html')), 'WT_WEB_DIR must hold the built page');
  assert.ok(player && fs.existsSync(player), 'WT_PLAYER must be the native program (make build)');
  address = await startServer();
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wt-chromium-'));
  downloads = fs.mkdtempSync(path.join(os.tmpdir(), 'wt-downloads-'));
  browser = await puppeteer.launch({
    executablePath: process.env.WT_CHROMIUM || '/usr/bin/chromium',
    headless: false, // the flag below: Debian's chromium in its own headless mode
    args: [
      '--headless',
      '--no-sandbox',
      '--disable-gpu',
      '--disable-quic',
      '--no-first-run',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      `--user-data-dir=${profile}`,
    ],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill();
  for (const dir of [profile, downloads]) if (dir) fs.rmSync(dir, {recursive: true, force: true});
});

test('the start panel shows the game and BEGIN opens the main screen', async () => {
  await openPage(`?seed=${SEED}`);
  assert.deepEqual(await shownForms(), ['UserControl1']);
  const begin = await page.$eval('[data-control="UserControl1.Command4"]', (b) => [b.textContent, b.title]);
  assert.deepEqual(begin, ['BEGIN', 'Begin Career!']);
  const notice = await page.$eval('[data-control="UserControl1.Text1"]', (t) => t.value);
  assert.match(notice, /^Join The Mailing List By Clicking On "INTERNET" When \nStarting/);
  await shot('web-start-panel.png');
  await clickStep('UserControl1.Command4');
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1']);
  const caption = await page.$eval('[data-form="Form1"] .caption', (c) => c.textContent);
  assert.equal(caption, 'Willowtide V2.60  ----  Internet Version');
});

test('ten match days give the career the native scripted player gives', async () => {
  await waitStep(1000);
  let chartShown = false;
  for (let day = 1; day <= MATCHES; ++day) {
    await clickStep('Form1.Command3');
    if ((await shownForms()).includes('Form4')) {
      chartShown = true;
      await clickStep('Form4.Command4'); // EXIT: the match day goes on
    }
    await waitStep(1000);
  }
  assert.ok(chartShown, 'the tenth played day opens the chart');
  assert.ok(journal.some((e) => e.box && e.box.kind === 'question'), 'a question was answered');

  const fields = await mainFields();
  const names = Object.keys(fields);
  const events = playNative(scriptOf(journal, [`print ${names.join(' ')} History`]));

  // The same boxes in the same order, word for word.
  const nativeBoxes = events
    .filter((e) => e.event === 'message' || e.event === 'question')
    .map((e) => ({kind: e.event, title: e.title, text: e.text}));
  assert.deepEqual(journal.filter((e) => e.box).map((e) => e.box), nativeBoxes);

  // The same figures and the same history.
  const printed = Object.fromEntries(events.filter((e) => e.event === 'print').map((e) => [e.name, e]));
  for (const name of names) {
    assert.equal(fields[name].text, printed[name].text + fields[name].suffix, `the main screen's ${name}`);
  }
  const lines = await history();
  assert.equal(lines.length >= MATCHES, true);
  assert.deepEqual(lines, printed.History.lines);
  await shot('web-main-screen.png');
});

test('the record book and the career are kept in the browser and survive a reload', async () => {
  const allStored = () => page.waitForFunction(() => document.documentElement.dataset.stored === 'all');
  const highestScore = () =>
    page.$$eval(['Form2.name1', 'Form2.score1'].map((c) => `[data-control="${c}"]`).join(','), (n) => n.map((x) => x.textContent));
  // A new browser has no book: RECORDS shows nothing, and the record
  // book's write makes one, which the page keeps.
  await clickStep('Form1.Command8');
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1']);
  await waitStep(10);
  await allStored();
  // UPDATE: the player takes the records he beats, and the page keeps the
  // book as it now stands.
  await clickStep('Form1.Command8');
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1', 'Form2']);
  await clickStep('Form2.Command2');
  await waitStep(10);
  await allStored();
  const [holder, score] = await highestScore();
  assert.equal(holder, 'R.Halvern');

  // After the reload the start panel offers the career kept, and CONTINUE
  // shows it as it was left; the book is found at once, the career's
  // highest score in it.
  const left = {fields: await mainFields(), history: await history()};
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  assert.deepEqual(await shownForms(), ['UserControl1']);
  assert.deepEqual(
    await page.$eval('[data-control="UserControl1.Continue"]', (b) => [b.textContent, b.title]),
    ['CONTINUE', 'Carry on with your career'],
  );
  assert.equal(await offered('UserControl1.NewCareer'), false);
  await shot('web-start-continue.png');
  await clickStep('UserControl1.Continue');
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1']);
  assert.deepEqual(await mainFields(), left.fields);
  assert.deepEqual(await history(), left.history);
  await clickStep('Form1.Command8');
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1', 'Form2'], 'the book is found at once');
  assert.deepEqual(await highestScore(), [holder, score]);
});

test('every command that waits for an answer goes on with it', async () => {
  const TOUR_SEED = 3;
  journal.length = 0;
  await page.close();
  await openPage(`?seed=${TOUR_SEED}`, {fresh: true});
  await clickStep('UserControl1.Command4');
  await clickStep('Form1.namess', [{type: 'A.Tester'}]);
  await clickStep('Form1.Command1', [{type: '10'}]); // TRAINING
  await clickStep('Form1.Command2', [{cancel: true}]); // BAT
  await clickStep('Form1.Command4'); // PHYSIO
  await clickStep('Form1.Command6', [{save: 'tour.wlt'}]); // SAVE: a download
  const saved = await downloaded('tour.wlt');

  // The same steps with the native program write the same file, byte for byte.
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'wt-native-'));
  playNative(scriptOf(journal, []), TOUR_SEED, home);
  assert.deepEqual(fs.readFileSync(saved), fs.readFileSync(path.join(home, 'tour.wlt')));
  fs.rmSync(home, {recursive: true, force: true});

  // OPEN takes the file back in; SCENARIO loads a challenge.
  await clickStep('Form1.Command7', [{open: saved}]);
  // The file is named as the person chose it, not by where the page put it.
  assert.equal(journal.at(-1).box.text, 'tour.wlt loading...');
  const scenario = path.join(here, '../scripts/storage_scenario.files/challenge.SCR');
  await clickStep('Form1.Command9', [{open: scenario}]);
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1']);
  // How hard the scenario is: its careers are played beside the career,
  // the main screen saying so meanwhile; the same file loaded again is
  // told at once.
  const difficulty = () => page.$eval('[data-control="Form1.difficulty"]', (n) => n.textContent);
  assert.equal(await difficulty(), 'Estimating how hard this scenario is\u2026');
  await page.waitForFunction(() => !/^Estimating/.test(document.querySelector('[data-control="Form1.difficulty"]').textContent));
  const told = await difficulty();
  assert.match(told, /^Won by \d+\.\d % of 2,000 careful careers \(95 % interval \d+\.\d % to \d+\.\d %\)\.$/);
  await clickStep('Form1.Command9', [{open: scenario}]);
  assert.equal(await difficulty(), told);

  // INTERNET: the form hands its message to the person's mail program.
  await clickStep('Form1.Command10');
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1', 'Form3']);
  assert.equal(await page.$('[data-control="Form3.Text6"]'), null, 'no SERVER box');
  await page.type('[data-control="Form3.Text5"]', 'A.Tester');
  await page.type('[data-control="Form3.Text2"]', 'tester@example.org');
  await clickStep('Form3.Command1');
  assert.equal(journal.at(-1).box.text, 'Your Willowtide Mailing List Form Has Been Sent');
  const [mail] = await page.evaluate(() => window.mailto);
  const url = new URL(mail);
  assert.equal(url.pathname, 'mailinglist@willowtide.example');
  assert.equal(url.searchParams.get('subject'), 'Willowtide -- Mailing List Form');
  assert.equal(url.searchParams.get('body'), 'Name A.Tester Age  Country  E-Mail tester@example.org Messages ');
  await page.keyboard.press('Escape'); // the form's close control
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1']);

  // RETIRE asks, and Yes ends the career's showing.
  await step('click Form1.Command5', async () => {
    await click('Form1.Command5');
    assert.equal((await frontBox()).text, 'Are you sure you want to retire?');
    await page.click('#boxes .box:last-of-type .buttons button'); // Yes
  });
  assert.deepEqual(await shownForms(), ['UserControl1']);
  assert.equal(await page.$eval('[data-control="UserControl1.Command4"]', (b) => document.activeElement === b), true);

  // The career has ended: the panel offers NEW CAREER (and no CONTINUE),
  // which starts a new player in the same page.
  assert.deepEqual([await offered('UserControl1.NewCareer'), await offered('UserControl1.Continue')], [true, false]);
  await clickStep('UserControl1.NewCareer');
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1']);
  assert.equal((await mainFields()).matches.text, '0');
  assert.deepEqual(await history(), []);
  assert.equal(await page.$eval('[data-control="Form1.Command3"]', (b) => b.disabled), false);
  assert.equal(await offered('UserControl1.NewCareer'), false);
});

test('the menu bar exports the career card and shows the help, from the keyboard', async () => {
  const focused = () => page.evaluate(() => document.activeElement.dataset.control || document.activeElement.className);
  const alt = async (key) => {
    await page.keyboard.down('Alt');
    await page.keyboard.press(key);
    await page.keyboard.up('Alt');
  };
  await page.focus('[data-control="Form1.Command3"]');

  // Career: its one item, which saves the card where the browser keeps
  // downloads: a page with the player's name and the chart drawn inline.
  await alt('c');
  assert.equal(await focused(), 'Form1.ExportCard');
  assert.equal(await page.$eval('[data-control="Form1.ExportCard"]', (b) => b.textContent), 'Export career card\u2026');
  await shot('web-main-menu.png');
  await step('click Form1.ExportCard', () => page.keyboard.press('Enter'), [{save: 'career.html'}]);
  assert.equal(journal.at(-1).box.kind, 'file');
  const card = fs.readFileSync(await downloaded('career.html'), 'utf8');
  assert.ok(card.includes((await mainFields()).namess.text), 'the card names the player');
  assert.match(card, /<svg[\s>]/);
  assert.equal(await focused(), 'Form1.Command3', 'the keyboard is back where it was');

  // Help: the arrows go through its items; How to play opens a box whose
  // text scrolls, word for word the native program's.
  await alt('h');
  assert.equal(await focused(), 'Form1.HowToPlay');
  await page.keyboard.press('ArrowDown');
  assert.equal(await focused(), 'Form1.About');
  await page.keyboard.press('ArrowDown');
  await page.keyboard.press('Enter');
  const help = await frontBox();
  const [native] = playNative('click UserControl1.Command4\nclick Form1.HowToPlay\n').filter((e) => e.event === 'message');
  assert.deepEqual(help, {kind: 'text', title: native.title, text: native.text});
  assert.equal(
    await page.$eval('.long-text', (t) => t.scrollHeight > t.clientHeight && document.activeElement === t),
    true,
  );
  await shot('web-help.png');
  await page.keyboard.press('Escape');
  assert.equal(await frontBox(), null);
  assert.equal(await focused(), 'Form1.Command3');

  // About, with the mouse.
  const [, helpMenu] = await page.$$('[data-form="Form1"] .menu-title');
  await helpMenu.click();
  await click('Form1.About');
  const about = await frontBox();
  assert.equal(about.title, 'About Willowtide');
  assert.match(about.text, /^Willowtide /);
  // The page's own way to a seed, and what it gives.
  assert.match(about.text, /\(the page's address with \?seed=\d+ starts the same new player again\.\)/);
  await page.click('#boxes .box:last-of-type .buttons button');
  assert.equal(await frontBox(), null);
});

// ---- A career kept at every step, one tab at a time ----------------------------

const NEXT_MATCH = 'Form1.Command3';
const CONTINUE = 'UserControl1.Continue';

// `days` match days, each followed by a second of the game's time; the
// chart a tenth day brings up is left at once.
async function playDays(days) {
  for (let day = 0; day < days; ++day) {
    await clickStep(NEXT_MATCH);
    if ((await shownForms()).includes('Form4')) await clickStep('Form4.Command4');
    await waitStep(1000);
  }
}

// The page loaded again (a reload, or a new page once the old one died),
// with the test's clock starting afresh.
async function ready(p) {
  await p.waitForSelector('html[data-ready]');
  page = p;
}

const stored = () => page.waitForFunction(() => document.documentElement.dataset.stored === 'all');

// Where the career stands as shown, and as the native player prints it.
const standing = async () => ({fields: await mainFields(), history: await history()});
function nativeStanding(events, fields) {
  const printed = Object.fromEntries(events.filter((e) => e.event === 'print').map((e) => [e.name, e]));
  return {
    fields: Object.fromEntries(Object.entries(fields).map(([name, f]) => [name, {text: printed[name].text + f.suffix, suffix: f.suffix}])),
    history: printed.History.lines,
  };
}
const printLine = (fields) => `print ${Object.keys(fields).join(' ')} History`;
const nativeBoxes = (events) => events.filter((e) => e.event === 'message' || e.event === 'question').map((e) => e.text);

// Guards the re-roll by reloading: the draws of a match day are made in
// its press, before its boxes, and a page reloaded at a box once came back
// to the state before the press, so pressing again drew another score.
test('reloads at a match day\'s boxes bring back its score and the boxes not yet answered', async () => {
  journal.length = 0;
  const context = await browser.createBrowserContext();
  await openPageIn(context, `?seed=${SEED}`, SIZES.desktop);
  await clickStep('UserControl1.Command4');
  await waitStep(1000);
  await playDays(2);
  journal.push({line: `click ${NEXT_MATCH}`});
  await click(NEXT_MATCH);
  const seen = [await frontBox()];
  assert.match(seen[0].text, /scored \d+\*? in this match$/);
  // The innings box shown, the page reloaded, CONTINUE: five times over.
  for (let reload = 1; reload <= 5; ++reload) {
    await page.reload();
    await ready(page);
    assert.equal(await frontBox(), null);
    await click(CONTINUE);
    assert.deepEqual(await frontBox(), seen[0], `the innings after reload ${reload}`);
  }
  // The box answered before a reload is not shown again; the next one is.
  await page.click('#boxes .box:last-of-type .buttons button');
  seen.push(await frontBox());
  assert.ok(seen[1], 'the match day has a second box');
  await page.reload();
  await ready(page);
  await click(CONTINUE);
  assert.deepEqual(await frontBox(), seen[1]);
  await page.click('#boxes .box:last-of-type .buttons button:last-child'); // OK, or No
  for (let box = await frontBox(); box; box = await frontBox()) {
    seen.push(box);
    await page.click('#boxes .box:last-of-type .buttons button:last-child');
  }
  journal.push(...seen.map((box) => ({box})));
  await waitStep(1000);
  await playDays(2);

  // The native player's career, played with no reload at all: the same
  // boxes, each once, and the same career.
  const shown = await standing();
  const events = playNative(scriptOf(journal, [printLine(shown.fields)]));
  assert.deepEqual(journal.filter((e) => e.box).map((e) => e.box.text), nativeBoxes(events));
  assert.deepEqual(shown, nativeStanding(events, shown.fields));
  await context.close();
});

// The page put out of sight, as a phone does before it closes a tab
// without a word: the browser's own event, with the page's state hidden.
const hide = () =>
  page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});
    document.dispatchEvent(new Event('visibilitychange'));
  });

// The tab's renderer dies at once: no pagehide, nothing written on the way
// out.
async function crash() {
  const gone = new Promise((done) => page.once('error', done));
  const cdp = await page.createCDPSession();
  cdp.send('Page.crash').catch(() => {});
  await gone;
}

// Guards the idle draws lost by the page: the write on pagehide never
// reached the browser's storage, so a career continued after a reload went
// on from the last change and played otherwise than the native program's.
test('a career continued after a reload, or after the page was hidden and killed, goes on as the native one after close, restart and CONTINUE', async () => {
  journal.length = 0;
  const context = await browser.createBrowserContext();
  await openPageIn(context, `?seed=${SEED}`, SIZES.desktop);
  await clickStep('UserControl1.Command4');
  await waitStep(1000);
  await playDays(3);
  await waitStep(2150); // idle: the rules draw on meanwhile
  await page.reload();
  await ready(page);
  journal.push({line: 'restart'});
  await clickStep(CONTINUE);
  await playDays(3);
  await waitStep(1730);
  await hide();
  await stored();
  await crash();
  await openPageIn(context, '', SIZES.desktop);
  journal.push({line: 'restart'});
  await clickStep(CONTINUE);
  await playDays(2);

  const shown = await standing();
  const events = playNative(scriptOf(journal, [printLine(shown.fields)]));
  assert.deepEqual(journal.filter((e) => e.box).map((e) => e.box.text), nativeBoxes(events));
  assert.deepEqual(shown, nativeStanding(events, shown.fields));

  // The career as a link: opened in another browser, CONTINUE takes it up
  // where it stands.
  const [careerMenu] = await page.$$('[data-form="Form1"] .menu-title');
  await careerMenu.click();
  await page.click('[data-page-control="share"]');
  await page.waitForSelector('#share-link');
  const link = await page.$eval('#share-link', (field) => field.value);
  assert.match(link, /#career=[A-Za-z0-9_-]+$/);
  const friend = await browser.createBrowserContext();
  await openPageIn(friend, link.replace(address, ''), SIZES.phone);
  await clickStep(CONTINUE);
  assert.deepEqual(await standing(), shown);
  await friend.close();
  await context.close();
});

// Guards the silent overwrite: two tabs each kept their own career in the
// same storage, and a stale tab that played once more replaced the other's.
test('two tabs on one career: the second is asked, and neither writes over the other', async () => {
  const context = await browser.createBrowserContext();
  const openTab = async () => {
    await openPageIn(context, `?seed=${SEED}`, SIZES.desktop);
    return page;
  };
  const answer = (button) => page.click(`#boxes .box:last-of-type .buttons button:${button}`);
  // A tab in the background draws nothing (no animation frames): the tab
  // played is brought to the front, as a person would.
  const use = async (tab) => {
    page = tab;
    await tab.bringToFront();
  };
  const first = await openTab();
  await clickStep('UserControl1.Command4');
  await waitStep(1000);
  await playDays(2);

  // A second tab is asked; No plays the career there without keeping it.
  const second = await openTab();
  assert.match((await frontBox()).text, /^Your career is open in another Willowtide\. Take it over here\?/);
  await answer('last-of-type'); // No
  await clickStep(CONTINUE);
  await playDays(1);
  await use(first);
  await playDays(1);
  const kept = await standing();
  await second.close();
  await first.reload();
  await ready(first);
  await clickStep(CONTINUE);
  assert.deepEqual(await standing(), kept, "the second tab's play left the career as the first kept it");

  // A third takes it over (Yes) and goes on from where the first left it;
  // the first, once its game goes on, says that it no longer keeps the
  // career, and its press is not kept.
  const third = await openTab();
  assert.match((await frontBox()).text, /^Your career is open in another Willowtide/);
  await answer('first-of-type'); // Yes
  await clickStep(CONTINUE);
  assert.deepEqual(await standing(), kept);
  await playDays(1);
  const taken = await standing();
  await use(first);
  const from = journal.length;
  await clickStep(NEXT_MATCH);
  await waitStep(2000);
  const told = journal.slice(from).filter((e) => e.box).map((e) => e.box.text);
  assert.ok(told.includes('Your career has been taken over by another Willowtide. This game no longer keeps it.'), told.join(' | '));
  await first.close();
  await third.close();

  // What is kept is the third's career: the first's last press is not in it.
  await openTab();
  assert.equal(await frontBox(), null, 'no other tab is open');
  await clickStep(CONTINUE);
  assert.deepEqual(await standing(), taken);
  await context.close();
});

// ---- Beside the career: the outlook and the statistics --------------------------

// An item of the main screen's Career menu, with the mouse.
async function careerItem(control) {
  const [career] = await page.$$('[data-form="Form1"] .menu-title');
  await career.click();
  await page.click(`[data-control="${control}"]`);
}

// The outlook dialog's run: started, and over (played through, or cancelled).
async function lookAhead(strategy, cancel = false) {
  await page.select('#outlook-strategy', strategy);
  await page.click('[data-outlook="start"]');
  if (cancel) await page.click('[data-outlook="cancel"]');
  await page.waitForSelector('dialog.outlook[data-state="done"]', {timeout: 120000});
  return page.$eval('dialog.outlook', (d) => ({
    summary: d.querySelector('.outlook-summary').textContent,
    played: d.querySelector('progress').value,
    fan: ['#band', '#median'].every((id) => d.querySelector(`.outlook-fan svg ${id}`)),
    tables: [...d.querySelectorAll('table caption')].map((c) => c.textContent),
  }));
}

// Guards the career's own draws: the outlook plays on a copy, and a match
// day after it scores as the native career's does with no outlook at all.
test('Career, Outlook… and Career, Statistics… show the game\'s figures and leave the career as it was', async () => {
  journal.length = 0;
  const context = await browser.createBrowserContext();
  await openPageIn(context, `?seed=${SEED}`, [375, 812, false]);
  await clickStep('UserControl1.Command4');
  await waitStep(1000);
  await playDays(4);

  // The outlook: no step of the career, so no line of the journal.
  await careerItem('Form1.Outlook');
  await page.waitForSelector('dialog.outlook[open]');
  const stopped = await lookAhead('1', true); // Reckless, cancelled at once
  assert.match(stopped.summary, /^Stopped after [\d,]+ of 10,000 continuations \(Reckless, seed \d+, from match \d+\)\.$/);
  assert.ok(stopped.played < 10000, `${stopped.played} played`);
  const run = await lookAhead('0'); // Careful
  assert.match(run.summary, /^10,000 continuations \(Careful, seed \d+, from match \d+\)\.$/);
  assert.deepEqual(run, {
    summary: run.summary,
    played: 10000,
    fan: true,
    tables: ['Career runs by match', 'How the career ends', 'Milestones ahead', 'At the end of his career'],
  });
  assert.deepEqual(await sideways('dialog.outlook .outlook-fan svg, dialog.outlook .table-box', 375), [], 'the outlook on a phone');
  assert.deepEqual(await axeFindings(), [], 'axe on the outlook');
  await page.click('dialog.outlook .close');
  assert.equal(await page.$('dialog.outlook'), null);
  await playDays(1);

  // The statistics screen, on a phone and on a desktop: the graph fits the
  // screen, the tables scroll inside their boxes.
  await step('click Form1.Statistics', () => careerItem('Form1.Statistics'));
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1', 'Statistics']);
  const statistics = () =>
    page.$eval('dialog.Statistics', (d) => ({
      figures: Object.fromEntries([...d.querySelectorAll('.stats-figures .value')].map((v) => [v.dataset.control, v.textContent])),
      graph: d.querySelector('.stats-graph svg').getAttribute('width'),
      innings: d.querySelectorAll('.stats-main tbody tr').length,
    }));
  const phone = await statistics();
  assert.deepEqual(await sideways('dialog.Statistics .stats-figures *, dialog.Statistics svg, dialog.Statistics .table-box', 375), []);
  assert.deepEqual(await axeFindings(), [], 'axe on the statistics screen');
  await page.setViewport({width: 1920, height: 1080});
  await page.waitForFunction((w) => document.querySelector('.stats-graph svg').getAttribute('width') !== w, {}, phone.graph);
  const desktop = await statistics();
  assert.deepEqual(desktop.figures, phone.figures);
  assert.ok(Number(desktop.graph) > Number(phone.graph), `the graph ${phone.graph} then ${desktop.graph} wide`);
  assert.equal(desktop.innings, Number(desktop.figures['Statistics.recorded']));
  journal.push({line: `print ${Object.keys(phone.figures).join(' ')}`});
  await step('close Statistics', () => page.keyboard.press('Escape'));
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1']);

  // The native career, with no outlook: the same figures, the same days.
  const shown = await standing();
  const events = playNative(scriptOf(journal, [printLine(shown.fields)]));
  assert.deepEqual(shown, nativeStanding(events, shown.fields));
  for (const [name, text] of Object.entries(phone.figures)) {
    assert.equal(text, events.find((e) => e.event === 'print' && e.name === name).text, name);
  }
  assert.notEqual(phone.figures['Statistics.battingAverage'], '');
  await context.close();
});

// ---- Any screen, touch, accessibility, offline ---------------------------------

const SIZES = {
  phoneSmall: [320, 568, true],
  phone: [375, 667, true],
  tablet: [768, 1024, false],
  desktop: [1920, 1080, false],
};

// What sticks out of a screen `width` wide sideways: the document no wider
// than the screen (a phone widens its viewport to fit a page that is too
// wide, so the screen's own width is the measure, not innerWidth), no
// window wider than itself, and every node of `selector` between the
// screen's left and right edges.
const sideways = (selector, width) =>
  page.evaluate((selector, width) => {
    const out = [];
    if (document.documentElement.scrollWidth > width) out.push(`document ${document.documentElement.scrollWidth} > ${width}`);
    for (const w of document.querySelectorAll('dialog[open], .panel')) {
      if (w.scrollWidth > w.clientWidth + 1) out.push(`${w.dataset.form || w.className} scrolls sideways`);
      const box = w.querySelector('.body');
      if (box && box.scrollWidth > box.clientWidth + 1) out.push(`${w.dataset.form || w.className} body scrolls sideways`);
    }
    for (const n of document.querySelectorAll(selector)) {
      const r = n.getBoundingClientRect();
      if (r.width && (r.left < 0 || r.right > width + 0.5)) out.push(`${n.dataset.control || n.textContent} at ${r.left}..${r.right}`);
    }
    return out;
  }, selector, width);

// Commands of the front window smaller than a finger.
const smallCommands = (selector) =>
  page.$$eval(selector, (nodes) =>
    nodes
      .filter((b) => b.offsetParent !== null)
      .map((b) => [b.dataset.control || b.textContent, b.getBoundingClientRect()])
      .filter(([, r]) => r.width < 44 || r.height < 44)
      .map(([name, r]) => `${name} ${r.width}x${r.height}`),
  );

// Every field of the main screen and its heading can be brought into view,
// whole.
const fieldsOutOfView = () =>
  page.evaluate(() => {
    const out = [];
    for (const n of document.querySelectorAll('.Form1 .fields > *, .Form1 .history-heading, .Form1 .history')) {
      n.scrollIntoView({block: 'nearest', inline: 'nearest'});
      const r = n.getBoundingClientRect();
      if (r.left < 0 || r.top < 0 || r.right > innerWidth + 0.5 || r.bottom > innerHeight + 0.5) out.push(n.dataset.control || n.id);
    }
    return out;
  });

// axe-core's findings on the page as it stands.
async function axeFindings() {
  if (!(await page.evaluate(() => !!window.axe))) {
    await page.addScriptTag({path: path.join(here, 'node_modules/axe-core/axe.min.js')});
  }
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
  return violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

const tipShown = () =>
  page.evaluate(() => {
    const tip = document.getElementById('tip');
    if (!tip || tip.hidden) return null;
    const r = tip.getBoundingClientRect();
    return {text: tip.textContent, inside: r.left >= 0 && r.top >= 0 && r.right <= innerWidth && r.bottom <= innerHeight};
  });

test('the page fits every screen, from a small phone to a desktop', async () => {
  const LONG_NAME = 'Bartholomew-Featherstonehaugh-Cholmondeley';
  for (const [name, size] of Object.entries(SIZES)) {
    const [width, height, touch] = size;
    const context = await browser.createBrowserContext();
    await openPageIn(context, `?seed=${SEED}`, size);
    const at = `at ${width}x${height}`;
    assert.deepEqual(await sideways('.panel *', width), [], `the start panel ${at}`);
    assert.deepEqual(await smallCommands('.panel button.command'), [], `the start panel's commands ${at}`);
    if (name === 'phone' || name === 'desktop') assert.deepEqual(await axeFindings(), [], `axe on the start panel ${at}`);
    await shot(`web-${name}-start-panel.png`);

    await clickStep('UserControl1.Command4');
    assert.deepEqual(await shownForms(), ['UserControl1', 'Form1']);
    assert.deepEqual(await sideways('.Form1 [data-control]', width), [], `the main screen ${at}`);
    assert.deepEqual(await smallCommands('.Form1 button.command, .Form1 .menu-title'), [], `the main screen's commands ${at}`);
    assert.deepEqual(await fieldsOutOfView(), [], `the main screen's fields ${at}`);
    await page.evaluate(() => document.querySelector('.Form1 .body').scrollTo(0, 0));
    await shot(`web-${name}-main-screen.png`);
    if (name === 'phone' || name === 'desktop') assert.deepEqual(await axeFindings(), [], `axe on the main screen ${at}`);

    if (touch) {
      // A tap on a heading shows its explanation; a long press on a
      // command shows its own and presses nothing.
      await page.tap('[data-control="Form1.matches.heading"]');
      assert.deepEqual(await tipShown(), {text: 'Matches played!', inside: true}, `a heading's tooltip ${at}`);
      await page.tap('[data-control="Form1.History.heading"]');
      assert.deepEqual(await tipShown(), {text: 'Click To Bring Up Charts', inside: true}, `HISTORY's tooltip ${at}`);
      const training = await page.$('[data-control="Form1.Command1"]');
      const r = await training.boundingBox();
      await page.touchscreen.touchStart(r.x + r.width / 2, r.y + r.height / 2);
      await new Promise((done) => setTimeout(done, 700));
      await page.touchscreen.touchEnd();
      assert.deepEqual(await tipShown(), {text: 'Train your player!', inside: true}, `a command's tooltip ${at}`);
      assert.equal(await frontBox(), null, 'the long press pressed nothing');
    }

    // A long name is cut, as on the desktop: the screen keeps its width.
    const before = await page.$eval('dialog.Form1', (d) => d.getBoundingClientRect().width);
    await click('Form1.namess');
    const box = await frontBox();
    assert.equal(box.kind, 'input');
    assert.deepEqual(await sideways('#boxes dialog[open] *', width), [], `a box ${at}`);
    assert.deepEqual(await smallCommands('#boxes dialog[open] button'), [], `a box's buttons ${at}`);
    if (name === 'phone' || name === 'desktop') assert.deepEqual(await axeFindings(), [], `axe on a box ${at}`);
    await shot(`web-${name}-box.png`);
    await page.type('#boxes dialog[open] input', LONG_NAME);
    await page.click('#boxes dialog[open] .buttons button');
    assert.equal(await frontBox(), null);
    const shown = await page.$eval('[data-control="Form1.namess"]', (n) => [n.textContent, n.scrollWidth > n.clientWidth]);
    assert.deepEqual(shown, [LONG_NAME, true], `the long name is cut ${at}`);
    assert.equal(await page.$eval('dialog.Form1', (d) => d.getBoundingClientRect().width), before, `the main screen keeps its width ${at}`);
    assert.deepEqual(await sideways('.Form1 [data-control]', width), [], `the main screen with a long name ${at}`);
    await context.close();
  }
});

test('chromium finds the page installable, and opened from a file it says how to serve it', async () => {
  const context = browser.defaultBrowserContext(); // a browser installs nothing from a private window
  await openPageIn(context, '', SIZES.desktop);
  const cdp = await page.createCDPSession();
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.equal(JSON.parse(manifest.data).display, 'standalone');
  // Served compressed, with a digest to ask again by.
  const wasm = await page.evaluate(async () => {
    const answer = await fetch('willowtide.wasm', {cache: 'no-store'});
    return {etag: !!answer.headers.get('etag'), type: answer.headers.get('content-type')};
  });
  assert.deepEqual(wasm, {etag: true, type: 'application/wasm'});
  const file = await context.newPage();
  await file.goto(`file://${path.join(webDir, 'index.html')}`);
  assert.match(await file.$eval('#loading', (n) => n.textContent), /must come from a web server/);
  await file.close();
  await page.close();
});

// The career kept as it is today (CONTINUE after a reload): what is checked
// here is that the page itself comes with no network.
test('after one visit the page plays twenty match days, reloads and continues with the network off', async (t) => {
  // A server of its own, stopped after the first visit: the network is
  // off for the page and for its worker alike.
  let own;
  const at = await startServer((s) => (own = s));
  t.after(() => own.kill());
  const context = await browser.createBrowserContext();
  await openPageIn(context, `?seed=${SEED}`, SIZES.phone, at);
  // The first visit's worker has kept every file and looks after the page.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 50));
  });
  own.kill();
  await new Promise((done) => own.once('exit', done));
  await page.setOfflineMode(true);

  await clickStep('UserControl1.Command4');
  await waitStep(1000);
  let charts = 0;
  for (let day = 1; day <= 20; ++day) {
    await clickStep('Form1.Command3');
    if ((await shownForms()).includes('Form4')) {
      ++charts;
      assert.deepEqual(await sideways('.Form4 *', SIZES.phone[0]), [], 'the chart on a phone');
      assert.deepEqual(await smallCommands('.Form4 button.command'), [], "the chart's commands on a phone");
      await clickStep('Form4.Command1'); // UPDATE
      if (charts === 1) await shot('web-phone-chart.png');
      await clickStep('Form4.Command4'); // EXIT
    }
    await waitStep(1000);
  }
  assert.ok(charts >= 1, 'the tenth played day shows the chart');
  const left = {fields: await mainFields(), history: await history()};
  await page.waitForFunction(() => document.documentElement.dataset.stored === 'all');

  await page.reload();
  await page.waitForSelector('html[data-ready]');
  assert.ok(await page.evaluate(() => performance.getEntriesByType('navigation')[0].workerStart > 0), 'the worker served the page');
  await clickStep('UserControl1.Continue');
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1']);
  assert.deepEqual(await mainFields(), left.fields);
  assert.deepEqual(await history(), left.history);
  await shot('web-phone-offline-continue.png');
  // The outlook's own module, loaded only when asked for, was kept too.
  await careerItem('Form1.Outlook');
  await page.waitForSelector('dialog.outlook[open]');
  const offline = await lookAhead('1'); // Reckless: short careers
  assert.match(offline.summary, /^10,000 continuations \(Reckless/);
  assert.ok(offline.fan, 'the fan chart offline');
  await page.click('dialog.outlook .close');
  await context.close();
});

test('the page logged no error', () => {
  assert.deepEqual(problems, []);
});
