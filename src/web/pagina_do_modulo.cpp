#include "web/pagina_do_modulo.h"

#include <emscripten.h>

// Every call from the module into the page's script: web/trabalhador.js
// says what each of `Module.consola`'s methods does.

EM_JS(int, web_ha_pagina, (), { return Module.consola ? 1 : 0; });

EM_JS(void, web_sessao_acabou, (int estado), {
  if (Module.aoAcabar) Module.aoAcabar(estado);
});

// True when the screen is behind by more than it should be.
EM_JS(int, web_escrever, (const char* utf8, int tamanho), {
  return Module.consola.escrever(UTF8ToString(utf8, tamanho)) ? 1 : 0;
});

EM_ASYNC_JS(void, web_esperar_pelo_ecra, (), { await Module.consola.esperarPeloEcra(); });

EM_JS(int, web_largura, (), { return Module.consola.largura(); });

EM_ASYNC_JS(int, web_ler_teclas, (char* destino, int maximo), {
  const codigos = await Module.consola.lerTeclas(maximo);
  HEAPU8.set(codigos, destino);
  return codigos.length;
});

EM_ASYNC_JS(void, web_esperar, (int espera_ms), { await Module.consola.esperar(espera_ms); });

// 1 at Ctrl-C; 2 when the page has waited long enough for its turn.
EM_JS(int, web_ctrl_c, (), { return Module.consola.ctrlC(); });

EM_ASYNC_JS(void, web_dar_a_vez, (), { await Module.consola.darAVez(); });

EM_JS(void, web_esquecer_ctrl_c, (), { Module.consola.esquecerCtrlC(); });

namespace quibrel {

namespace {
constexpr int ctrl_c_veio = 1;
constexpr int vez_da_pagina = 2;
}  // namespace

bool PaginaDoModulo::ha_pagina() { return web_ha_pagina() != 0; }

void PaginaDoModulo::sessao_acabou(int estado) { web_sessao_acabou(estado); }

bool PaginaDoModulo::escrever(std::string_view utf8) {
  return web_escrever(utf8.data(), static_cast<int>(utf8.size())) != 0;
}

void PaginaDoModulo::esperar_pelo_ecra() { web_esperar_pelo_ecra(); }

std::size_t PaginaDoModulo::largura() { return static_cast<std::size_t>(web_largura()); }

std::string PaginaDoModulo::ler_teclas(std::size_t maximo) {
  std::string codigos(maximo, '\0');
  codigos.resize(static_cast<std::size_t>(web_ler_teclas(codigos.data(), static_cast<int>(maximo))));
  return codigos;
}

void PaginaDoModulo::esperar(int espera_ms) { web_esperar(espera_ms); }

bool PaginaDoModulo::ctrl_c() {
  int resposta = web_ctrl_c();
  if (resposta == vez_da_pagina) {
    web_dar_a_vez();
    resposta = web_ctrl_c();
  }
  return resposta == ctrl_c_veio;
}

void PaginaDoModulo::esquecer_ctrl_c() { web_esquecer_ctrl_c(); }

}  // namespace quibrel
