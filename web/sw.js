// The page's service worker: keeps every file of this version of the game
// in a cache of its own on the first visit, so the game loads and plays
// with no network afterwards. The build writes the version (a digest of
// the files) and the list below; a new version is a new worker, which
// fills a new cache, takes over at once and drops the old one (the page
// tells the player once that the new version is ready).
'use strict';
const VERSION = '@WT_VERSION@';
const FILES = [@WT_FILES@];
const CACHE = `willowtide-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(CACHE)
      // Fresh from the server (or confirmed unchanged), never an older copy.
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: 'no-cache'}))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('willowtide-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page under any address of its folder (?seed=N too) is index.html.
  const page = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : null;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(page || request, {ignoreSearch: !!page}).then((kept) => kept || fetch(request)),
    ),
  );
});
