// The web page in headless Chromium, driven by puppeteer-core: served from
// 127.0.0.1, it must start the sample's session, take keys as the terminal
// does, open the visitor's files, stay small and quick. Writes a screenshot
// and the measured sizes and times under SAIDA.
//
// Usage: node navegador.mjs SITIO NPM SAIDA CHROMIUM
//   SITIO     the built site (build/web)
//   NPM       the folder where npm ci installed puppeteer-core (build/npm)
//   SAIDA     where the screenshot and the measures go (build)
//   CHROMIUM  the browser (/usr/bin/chromium)

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { abrirChromium, ajudasNaPagina, discoDoVisitante, ferramentas } from './chromium.mjs';
import { servir } from './servidor.mjs';

const [sitio, npm, saida, chromium] = process.argv.slice(2).map((p) => path.resolve(p));

const limites = { bytesDaPagina: 1_000_000, bytesGzipDaPagina: 300 * 1024 };

test('the page in Chromium', async (t) => {
  const servidor = await servir(sitio);
  const { navegador, fechar } = await abrirChromium(npm, chromium);
  const visitante = discoDoVisitante();
  const medidas = {};
  t.after(async () => {
    await fechar();
    await servidor.fechar();
    fs.rmSync(visitante, { recursive: true, force: true });
  });

  const pagina = await navegador.newPage();
  const erros = [];
  pagina.on('pageerror', (erro) => erros.push(erro.message));
  pagina.on('requestfailed', (pedido) => erros.push(`${pedido.url()} failed`));
  // What the page itself asks for; its service worker then keeps the site.
  const pedidos = new Set();
  pagina.on('request', (pedido) => {
    const endereco = new URL(pedido.url());
    if (endereco.protocol === 'http:' && endereco.host === new URL(servidor.endereco).host) pedidos.add(endereco.pathname);
  });
  await pagina.evaluateOnNewDocument(ajudasNaPagina);
  await pagina.goto(servidor.endereco, { waitUntil: 'load' });

  const { quando, ecra, noFim, so, comando, ctrlC } = ferramentas(pagina);

  // How soon, bench/pagina.mjs measures.
  await t.test('the banner shows once the page has loaded', async () => {
    await pagina.evaluate(() => window.__banner);
  });

  await t.test('the sample disk is found and the prompt follows', async () => {
    await quando('C:\\ > ');
    const linhas = await ecra();
    assert.deepEqual(linhas.slice(0, 5), [
      'Quibrel 1.0',
      'Ficheiro de dados principal encontrado',
      'Ficheiro de dados auxiliares encontrado',
      'Ficheiro de informações gerais encontrado',
      'C:\\ >',
    ]);
  });

  await t.test("the page's own files are at most 1 MB, 300 KB with gzip, figures that docs/web.md shows", async () => {
    const doSitio = (caminho) => path.join(sitio, caminho === '/' ? 'index.html' : caminho);
    medidas.bytesPorFicheiro = Object.fromEntries([...pedidos].map((caminho) => [caminho, fs.statSync(doSitio(caminho)).size]));
    const daPagina = Object.entries(medidas.bytesPorFicheiro).filter(([caminho]) => !caminho.endsWith('.TXT'));
    medidas.bytesDaPagina = daPagina.reduce((soma, [, bytes]) => soma + bytes, 0);
    medidas.bytesGzipDaPagina = daPagina.reduce((soma, [caminho]) =>
      soma + zlib.gzipSync(fs.readFileSync(doSitio(caminho)), { level: 9 }).length, 0);
    assert.ok(medidas.bytesDaPagina <= limites.bytesDaPagina, `${medidas.bytesDaPagina} bytes`);
    assert.ok(medidas.bytesGzipDaPagina <= limites.bytesGzipDaPagina, `${medidas.bytesGzipDaPagina} bytes`);
    assert.ok(servidor.enviados.has('/quibrel.js') && servidor.enviados.has('/xterm.js'));
    // The figures of docs/web.md's table, each written by this test.
    const tamanho = (caminho) => medidas.bytesPorFicheiro[caminho];
    const tamanhos = {
      pagina: medidas.bytesDaPagina,
      gzip: medidas.bytesGzipDaPagina,
      xterm_js: tamanho('/xterm.js'),
      quibrel_js: tamanho('/quibrel.js'),
      letra: tamanho('/quibrel-dos.woff2'),
    };
    tamanhos.resto = tamanhos.pagina - tamanhos.xterm_js - tamanhos.quibrel_js - tamanhos.letra;
    fs.mkdirSync(path.join(saida, 'figuras'), { recursive: true });
    fs.writeFileSync(path.join(saida, 'figuras', 'web.json'), `${JSON.stringify({ tamanhos }, null, 2)}\n`);
  });

  await t.test('dir lists the root and cd dos changes the prompt', async () => {
    await comando('dir', 'Directório de C:\\');
    assert.ok((await ecra()).includes(' O volume na unidade C é QUIBREL'));
    await comando('cd dos', 'C:\\DOS > ');
  });

  await t.test("a DIR of the sample's largest directory is drawn to its summary", async () => {
    await comando('dir', '59 ficheiro(s)      1.620.974 bytes');
  });

  await t.test('Tab completes a directory and the line is edited in place', async () => {
    await pagina.keyboard.type('cd ut');
    await pagina.keyboard.press('Tab');
    await quando('C:\\DOS > cd UTIL');
    await pagina.keyboard.press('Enter');
    await quando('C:\\DOS\\UTIL > ');
    // "cd os", then Home, three to the right and a "d": "cd dos".
    await comando('cd \\', 'C:\\ > ');
    await pagina.keyboard.type('cd os');
    await pagina.keyboard.press('Home');
    for (let i = 0; i < 3; i++) await pagina.keyboard.press('ArrowRight');
    await pagina.keyboard.type('d');
    await pagina.keyboard.press('Backspace');
    await pagina.keyboard.type('d');
    const visto = quando('C:\\DOS > ');
    await pagina.keyboard.press('Enter');
    await visto;
  });

  await t.test('Up and Down walk the lines typed before', async () => {
    await pagina.keyboard.press('ArrowUp');
    await noFim('C:\\DOS > cd dos');
    await pagina.keyboard.press('ArrowUp');
    await noFim('C:\\DOS > cd \\');
    await pagina.keyboard.press('ArrowDown');
    await noFim('C:\\DOS > cd dos');
    await pagina.keyboard.press('ArrowDown');
    await noFim('C:\\DOS >');
  });

  await t.test('dir /p waits for a key, and Ctrl-C stops it there', async () => {
    await comando('dir /p', 'Prima uma tecla para continuar . . .');
    await new Promise((pronto) => setTimeout(pronto, 300));
    assert.ok(!(await ecra()).some((linha) => linha.startsWith('(continuaçao de')), 'it did not wait');
    const continuacao = quando('(continuaçao de C:\\DOS)');
    await pagina.keyboard.press('Space');
    await continuacao;
    await quando('Prima uma tecla para continuar . . .');
    const prompt = quando('^C');
    await ctrlC();
    await prompt;
    await quando('C:\\DOS > ');
  });

  await t.test('Ctrl-C stops a slow DIR and drops a typed line', async () => {
    await comando('delay 300', 'C:\\DOS > ');
    await comando('dir', 'Directório de C:\\DOS');
    await ctrlC();
    await noFim('C:\\DOS >');
    assert.ok((await ecra()).includes('^C'));
    assert.ok(!(await ecra()).some((linha) => linha.includes('59 ficheiro(s)')), 'the listing went on');
    await pagina.keyboard.type('cd nada');
    await ctrlC();
    await comando('delay 0', 'C:\\DOS > ');
    assert.ok(!(await ecra()).join('\n').includes('inválido'), 'the dropped line ran');
  });

  await t.test('cls clears the screen', async () => {
    await pagina.keyboard.type('cls');
    await pagina.keyboard.press('Enter');
    await pagina.waitForFunction(() => window.__ecra().filter((linha) => linha !== '').join('\n') === 'C:\\DOS >');
  });

  await t.test('a paste longer than the shell takes at once is cut between characters', async () => {
    // The shell takes 64 KiB at a time: the 65,536th byte is the second
    // of the "ç"'s two.
    const colado = `${'\x7f'.repeat(64 * 1024 - 1)}ç\r`;
    await pagina.evaluate((texto) => {
      const area = new DataTransfer();
      area.setData('text/plain', texto);
      document.querySelector('.xterm-helper-textarea')
        .dispatchEvent(new ClipboardEvent('paste', { clipboardData: area, bubbles: true, cancelable: true }));
    }, colado);
    await quando('C:\\DOS > ç');
  });

  await t.test("the visitor's files replace the sample, offline", async () => {
    await pagina.setOfflineMode(true);
    const escolha = await pagina.$('#abrir-ficheiros');
    const banner = quando('Ficheiro de dados auxiliares não encontrado');
    await escolha.uploadFile(path.join(visitante, 'DISCO.TXT'), path.join(visitante, 'ver.txt'));
    await banner;
    await quando('D:\\ > ');
    await comando('dir', 'O volume na unidade D é VISITA');
    await comando('cd teste', 'D:\\TESTE > ');
  });

  await t.test('data bytes are drawn, never obeyed', async () => {
    await comando('ver', 'antes');
    const linhas = await ecra();
    assert.ok(linhas.includes('←[2J←]0;titulo•☺ depois'), linhas.join('\n'));
    assert.ok(linhas.includes('D:\\ > cd teste'), 'the screen was cleared');
    // The title names the volume, and no byte of VER.TXT changed it.
    assert.equal(await pagina.title(), 'Quibrel — VISITA');
  });

  await t.test("a folder's own files open the same way", async () => {
    // DISCOH.TXT beside DISCO.TXT, VER.TXT only in folders below.
    const pasta = path.join(visitante, 'pasta');
    fs.mkdirSync(path.join(pasta, 'abaixo'), { recursive: true });
    fs.copyFileSync(path.join(visitante, 'DISCO.TXT'), path.join(pasta, 'DISCO.TXT'));
    fs.copyFileSync(path.join(visitante, 'DISCO.TXT'), path.join(pasta, 'discoh.txt'));
    fs.copyFileSync(path.join(visitante, 'ver.txt'), path.join(pasta, 'abaixo', 'VER.TXT'));
    // One two folders down is not taken for one at the top.
    fs.mkdirSync(path.join(pasta, 'abaixo', 'mais'));
    fs.copyFileSync(path.join(visitante, 'ver.txt'), path.join(pasta, 'abaixo', 'mais', 'VER.TXT'));
    const banner = quando('Ficheiro de informações gerais não encontrado');
    await (await pagina.$('#abrir-pasta')).uploadFile(pasta);
    await banner;
    assert.ok((await ecra()).includes('Ficheiro de dados auxiliares encontrado'));
    await quando('D:\\ > ');
  });

  await t.test('exit ends the session and the page offers a new one', async () => {
    await comando('exit', '[Sessão terminada');
    assert.ok((await ecra()).includes("Quibrel 1.0 (Emulador de FAT's extruturadas)"));
    assert.equal(await pagina.$eval('#recomecar', (botao) => botao.hidden), false);
    await pagina.screenshot({ path: path.join(saida, 'web-navegador.png') });
    const novo = quando('D:\\ > ');
    await pagina.keyboard.press('Enter');
    await novo;
    assert.equal(await pagina.$eval('#recomecar', (botao) => botao.hidden), true);
  });

  await t.test('no script error and no failed request', () => {
    assert.deepEqual(erros, []);
  });

  fs.writeFileSync(path.join(saida, 'web-medidas.json'), `${JSON.stringify(medidas, null, 2)}\n`);
  console.log(JSON.stringify(medidas));
});
