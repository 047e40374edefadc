// The page's service worker: every file of the site's own folder that it
// fetches is kept, and what the network cannot give comes from what was
// kept, so that a reload works offline after the first visit. The network
// comes first, so a new build is seen at once. Disks in folders below
// (?disco=) are never kept: they may be large.
'use strict';

const guardados = 'quibrel-1';

self.addEventListener('install', () => self.skipWaiting());
self.addEventListener('activate', (evento) => evento.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (evento) => {
  const pedido = evento.request;
  const endereco = new URL(pedido.url);
  const pasta = new URL(self.registration.scope);
  const daPasta = endereco.origin === pasta.origin && endereco.pathname.startsWith(pasta.pathname) &&
    !endereco.pathname.slice(pasta.pathname.length).includes('/');
  if (pedido.method !== 'GET' || !daPasta) return;
  evento.respondWith((async () => {
    const cache = await caches.open(guardados);
    try {
      const resposta = await fetch(pedido);
      if (resposta.ok) await cache.put(pedido, resposta.clone());
      return resposta;
    } catch (erro) {
      const guardada = await cache.match(pedido, { ignoreSearch: true });
      if (guardada) return guardada;
      throw erro;
    }
  })());
});
