// The page's service worker: after one visit the page starts with no
// network. Its files come from the network while there is one (so a new
// build is seen at once) and are kept; without one they come from what was
// kept. Nothing else (test scripts, recordings) goes through it.
'use strict';

const cacheName = 'orv-page';
const pageFiles = ['index.html', 'page.js', 'layout.js', 'slots.js', 'settings.js', 'touch.js', 'orv.js', 'orv.wasm', 'orv.data',
  'manifest.webmanifest', 'icon-64.png', 'icon-128.png', 'icon-256.png'];
const scope = new URL('./', self.location).href;
const kept = new Set(pageFiles.map((file) => scope + file));

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(pageFiles)).then(() => self.skipWaiting()));
});
self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  const address = url.origin + url.pathname;
  // The page itself is index.html whatever its query.
  const file = address === scope ? scope + 'index.html' : address;
  if (event.request.method !== 'GET' || !kept.has(file)) return;
  event.respondWith((async () => {
    try {
      const response = await fetch(event.request);
      // Kept while the page already reads it.
      if (response.ok) {
        const copy = response.clone();
        event.waitUntil(caches.open(cacheName).then((cache) => cache.put(file, copy)));
      }
      return response;
    } catch (error) {
      const copy = await caches.match(file, { cacheName });
      if (copy) return copy;
      throw error;
    }
  })());
});
