// A static server on 127.0.0.1 for the browser tests: the site's files,
// and how many bytes of each it sent.

import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

const tipos = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
  '.woff2': 'font/woff2',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
  '.txt': 'text/plain; charset=utf-8',
  '.TXT': 'text/plain',
};

/// Serves `pasta` on a free port; `enviados` maps each path to the bytes
/// of body sent for it. `cors` lets any page read the files; `isolada`
/// isolates the page from other origins, as measuring its memory needs;
/// `tudoHtml` answers a path it does not have with index.html, as a host
/// of a one-page site does.
export async function servir(pasta, { cors = false, isolada = false, tudoHtml = false } = {}) {
  const enviados = new Map();
  const cabecalhos = {};
  if (cors) cabecalhos['Access-Control-Allow-Origin'] = '*';
  if (isolada) {
    cabecalhos['Cross-Origin-Opener-Policy'] = 'same-origin';
    cabecalhos['Cross-Origin-Embedder-Policy'] = 'require-corp';
  }
  const servidor = http.createServer((pedido, resposta) => {
    const caminho = decodeURIComponent(new URL(pedido.url, 'http://127.0.0.1').pathname);
    let ficheiro = path.join(pasta, caminho === '/' ? 'index.html' : caminho);
    // A path through a file (DISCO.TXT/VER.TXT) is not there either.
    const existe = () => ficheiro.startsWith(pasta + path.sep) && fs.existsSync(ficheiro) && fs.statSync(ficheiro).isFile();
    if (!existe() && tudoHtml) ficheiro = path.join(pasta, 'index.html');
    if (!existe()) {
      resposta.writeHead(404, cabecalhos).end();
      return;
    }
    const corpo = fs.readFileSync(ficheiro);
    resposta.writeHead(200, { ...cabecalhos, 'Content-Type': tipos[path.extname(ficheiro)] ?? 'application/octet-stream' });
    resposta.end(corpo);
    enviados.set(caminho, (enviados.get(caminho) ?? 0) + corpo.length);
  });
  await new Promise((pronto) => servidor.listen(0, '127.0.0.1', pronto));
  return {
    endereco: `http://127.0.0.1:${servidor.address().port}/`,
    enviados,
    fechar: () => new Promise((pronto) => {
      servidor.closeAllConnections();
      servidor.close(pronto);
    }),
  };
}
