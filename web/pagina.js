// The page: a terminal widget, the sample disk beside index.html or the
// visitor's own files, and one session of the shell at a time. The shell's
// console (ConsolaWeb) calls the object of `ConsolaDaPagina` it is given.
'use strict';

(() => {
  const nomes = ['DISCO.TXT', 'DISCOH.TXT', 'VER.TXT'];
  const ctrlC = '\x03';
  const codificador = new TextEncoder();

  const terminal = new Terminal({
    cols: 80,
    rows: 25,
    // The shell writes LF alone, as a DOS text console took it.
    convertEol: true,
    scrollback: 1000,
    screenReaderMode: true,
    fontFamily: '"DejaVu Sans Mono", "Liberation Mono", Consolas, monospace',
    fontSize: 16,
  });
  terminal.open(document.getElementById('terminal'));

  /// The keys and the screen of one session.
  class ConsolaDaPagina {
    constructor() {
      this.codigos = [];
      this.ctrlC = false;
      this.encerrada = false;
      // Whoever waits: called at every key, and at the end of a timed wait.
      this.acordar = null;
    }

    escrever(texto) {
      if (!this.encerrada) terminal.write(texto);
    }

    largura() {
      return terminal.cols;
    }

    /// What the widget sends: Ctrl-C is noted at once and drops the keys
    /// typed before it, as a terminal does; the rest waits to be read.
    receber(dados) {
      dados.split(ctrlC).forEach((parte, i) => {
        if (i > 0) {
          this.ctrlC = true;
          this.codigos = [];
        }
        if (parte) this.codigos.push(codificador.encode(parte));
      });
      if (this.acordar) this.acordar();
    }

    /// The next batch of key codes, at most `maximo` bytes; none at Ctrl-C.
    lerTeclas(maximo) {
      return this.aguardar((acabar) => {
        if (this.ctrlC) acabar(new Uint8Array(0));
        else if (this.codigos.length) acabar(this.tirar(maximo));
      });
    }

    /// Over after `espera_ms`, or at Ctrl-C.
    esperar(esperaMs) {
      let fimDoTempo = false;
      const relogio = setTimeout(() => {
        fimDoTempo = true;
        if (this.acordar) this.acordar();
      }, esperaMs);
      return this.aguardar((acabar) => {
        if (fimDoTempo || this.ctrlC) {
          clearTimeout(relogio);
          acabar();
        }
      });
    }

    esquecerCtrlC() {
      this.ctrlC = false;
    }

    /// A session replaced by another never runs again.
    encerrar() {
      this.encerrada = true;
      this.acordar = null;
    }

    aguardar(verificar) {
      return new Promise((resolver) => {
        if (this.encerrada) return;
        const acabar = (valor) => {
          this.acordar = null;
          resolver(valor);
        };
        this.acordar = () => verificar(acabar);
        this.acordar();
      });
    }

    tirar(maximo) {
      const primeiro = this.codigos[0];
      if (primeiro.length <= maximo) return this.codigos.shift();
      // A long paste goes in parts, cut between characters.
      let corte = maximo;
      while (corte > 0 && (primeiro[corte] & 0xc0) === 0x80) corte--;
      this.codigos[0] = primeiro.subarray(corte);
      return primeiro.subarray(0, corte);
    }
  }

  const estado = document.getElementById('estado');
  const recomecar = document.getElementById('recomecar');
  // Fetched once, so that the page needs no network once it is loaded.
  const programa = fetch('quibrel.wasm')
    .then((resposta) => resposta.arrayBuffer())
    .then((bytes) => WebAssembly.compile(bytes));
  const amostra = lerAmostra();
  let consola = null;
  let ficheirosDaSessao = null;

  terminal.onData((dados) => {
    if (consola) consola.receber(dados);
    else if (dados === '\r' && ficheirosDaSessao) comecar(ficheirosDaSessao);
  });

  async function lerAmostra() {
    const ficheiros = {};
    await Promise.all(nomes.map(async (nome) => {
      try {
        const resposta = await fetch(nome);
        if (resposta.ok) ficheiros[nome] = new Uint8Array(await resposta.arrayBuffer());
      } catch {
        // Not there: the session says so, as at start-up.
      }
    }));
    return ficheiros;
  }

  async function comecar(ficheiros) {
    if (consola) consola.encerrar();
    const esta = new ConsolaDaPagina();
    consola = esta;
    ficheirosDaSessao = ficheiros;
    recomecar.hidden = true;
    terminal.reset();
    terminal.focus();
    const modulo = await programa;
    await criarQuibrel({
      consola: esta,
      ficheiros,
      instantiateWasm(importacoes, pronto) {
        WebAssembly.instantiate(modulo, importacoes).then((instancia) => pronto(instancia, modulo));
        return {};
      },
      onAbort(razao) {
        estado.textContent = `O programa parou: ${razao}`;
      },
      aoAcabar() {
        if (consola !== esta) return;
        consola = null;
        terminal.write('\n[Sess\u00e3o terminada: prima Enter ou \u00abCome\u00e7ar de novo\u00bb.]\n');
        recomecar.hidden = false;
      },
    });
  }

  async function abrir(lista) {
    const ficheiros = {};
    for (const ficheiro of lista) {
      // A folder's own files only, by their names in any case.
      const caminho = (ficheiro.webkitRelativePath || ficheiro.name).split('/');
      const nome = ficheiro.name.toUpperCase();
      if (caminho.length > 2 || !nomes.includes(nome)) continue;
      if (nome in ficheiros && ficheiro.name !== nome) continue;
      ficheiros[nome] = new Uint8Array(await ficheiro.arrayBuffer());
    }
    const abertos = nomes.filter((nome) => nome in ficheiros);
    estado.textContent = abertos.length ? `Abertos: ${abertos.join(', ')}` : 'Nenhum ficheiro com estes nomes';
    comecar(ficheiros);
  }

  for (const id of ['abrir-ficheiros', 'abrir-pasta']) {
    const escolha = document.getElementById(id);
    escolha.addEventListener('change', () => {
      if (escolha.files.length) abrir(Array.from(escolha.files));
      escolha.value = '';
    });
  }
  recomecar.addEventListener('click', () => comecar(ficheirosDaSessao));

  Promise.all([programa, amostra])
    .then(([, ficheiros]) => {
      estado.textContent = 'Disco de exemplo';
      comecar(ficheiros);
    })
    .catch((erro) => {
      estado.textContent = `O programa n\u00e3o carregou: ${erro.message}`;
    });
})();
