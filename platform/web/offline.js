// The page's service worker: it keeps the page's files for offline use and
// answers from them. The build writes the files' names and their version (a
// hash of their contents) in here (cmake/WebOffline.cmake), so a new build
// is a new worker: it keeps the new files as one set beside the old, and a
// page is answered from one set, never a new page with an old module.
'use strict';

const version = '@EMBREL_SITE_VERSION@';
const files = '@EMBREL_SITE_FILES@'.split(' ');
const kept = 'embrel-' + version;

self.addEventListener('install', (event) => {
  // Past any HTTP cache: the files as the server has them now.
  event.waitUntil(caches.open(kept).then(
      (cache) => cache.addAll(files.map((name) => new Request(name, {cache: 'no-cache'})))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
      names.filter((name) => name.startsWith('embrel-') && name !== kept)
          .map((name) => caches.delete(name)))));
});

// A page whose program has started asks a waiting worker to take over, so
// that the next load is the new build's; only where it is the one page
// open, as another could still be loading its files from the old set.
self.addEventListener('message', (event) => {
  if (event.data !== 'take-over') return;
  event.waitUntil(self.clients.matchAll({type: 'window', includeUncontrolled: true}).then((pages) => {
    if (pages.length === 1 && pages[0].id === event.source.id) return self.skipWaiting();
    return undefined;
  }));
});

// The page's files from the set, whatever the address's query says
// (index.html?args=...); a folder's address is its index.html.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const lookUp = url.pathname.endsWith('/') ? new URL('index.html', url).href : request;
  event.respondWith(caches.open(kept).then((cache) => cache.match(lookUp, {ignoreSearch: true}))
                        .then((answer) => answer || fetch(request)));
});
