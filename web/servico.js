// The page's service worker. When it installs it keeps every file of the
// site (the list and its version are written in by the build, so a new
// build is a new worker that keeps its own files and drops the old ones),
// so the page works offline from the end of its first visit. The network
// comes first, so a new build is seen at once. Disks in folders below
// (?disco=) are never kept: they may be large.
'use strict';

const versao = '@VERSAO@';
const doSitio = @FICHEIROS@;
const guardados = `quibrel-${versao}`;

self.addEventListener('install', (evento) => evento.waitUntil((async () => {
  const cache = await caches.open(guardados);
  await cache.addAll(['./', ...doSitio]);
  await self.skipWaiting();
})()));

self.addEventListener('activate', (evento) => evento.waitUntil((async () => {
  for (const nome of await caches.keys()) {
    if (nome.startsWith('quibrel-') && nome !== guardados) await caches.delete(nome);
  }
  await self.clients.claim();
})()));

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
