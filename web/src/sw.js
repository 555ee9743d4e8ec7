// The page's service worker: it keeps the files of one build in a cache
// named after that build, answers from it first, and so the page opens and
// works without a network after one visit. A new build has a new worker
// (its name is written in below), which fetches the new files, takes over
// at once and drops the older caches: the next visit shows the new page.

/* global KORVEL_BUILD, KORVEL_FILES */
const kCache = `korvel-${KORVEL_BUILD}`;
const kFiles = KORVEL_FILES;

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      // Past the browser's HTTP cache: it may still hold the older files.
      .then((cache) => cache.addAll(kFiles.map((file) => new Request(file, { cache: 'reload' }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith('korvel-') && name !== kCache).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

self.addEventListener('fetch', (event) => {
  const { request } = event;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    (async () => {
      const cache = await caches.open(kCache);
      // A share link's program is in the fragment, which no request carries;
      // a query string does not make another page either.
      const kept = await cache.match(request, { ignoreSearch: true });
      if (kept) return kept;
      try {
        return await fetch(request);
      } catch (error) {
        // Offline, any page of the site is the page.
        if (request.mode === 'navigate') {
          const start = await cache.match('./');
          if (start) return start;
        }
        throw error;
      }
    })(),
  );
});
