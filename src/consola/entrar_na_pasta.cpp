// Shared by the native and the web builds.
#include <unistd.h>

#include <cerrno>

#include "consola/consola_do_processo.h"

namespace quibrel {

int entrar_na_pasta(const std::string& pasta) { return ::chdir(pasta.c_str()) == 0 ? 0 : errno; }

}  // namespace quibrel
