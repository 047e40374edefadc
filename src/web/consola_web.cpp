#include "web/consola_web.h"

#include "texto/tecla.h"

namespace quibrel {

namespace {
constexpr std::size_t maximo_de_codigos_de_uma_vez = 4096;
}  // namespace

ConsolaWeb::ConsolaWeb(Pagina& pagina, const ConversorCp860& conversor)
    : pagina_(pagina),
      saida_([this](std::string_view utf8) { pagina_.escrever(utf8); }, EcraDos(conversor)),
      editor_(conversor) {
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
    editor_.comecar(prompt, completar, maximo, pagina_.largura(), saida_.coluna(), ecra);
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
  if (!interrompido() && !proxima_tecla()) mostrar_ctrl_c("\r\n");
}

void ConsolaWeb::esperar(int espera_ms) {
  if (espera_ms <= 0 || interrompido()) return;
  descarregar();
  pagina_.esperar(espera_ms);
  interrompido();
}

bool ConsolaWeb::interrompido() {
  if (!pagina_.ctrl_c()) return false;
  // Shown as soon as it is seen, on a line of its own end, as a terminal
  // shows it when it is pressed.
  mostrar_ctrl_c("\r\n");
  return true;
}

std::optional<std::string> ConsolaWeb::proxima_tecla() {
  while (teclas_.empty()) {
    const std::string codigos = pagina_.ler_teclas(maximo_de_codigos_de_uma_vez);
    if (pagina_.ctrl_c()) return std::nullopt;
    teclas_ += codigos;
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
  // After what was written before it was seen.
  saida_.mostrar_ctrl_c(depois);
  descarregar();
}

void ConsolaWeb::esquecer_ctrl_c() {
  pagina_.esquecer_ctrl_c();
  saida_.esquecer_ctrl_c();
}

}  // namespace quibrel
