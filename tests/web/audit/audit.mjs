// Figures of the web version, not a test (make web-audit): the first
// load's transfer (compressed, as the browser received it), the time from
// navigation to an interactive start panel over loopback (cold: a new
// browser context; warm: the same context again, its worker serving), and
// Lighthouse's PWA (installability) and accessibility scores, all in
// Debian's chromium against scripts/serve-web. Given a copy of a career
// (`outlook-calibration --copy FILE` writes the benchmark's mid-career
// state), also how long the outlook's module takes in the page for 10,000
// careful continuations from it: played whole, and a slice at a time with
// the page's turns between as the dialog plays them.
//   node tests/web/audit/audit.mjs [build/web [COPY]]
import {spawn} from 'node:child_process';
import os from 'node:os';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import lighthouse from 'lighthouse';
import puppeteer from '../node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js';

const here = path.dirname(fileURLToPath(import.meta.url));
const webDir = path.resolve(process.argv[2] || path.join(here, '../../../build/web'));
const RUNS = 5;

const server = spawn(process.execPath, [path.join(here, '../../../scripts/serve-web'), webDir, '--port', '0']);
const address = await new Promise((resolve) =>
  server.stdout.once('data', (d) => resolve(/http:\/\/127\.0\.0\.1:\d+\//.exec(String(d))[0])),
);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'wt-audit-'));
const port = 9300 + Math.floor(Math.random() * 500);
const browser = await puppeteer.launch({
  executablePath: process.env.WT_CHROMIUM || '/usr/bin/chromium',
  headless: false,
  args: ['--headless', '--no-sandbox', '--disable-gpu', `--remote-debugging-port=${port}`, `--user-data-dir=${profile}`],
});

const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// One visit: the bytes each response took on the wire, and when the start
// panel could be used (ms after navigation started).
async function visit(context) {
  const page = await context.newPage();
  const cdp = await page.createCDPSession();
  await cdp.send('Network.enable');
  const urls = new Map();
  const bytes = new Map();
  cdp.on('Network.responseReceived', (e) => urls.set(e.requestId, [e.response.url, e.response.headers['content-encoding'] || e.response.headers['Content-Encoding'] || '-']));
  cdp.on('Network.loadingFinished', (e) => bytes.set(e.requestId, e.encodedDataLength));
  page.on('console', (m) => m.type() === 'error' && console.error(`  (the page: ${m.text()})`));
  await page.goto(address, {waitUntil: 'domcontentloaded'});
  await page.waitForSelector('html[data-ready]', {timeout: 60000});
  const ready = await page.evaluate(() => performance.now());
  await page.evaluate(() => navigator.serviceWorker.ready);
  await new Promise((r) => setTimeout(r, 500));
  const files = [...bytes].map(([id, n]) => [...(urls.get(id) || ['?', '-']), n]);
  await page.close();
  return {ready, files};
}

const cold = [];
const warm = [];
let first = null;
for (let i = 0; i < RUNS; ++i) {
  const context = await browser.createBrowserContext();
  const a = await visit(context);
  cold.push(a.ready);
  first = first || a.files;
  warm.push((await visit(context)).ready);
  await context.close();
}
const total = first.reduce((sum, [, , n]) => sum + n, 0);
console.log('First load, as received (bytes, content-encoding):');
for (const [url, coding, n] of first) console.log(`  ${String(n).padStart(7)}  ${coding.padEnd(5)} ${url.replace(address, '')}`);
console.log(`  ${String(total).padStart(7)}  in all (${(total / 1024).toFixed(1)} KiB)`);
console.log(`Start panel interactive after navigation, median of ${RUNS}: cold ${median(cold).toFixed(0)} ms, warm ${median(warm).toFixed(0)} ms`);
console.log(`  cold runs: ${cold.map((t) => t.toFixed(0)).join(' ')}; warm runs: ${warm.map((t) => t.toFixed(0)).join(' ')}`);

// The outlook's module in the page, on the page's one thread.
async function outlookSpeed(copy) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  page.on('console', (m) => m.type() === 'error' && console.error(`  (the page: ${m.text()})`));
  await page.goto(address, {waitUntil: 'domcontentloaded'});
  await page.waitForSelector('html[data-ready]', {timeout: 60000});
  const runs = await page.evaluate(async (bytes) => {
    const {SLICE_MS} = await import('./outlook.js');
    const aside = await (await import('./willowtide-aside.js')).default();
    const to = aside._malloc(bytes.length);
    aside.HEAPU8.set(bytes, to);
    if (!aside._wt_outlook_take(to, bytes.length)) throw new Error('the copy was refused');
    aside._free(to);
    const turn = () => new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve(channel.port1.close());
      channel.port2.postMessage(null);
    });
    const times = [];
    for (const sliced of [false, false, false, true, true, true]) {
      aside._wt_outlook_begin(0); // careful
      const began = performance.now();
      if (sliced) while (!aside._wt_outlook_play(SLICE_MS)) await turn();
      else aside._wt_outlook_play(1e9);
      times.push([sliced, performance.now() - began, aside._wt_outlook_done()]);
    }
    aside._wt_outlook_end();
    return times;
  }, [...copy]);
  await context.close();
  for (const sliced of [false, true]) {
    const ms = runs.filter(([s]) => s === sliced).map(([, t]) => t);
    console.log(`Outlook in the page, 10,000 careful continuations from the mid-career state, ${sliced ? 'a slice at a time as the dialog plays them' : 'whole'}: ` +
      `median ${median(ms).toFixed(0)} ms (${ms.map((t) => t.toFixed(0)).join(', ')})`);
  }
}
if (process.argv[3]) await outlookSpeed(fs.readFileSync(process.argv[3]));

const {lhr} = await lighthouse(address, {port, output: 'json', logLevel: 'error', onlyCategories: ['pwa', 'accessibility']});
for (const [id, category] of Object.entries(lhr.categories)) {
  console.log(`Lighthouse ${lhr.lighthouseVersion} ${id}: ${Math.round(category.score * 100)}`);
  for (const ref of category.auditRefs) {
    const audit = lhr.audits[ref.id];
    if (audit.score !== null && audit.score < 1 && audit.scoreDisplayMode !== 'manual') console.log(`  not passed: ${ref.id} (${audit.title})`);
  }
}

await browser.close();
server.kill();
fs.rmSync(profile, {recursive: true, force: true});
