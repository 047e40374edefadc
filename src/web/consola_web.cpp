#include "web/consola_web.h"

#include <emscripten.h>

#include "texto/tecla.h"

// The page's side of the console, `Module.consola`: see web/pagina.js.

EM_JS(void, web_escrever, (const char* utf8, int tamanho), {
  Module.consola.escrever(UTF8ToString(utf8, tamanho));
});

EM_JS(int, web_largura, (), { return Module.consola.largura(); });

// Waits for the next batch of key codes; none when Ctrl-C came first.
EM_ASYNC_JS(int, web_ler_teclas, (char* destino, int maximo), {
  const codigos = await Module.consola.lerTeclas(maximo);
  HEAPU8.set(codigos, destino);
  return codigos.length;
});

// Returns early at Ctrl-C.
EM_ASYNC_JS(void, web_esperar, (int espera_ms), { await Module.consola.esperar(espera_ms); });

EM_JS(int, web_ctrl_c, (), { return Module.consola.ctrlC ? 1 : 0; });

EM_JS(void, web_esquecer_ctrl_c, (), { Module.consola.esquecerCtrlC(); });

namespace quibrel {

namespace {

constexpr std::size_t maximo_de_codigos_de_uma_vez = 4096;

void enviar(std::string_view utf8) { web_escrever(utf8.data(), static_cast<int>(utf8.size())); }

}  // namespace

ConsolaWeb::ConsolaWeb(const ConversorCp860& conversor) : saida_(enviar, EcraDos(conversor)), editor_(conversor) {
  editor_.ao_listar_muito([this](std::string_view bytes) { saida_.escrever_da_consola(bytes); });
}

ConsolaWeb::~ConsolaWeb() { descarregar(); }

void ConsolaWeb::escrever(std::string_view texto) { saida_.escrever(texto); }

void ConsolaWeb::descarregar() { saida_.descarregar(); }

std::optional<std::string> ConsolaWeb::ler_linha(std::string_view prompt, const Completador& completar,
                                                 std::size_t maximo) {
  descarregar();
  // A new command: its output may ring once.
  saida_.nova_ordem();
  for (;;) {
    esquecer_ctrl_c();
    std::string ecra;
    editor_.comecar(prompt, completar, maximo, static_cast<std::size_t>(web_largura()), saida_.coluna(), ecra);
    saida_.escrever_da_consola(ecra);
    descarregar();
    while (const auto tecla = proxima_tecla()) {
      ecra.clear();
      const auto resultado = editor_.tecla(*tecla, ecra);
      saida_.escrever_da_consola(ecra);
      descarregar();
      if (resultado == EditorDeTeclas::Resultado::continua) continue;
      // The line's end left the cursor at the start of a line.
      saida_.inicio_da_linha();
      if (resultado == EditorDeTeclas::Resultado::linha) return editor_.linha();
      return std::nullopt;
    }
    ecra.clear();
    editor_.ir_para_o_fim(ecra);
    saida_.escrever_da_consola(ecra);
    mostrar_ctrl_c("\r\n");
  }
}

void ConsolaWeb::limpar_ecra() {
  saida_.escrever_da_consola(sequencia_limpar_ecra);
  saida_.inicio_da_linha();
  descarregar();
}

void ConsolaWeb::esperar_tecla() {
  descarregar();
  if (interrompido()) return;
  if (!proxima_tecla()) mostrar_ctrl_c({});
}

void ConsolaWeb::esperar(int espera_ms) {
  if (espera_ms <= 0 || interrompido()) return;
  descarregar();
  web_esperar(espera_ms);
  if (interrompido()) mostrar_ctrl_c({});
}

bool ConsolaWeb::interrompido() { return web_ctrl_c() != 0; }

std::optional<std::string> ConsolaWeb::proxima_tecla() {
  while (teclas_.empty()) {
    char codigos[maximo_de_codigos_de_uma_vez];
    const int recebidos = web_ler_teclas(codigos, static_cast<int>(sizeof codigos));
    if (interrompido()) return std::nullopt;
    teclas_.append(codigos, static_cast<std::size_t>(recebidos));
  }
  // Where a batch ends, so does its last key.
  std::size_t tamanho = tamanho_da_tecla(teclas_);
  if (tamanho == 0) tamanho = teclas_.size();
  std::string tecla = teclas_.substr(0, tamanho);
  teclas_.erase(0, tamanho);
  return tecla;
}

void ConsolaWeb::mostrar_ctrl_c(std::string_view depois) {
  // Ctrl-C drops what was typed ahead, as a terminal does.
  teclas_.clear();
  saida_.mostrar_ctrl_c(depois);
  descarregar();
}

void ConsolaWeb::esquecer_ctrl_c() {
  web_esquecer_ctrl_c();
  saida_.esquecer_ctrl_c();
}

}  // namespace quibrel
