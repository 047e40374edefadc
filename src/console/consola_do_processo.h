#pragma once

#include <functional>

#include "console/consola.h"

namespace quibrel {

/// Runs `sessao` on the console that this process's standard input and
/// output call for, and sends out all it wrote; its exit status. Both a
/// terminal: the terminal console. Otherwise the bytes go out and come in
/// as they are, as UTF-8 when only standard output is a terminal. Built
/// for a web page (consola_do_processo_web.cpp): the page's terminal, or
/// piped bytes under node.
int correr_na_consola_do_processo(const std::function<int(Consola&)>& sessao);

}  // namespace quibrel
