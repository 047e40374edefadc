#include "web/consola_web.h"

#include "texto/tecla.h"

namespace quibrel {

namespace {

constexpr std::size_t limite_do_buffer_de_saida = 64 * 1024;
constexpr std::size_t maximo_de_codigos_de_uma_vez = 4096;
// On a line of its own end, as a terminal shows it.
constexpr std::string_view ctrl_c_no_ecra = "^C\r\n";

}  // namespace

ConsolaWeb::ConsolaWeb(Pagina& pagina, const ConversorCp860& conversor)
    : pagina_(pagina), ecra_(conversor), editor_(conversor) {}

ConsolaWeb::~ConsolaWeb() { descarregar(); }

void ConsolaWeb::escrever(std::string_view texto) {
  if (por_enviar_.size() + texto.size() > limite_do_buffer_de_saida) descarregar();
  por_enviar_ += texto;
}

void ConsolaWeb::descarregar() {
  if (por_enviar_.empty()) return;
  std::string utf8;
  ecra_.desenhar(por_enviar_, utf8);
  enviar(utf8);
  por_enviar_.clear();
}

void ConsolaWeb::enviar(std::string_view utf8) {
  if (!utf8.empty()) pagina_.escrever(utf8);
}

std::optional<std::string> ConsolaWeb::ler_linha(std::string_view prompt, const Completador& completar,
                                                 std::size_t maximo) {
  descarregar();
  // A new command: its output may ring once.
  ecra_.nova_ordem();
  for (;;) {
    esquecer_ctrl_c();
    std::string ecra;
    editor_.comecar(prompt, completar, maximo, pagina_.largura(), ecra);
    enviar(ecra);
    while (const auto tecla = proxima_tecla()) {
      ecra.clear();
      const auto resultado = editor_.tecla(*tecla, ecra);
      enviar(ecra);
      if (resultado == EditorDeTeclas::Resultado::linha) {
        // The line's end left the cursor at the start of a line.
        ecra_.inicio_da_linha();
        return editor_.linha();
      }
      if (resultado == EditorDeTeclas::Resultado::fim) return std::nullopt;
    }
    ecra.clear();
    editor_.ir_para_o_fim(ecra);
    enviar(ecra);
    mostrar_ctrl_c();
  }
}

void ConsolaWeb::limpar_ecra() {
  descarregar();
  enviar(sequencia_limpar_ecra);
  ecra_.inicio_da_linha();
}

void ConsolaWeb::esperar_tecla() {
  descarregar();
  if (!interrompido() && !proxima_tecla()) mostrar_ctrl_c();
}

void ConsolaWeb::esperar(int espera_ms) {
  if (espera_ms <= 0 || interrompido()) return;
  descarregar();
  pagina_.esperar(espera_ms);
  interrompido();
}

bool ConsolaWeb::interrompido() {
  if (!pagina_.ctrl_c()) return false;
  // Shown as soon as it is seen, as a terminal shows it when it is pressed.
  mostrar_ctrl_c();
  return true;
}

std::optional<std::string> ConsolaWeb::proxima_tecla() {
  while (teclas_.empty()) {
    const std::string codigos = pagina_.ler_teclas(maximo_de_codigos_de_uma_vez);
    if (pagina_.ctrl_c()) return std::nullopt;
    teclas_ += codigos;
  }
  std::size_t tamanho = 1;
  while (tamanho < teclas_.size() && !tecla_completa(std::string_view(teclas_).substr(0, tamanho))) ++tamanho;
  std::string tecla = teclas_.substr(0, tamanho);
  teclas_.erase(0, tamanho);
  return tecla;
}

void ConsolaWeb::mostrar_ctrl_c() {
  // Ctrl-C drops what was typed ahead, as a terminal does.
  teclas_.clear();
  if (ctrl_c_mostrado_) return;
  // After what was written before it was seen.
  descarregar();
  enviar(ctrl_c_no_ecra);
  ecra_.inicio_da_linha();
  ctrl_c_mostrado_ = true;
}

void ConsolaWeb::esquecer_ctrl_c() {
  pagina_.esquecer_ctrl_c();
  ctrl_c_mostrado_ = false;
}

}  // namespace quibrel
