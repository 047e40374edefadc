// Put at the start of the module (--pre-js). Before main runs, the data
// files become read-only files of its working folder, where the shell
// opens them: in the page's worker the visitor's `blobs` ([{name, data}]),
// read as the shell asks for their bytes; under node the `ficheiros`
// ({NOME: bytes}) whoever starts the module gives.

// Each read of a visitor's file costs the worker a trip to the browser
// whatever its size, so the shell's small reads are served from one large
// read ahead of them, one for each file. A file up to `inteiroAte` is read
// whole, once: every command searches it again.
var leituraAdiante = 16 * 1024 * 1024;
var inteiroAte = 128 * 1024 * 1024;

function lerAdiante(stream, buffer, offset, length, position) {
  var no = stream.node;
  var lido = no.lidoAdiante;
  if (!lido || position < lido.inicio || position + length > lido.inicio + lido.bytes.length) {
    var tamanho = no.contents.size;
    if (position >= tamanho) return 0;
    var inteiro = tamanho <= inteiroAte;
    var inicio = inteiro ? 0 : position;
    var fim = inteiro ? tamanho : Math.min(tamanho, position + Math.max(length, leituraAdiante));
    lido = no.lidoAdiante = {
      inicio: inicio,
      bytes: new Uint8Array(WORKERFS.reader.readAsArrayBuffer(no.contents.slice(inicio, fim))),
    };
  }
  var desde = position - lido.inicio;
  var n = Math.min(length, lido.bytes.length - desde);
  buffer.set(lido.bytes.subarray(desde, desde + n), offset);
  return n;
}

Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/disco');
  if (Module['blobs']) {
    WORKERFS.stream_ops.read = lerAdiante;
    FS.mount(WORKERFS, { blobs: Module['blobs'] }, '/disco');
  } else {
    var ficheiros = Module['ficheiros'] || {};
    Object.keys(ficheiros).forEach(function (nome) {
      // The module only reads them, so it may keep the caller's bytes.
      FS.writeFile('/disco/' + nome, ficheiros[nome], { canOwn: true });
      FS.chmod('/disco/' + nome, 292 /* 0444 */);
    });
  }
  FS.chdir('/disco');
});
