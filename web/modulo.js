// Put at the start of the module (--pre-js). Before main runs, the data
// files that whoever starts the module gives as `ficheiros` ({NOME: bytes})
// become read-only files of its working folder, where the shell opens them.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.mkdir('/disco');
  var ficheiros = Module['ficheiros'] || {};
  Object.keys(ficheiros).forEach(function (nome) {
    // The module only reads them, so it may keep the caller's bytes.
    FS.writeFile('/disco/' + nome, ficheiros[nome], { canOwn: true });
    FS.chmod('/disco/' + nome, 292 /* 0444 */);
  });
  FS.chdir('/disco');
});
