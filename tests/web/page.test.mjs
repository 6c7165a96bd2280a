// The web version in a real browser: Debian's chromium, driven by
// puppeteer-core, opens the page from a loopback server, plays a career and
// checks it against the same career played by the native scripted player
// with the same seed; the record book survives a reload; the page logs no
// error. Time in the page is stepped by the test (the page takes a clock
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

function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn(process.execPath, [path.join(here, '../../scripts/serve-web'), webDir, '--port', '0']);
    server.stdout.once('data', (data) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(data));
      if (found) resolve(found[0]);
      else reject(new Error(`the server said: ${data}`));
    });
    server.once('error', reject);
  });
}

async function openPage(query) {
  page = await browser.newPage();
  await page.setViewport({width: 1100, height: 800});
  await page.evaluateOnNewDocument(testClock);
  page.on('console', (m) => m.type() === 'error' && problems.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => problems.push(`page: ${e.message}`));
  await page.goto(address + query);
  await page.waitForSelector('html[data-ready]');
}

// ---- What the page shows -----------------------------------------------------

const frontBox = () =>
  page.evaluate(() => {
    const box = [...document.querySelectorAll('#boxes .box')].pop();
    if (!box) return null;
    return {
      kind: ['message', 'question', 'input', 'file'].find((k) => box.classList.contains(k)),
      title: box.querySelector('.caption').textContent,
      text: box.querySelector('.text').textContent,
    };
  });

const shownForms = () => page.evaluate(() => [...document.querySelectorAll('[data-form]')].map((n) => n.dataset.form));

const click = (control) => page.click(`[data-control="${control}"]`);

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
// question (no drugs, no bookmaker).
async function answerBoxes() {
  for (let box = await frontBox(); box; box = await frontBox()) {
    journal.push({box});
    const buttons = await page.$$('#boxes .box:last-of-type .buttons button');
    await buttons[buttons.length - 1].click();
  }
}

async function step(line, act) {
  journal.push({line});
  await act();
  await answerBoxes();
}

const clickStep = (control) => step(`click ${control}`, () => click(control));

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

// The journal as a script: each line after the answers to the questions
// it brings up.
function scriptOf(entries, tail) {
  const lines = [];
  for (let i = 0; i < entries.length; ++i) {
    if (!entries[i].line) continue;
    let j = i + 1;
    for (; j < entries.length && !entries[j].line; ++j) {
      if (entries[j].box.kind === 'question') lines.push('no');
    }
    lines.push(entries[i].line);
  }
  return [...lines, ...tail].join('\n') + '\n';
}

function playNative(script) {
  const home = fs.mkdtempSync(path.join(os.tmpdir(), 'wt-native-'));
  const run = spawnSync(player, ['--seed', String(SEED), '--script', '-'], {
    input: script,
    encoding: 'utf8',
    env: {...process.env, XDG_DATA_HOME: path.join(home, 'data'), HOME: home},
  });
  fs.rmSync(home, {recursive: true, force: true});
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
  if (profile) fs.rmSync(profile, {recursive: true, force: true});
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

test('the record book is kept in the browser and survives a reload', async () => {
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

  // A new career after the reload finds the book at once, the first
  // career's highest score in it.
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  await clickStep('UserControl1.Command4');
  await clickStep('Form1.Command8');
  assert.deepEqual(await shownForms(), ['UserControl1', 'Form1', 'Form2'], 'the book is found at once');
  assert.deepEqual(await highestScore(), [holder, score]);
});

test('the page logged no error', () => {
  assert.deepEqual(problems, []);
});
