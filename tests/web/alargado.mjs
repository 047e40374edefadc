// The page's switch of the extended mode, in headless Chromium: off by
// default, on with ?alargado=1 in a link, remembered by the browser, and a
// session started again in the mode the switch says.
//
// Usage: node alargado.mjs SITIO NPM CHROMIUM

import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { abrirChromium, ajudasNaPagina, discoDoVisitante, ferramentas } from './chromium.mjs';
import { servir } from './servidor.mjs';

const [sitio, npm, chromium] = process.argv.slice(2).map((p) => path.resolve(p));

const invalido = 'Comando ou nome de ficheiro inválido';

test('the extended mode on the page', async (t) => {
  const servidor = await servir(sitio);
  const visitante = discoDoVisitante();
  const outraOrigem = await servir(visitante, { cors: true });
  const { navegador, fechar } = await abrirChromium(npm, chromium);
  t.after(async () => {
    await fechar();
    await servidor.fechar();
    await outraOrigem.fechar();
    fs.rmSync(visitante, { recursive: true, force: true });
  });

  const abrir = async (endereco) => {
    const pagina = await navegador.newPage();
    pagina.erros = [];
    pagina.on('pageerror', (erro) => pagina.erros.push(erro.message));
    await pagina.evaluateOnNewDocument(ajudasNaPagina);
    await pagina.goto(endereco, { waitUntil: 'load' });
    return pagina;
  };
  const ligado = (pagina) => pagina.$eval('#alargado', (caixa) => caixa.checked);

  await t.test('off by default: TREE is no command and DIR *.EXE lists the whole folder', async () => {
    const pagina = await abrir(servidor.endereco);
    const { quando, comando, ecra } = ferramentas(pagina);
    await quando('C:\\ > ');
    assert.equal(await ligado(pagina), false);
    await comando('tree', invalido);
    await comando('dir *.exe', 'CONFIG.SYS');
    assert.ok(!(await ecra()).some((linha) => linha.includes('Modo alargado')));
    assert.deepEqual(pagina.erros, []);
    await pagina.close();
  });

  await t.test('?alargado=1 turns it on, and the browser remembers it', async () => {
    const pagina = await abrir(`${servidor.endereco}?alargado=1`);
    const { quando, comando } = ferramentas(pagina);
    await quando('C:\\ > ');
    assert.equal(await ligado(pagina), true);
    await comando('tree', '└───UTILS');
    await comando('dir /s /b relat*.doc', 'C:\\DOCUMENT\\RELATÓRI.DOC');
    await pagina.close();
    // A click on the switch is what the browser keeps; the link's word holds for its own visit.
    const outra = await abrir(servidor.endereco);
    await ferramentas(outra).quando('C:\\ > ');
    assert.equal(await ligado(outra), false);
    await outra.click('#alargado');
    await ferramentas(outra).comando('tree', '└───UTILS');
    await outra.close();
    const lembrada = await abrir(servidor.endereco);
    await ferramentas(lembrada).quando('C:\\ > ');
    assert.equal(await ligado(lembrada), true);
    await ferramentas(lembrada).comando('help', 'Modo alargado:');
    assert.deepEqual(lembrada.erros, []);
    await lembrada.close();
  });

  await t.test('the switch starts the session again in its mode, and the link to a disk carries it', async () => {
    const pagina = await abrir(`${servidor.endereco}?disco=${encodeURIComponent(outraOrigem.endereco)}&alargado=1`);
    const { quando, noFim, comando } = ferramentas(pagina);
    await quando('D:\\ > ');
    assert.match(await pagina.$eval('#ligacao', (a) => a.getAttribute('href')), /&alargado=1$/);
    await comando('tree', '└───TESTE');
    await pagina.click('#alargado');
    await noFim('D:\\ >');
    assert.equal(await ligado(pagina), false);
    assert.doesNotMatch(await pagina.$eval('#ligacao', (a) => a.getAttribute('href')), /alargado/);
    await comando('tree', invalido);
    await pagina.close();
    const desligada = await abrir(`${servidor.endereco}?alargado=0`);
    await ferramentas(desligada).quando('C:\\ > ');
    assert.equal(await ligado(desligada), false);
    await desligada.close();
  });
});
