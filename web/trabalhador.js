// The shell's side of the page: one session of the module in a Web
// Worker, so that no command, however long, keeps the page from drawing
// or from hearing a key. The page (pagina.js) makes the worker from this
// function's text and the module's, and they talk in messages:
//
//   page -> worker  {tipo: 'comecar', ficheiros: {NOME: Blob}, colunas}
//                   {tipo: 'teclas', dados}       what the widget sent
//                   {tipo: 'desenhado', n}        characters drawn
//   worker -> page  {tipo: 'escrever', texto}
//                   {tipo: 'espera', linhaNova, recebidos}
//                                  the shell waits for keys: at a prompt
//                                  with nothing typed on it yet or not, and
//                                  after how many batches of keys
//                   {tipo: 'acabou'} or {tipo: 'parou'}
//
// The data files are read from the visitor's own files as the shell asks
// for their bytes (WORKERFS), never copied whole into memory.

/* exported trabalhoDoQuibrel */
function trabalhoDoQuibrel() {
  'use strict';

  const ctrlC = '\x03';
  const codificador = new TextEncoder();
  // The characters sent to the widget and not drawn yet: above the high
  // mark the shell waits until the widget is down to the low one.
  const marcaAlta = 256 * 1024;
  const marcaBaixa = 32 * 1024;
  // The longest the shell keeps the worker from its messages.
  const vezDoTrabalhadorMs = 20;

  /// What the module calls as `Module.consola` (web/pagina_do_modulo.cpp).
  class ConsolaDoTrabalhador {
    constructor(colunas) {
      this.colunas = colunas;
      this.codigos = [];
      this.premido = false;
      this.porDesenhar = 0;
      this.ultimaVez = performance.now();
      this.recebidos = 0;
      // The line read began and no key has been taken for it.
      this.linhaNova = false;
      // Whoever waits: called at every key, at the end of a timed wait and
      // as the widget draws.
      this.acordar = null;
    }

    /// True when the widget is behind by more than the high mark.
    escrever(texto) {
      this.porDesenhar += texto.length;
      postMessage({ tipo: 'escrever', texto });
      return this.porDesenhar > marcaAlta;
    }

    desenhado(n) {
      this.porDesenhar -= n;
      this.avisar();
    }

    /// Over once the widget is down to the low mark, or at Ctrl-C.
    esperarPeloEcra() {
      return this.aguardar((acabar) => {
        if (this.porDesenhar <= marcaBaixa || this.premido) acabar();
      });
    }

    largura() {
      return this.colunas;
    }

    /// What the widget sent: Ctrl-C is noted at once and drops the keys
    /// typed before it, as a terminal does; the rest waits to be read.
    receber(dados) {
      this.recebidos++;
      dados.split(ctrlC).forEach((parte, i) => {
        if (i > 0) {
          this.premido = true;
          this.codigos = [];
        }
        if (parte) this.codigos.push(codificador.encode(parte));
      });
      this.avisar();
    }

    /// The next batch of key codes, at most `maximo` bytes; none at Ctrl-C.
    lerTeclas(maximo) {
      if (!this.premido && !this.codigos.length) {
        postMessage({ tipo: 'espera', linhaNova: this.linhaNova, recebidos: this.recebidos });
      }
      return this.aguardar((acabar) => {
        if (this.premido) acabar(new Uint8Array(0));
        else if (this.codigos.length) acabar(this.tirar(maximo));
      });
    }

    /// Over after `esperaMs`, or at Ctrl-C.
    esperar(esperaMs) {
      let fimDoTempo = false;
      const relogio = setTimeout(() => {
        fimDoTempo = true;
        this.avisar();
      }, esperaMs);
      return this.aguardar((acabar) => {
        if (fimDoTempo || this.premido) {
          clearTimeout(relogio);
          acabar();
        }
      });
    }

    /// 1 at Ctrl-C; 2 when the shell has kept the worker from its
    /// messages long enough.
    ctrlC() {
      if (this.premido) return 1;
      return performance.now() - this.ultimaVez > vezDoTrabalhadorMs ? 2 : 0;
    }

    /// Lets the worker take its messages (keys, what was drawn) and goes on.
    darAVez() {
      return new Promise((continuar) => {
        const canal = new MessageChannel();
        canal.port1.onmessage = () => {
          this.ultimaVez = performance.now();
          continuar();
        };
        canal.port2.postMessage(null);
      });
    }

    /// Called as a line read begins.
    esquecerCtrlC() {
      this.premido = false;
      this.linhaNova = true;
    }

    avisar() {
      if (this.acordar) this.acordar();
    }

    aguardar(verificar) {
      return new Promise((resolver) => {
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
      this.linhaNova = false;
      const primeiro = this.codigos[0];
      if (primeiro.length <= maximo) return this.codigos.shift();
      // A long paste goes in parts, cut between characters.
      let corte = maximo;
      while (corte > 0 && (primeiro[corte] & 0xc0) === 0x80) corte--;
      this.codigos[0] = primeiro.subarray(corte);
      return primeiro.subarray(0, corte);
    }
  }

  let consola = null;

  self.onmessage = (evento) => {
    const mensagem = evento.data;
    if (mensagem.tipo === 'comecar') {
      consola = new ConsolaDoTrabalhador(mensagem.colunas);
      const blobs = Object.entries(mensagem.ficheiros).map(([name, data]) => ({ name, data }));
      criarQuibrel({
        consola,
        blobs,
        arguments: mensagem.argumentos || [],
        aoAcabar: () => postMessage({ tipo: 'acabou' }),
        onAbort: () => postMessage({ tipo: 'parou' }),
      });
      return;
    }
    if (!consola) return;
    if (mensagem.tipo === 'teclas') {
      consola.receber(mensagem.dados);
    } else if (mensagem.tipo === 'desenhado') {
      consola.desenhado(mensagem.n);
    }
  };
}
