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

/// Runs `sessao` on the console this process calls for, and sends out all
/// it wrote; its exit status. Each build has its own half, which CMake
/// picks: the native one (consola_do_processo_nativa.cpp) or the web
/// page's (consola_do_processo_web.cpp).
int correr_na_consola_do_processo(const SessaoNaConsola& sessao, const std::string& dica);

/// The data files of the working directory, read as this build reads its
/// files: natively with read(2); in a web page from the visitor's files,
/// passing over the lines the page already knows a search need not read.
std::unique_ptr<FicheirosDados> ficheiros_do_processo();

}  // namespace quibrel
