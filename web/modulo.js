// Put at the start of the module (--pre-js). Before main runs, the data
// files become read-only files of its working folder, where the shell
// opens them: in the page's worker the visitor's `blobs` ([{name, data}]),
// read as the shell asks for their bytes; under node the `ficheiros`
// ({NOME: bytes}) whoever starts the module gives.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/disco');
  if (Module['blobs']) {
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
