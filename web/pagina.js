// The page: a terminal widget, the sample disk beside index.html or the
// visitor's own files, and one session of the shell at a time. The shell's
// console (ConsolaWeb) calls the object of `ConsolaDaPagina` it is given.
'use strict';

(() => {
  const nomes = ['DISCO.TXT', 'DISCOH.TXT', 'VER.TXT'];
  const ctrlC = '\x03';
  const codificador = new TextEncoder();
  // The characters sent to the widget and not drawn yet: above the high
  // mark the shell waits until the widget is down to the low one.
  const marcaAlta = 256 * 1024;
  const marcaBaixa = 32 * 1024;
  // The longest the shell keeps the page from its own work.
  const vezDaPaginaMs = 20;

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
      this.premido = false;
      this.encerrada = false;
      // Whoever waits: called at every key, at the end of a timed wait and
      // as the widget draws.
      this.acordar = null;
      this.porDesenhar = 0;
      this.ultimaVez = performance.now();
    }

    /// True when the widget is behind by more than the high mark.
    escrever(texto) {
      if (this.encerrada) return false;
      this.porDesenhar += texto.length;
      terminal.write(texto, () => {
        this.porDesenhar -= texto.length;
        if (this.acordar) this.acordar();
      });
      return this.porDesenhar > marcaAlta;
    }

    /// Over once the widget is down to the low mark, or at Ctrl-C.
    esperarPeloEcra() {
      return this.aguardar((acabar) => {
        if (this.porDesenhar <= marcaBaixa || this.premido) acabar();
      });
    }

    largura() {
      return terminal.cols;
    }

    /// What the widget sends: Ctrl-C is noted at once and drops the keys
    /// typed before it, as a terminal does; the rest waits to be read.
    receber(dados) {
      dados.split(ctrlC).forEach((parte, i) => {
        if (i > 0) {
          this.premido = true;
          this.codigos = [];
        }
        if (parte) this.codigos.push(codificador.encode(parte));
      });
      if (this.acordar) this.acordar();
    }

    /// The next batch of key codes, at most `maximo` bytes; none at Ctrl-C.
    lerTeclas(maximo) {
      return this.aguardar((acabar) => {
        if (this.premido) acabar(new Uint8Array(0));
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
        if (fimDoTempo || this.premido) {
          clearTimeout(relogio);
          acabar();
        }
      });
    }

    /// 1 at Ctrl-C; 2 when the shell has kept the page waiting long enough.
    ctrlC() {
      if (this.premido) return 1;
      return performance.now() - this.ultimaVez > vezDaPaginaMs ? 2 : 0;
    }

    /// Lets the page handle its events (the keys, the drawing) and goes on.
    darAVez() {
      return new Promise((continuar) => {
        const canal = new MessageChannel();
        canal.port1.onmessage = () => {
          this.ultimaVez = performance.now();
          if (!this.encerrada) continuar();
        };
        canal.port2.postMessage(null);
      });
    }

    esquecerCtrlC() {
      this.premido = false;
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
          this.ultimaVez = performance.now();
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
