// The web build's data files: the module's working folder, where the
// page's worker mounts the visitor's files (web/modulo.js). The worker
// notes, as it first reads each part of a file, where the bytes a search
// asks about stand; a search then passes over the parts it need not read.

#include "web/ficheiros_da_pagina.h"

#include <emscripten.h>

#include <cstdint>
#include <memory>

#include "ficheiros/ficheiros_pasta.h"
#include "ficheiros/fonte_descritor.h"

// How far the file open as `fd` goes on from where it is read, in whole
// lines that hold neither `a` nor `b`, as far as the worker knows; 0 for a
// file it does not read itself.
EM_JS(double, web_linhas_sem, (int fd, int a, int b), {
  return Module.linhasSem ? Module.linhasSem(fd, a, b) : 0;
});

namespace quibrel {

namespace {

class FonteDaPagina : public FonteDescritor {
 public:
  FonteDaPagina(int fd, std::uint64_t tamanho) : FonteDescritor(fd, true, tamanho) {}

  std::uint64_t passar_linhas_sem(char a, char b) override {
    const double n = web_linhas_sem(descritor(), static_cast<unsigned char>(a), static_cast<unsigned char>(b));
    return avancar(static_cast<std::uint64_t>(n));
  }
};

std::unique_ptr<FonteBytes> fonte_da_pagina(int fd, std::uint64_t tamanho) {
  return std::make_unique<FonteDaPagina>(fd, tamanho);
}

}  // namespace

std::unique_ptr<FicheirosDados> ficheiros_da_pagina() { return std::make_unique<FicheirosPasta>(".", fonte_da_pagina); }

}  // namespace quibrel
