#pragma once

#include <functional>
#include <memory>
#include <string>

#include "consola/consola.h"
#include "ficheiros/ficheiros_dados.h"

namespace quibrel {

/// A session on a console; `sem_dados` is what it calls when start-up found
/// none of the data files.
using SessaoNaConsola = std::function<int(Consola& consola, const std::function<void()>& sem_dados)>;

/// Runs `sessao` on the console that this process's standard input and
/// output call for, and sends out all it wrote; its exit status. Both a
/// terminal: the terminal console, where `sem_dados` writes `dica` to
/// standard error after what the session wrote so far. Otherwise the bytes
/// go out and come in as they are, as UTF-8 when only standard output is a
/// terminal, and `sem_dados` does nothing. Built for a web page
/// (consola_do_processo_web.cpp): the page's terminal, or piped bytes under
/// node, and `sem_dados` does nothing either way (the page itself says how
/// to open a picture).
int correr_na_consola_do_processo(const SessaoNaConsola& sessao, const std::string& dica);

/// The data files of the working directory, read as this build reads its
/// files: natively with read(2); in a web page from the visitor's files,
/// passing over the lines the page already knows a search need not read.
std::unique_ptr<FicheirosDados> ficheiros_do_processo();

/// Makes `pasta` the working directory: 0, or the errno when it cannot be
/// entered.
int entrar_na_pasta(const std::string& pasta);

}  // namespace quibrel
