#include "ensaio_sessao.h"

#include <array>
#include <cstdint>

#include "console/consola_memoria.h"
#include "shell/sessao.h"
#include "shell/shell.h"

namespace quibrel::ensaio {

namespace {

constexpr std::array<const char*, 3> nomes = {"DISCO.TXT", "DISCOH.TXT", "VER.TXT"};
constexpr std::int16_t maximo_atrazo_ms = 2000;

std::optional<std::string> verificar(const Shell& shell, std::size_t passo) {
  const std::string onde = " after command " + std::to_string(passo);
  if (shell.path.size() > maximo_de_caracteres) {
    return "path holds " + std::to_string(shell.path.size()) + " characters" + onde;
  }
  if (shell.comando.size() > maximo_de_caracteres) {
    return "comando holds " + std::to_string(shell.comando.size()) + " characters" + onde;
  }
  if (shell.tempo_de_atrazo < 0 || shell.tempo_de_atrazo > maximo_atrazo_ms) {
    return "tempo_de_atrazo is " + std::to_string(shell.tempo_de_atrazo) + onde;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> ensaiar_sessao(std::string_view entrada) {
  int ctrl_c_na_espera = 0;
  if (!entrada.empty()) {
    ctrl_c_na_espera = static_cast<unsigned char>(entrada.front());
    entrada.remove_prefix(1);
  }
  std::array<std::string_view, nomes.size() + 1> partes;
  std::size_t presentes = 0;
  for (; presentes < nomes.size(); ++presentes) {
    const auto fim = entrada.find(separador);
    if (fim == std::string_view::npos) break;
    partes[presentes] = entrada.substr(0, fim);
    entrada.remove_prefix(fim + 1);
  }
  partes[presentes] = entrada;
  const std::string guiao(partes[0]);

  ConsolaMemoria consola(guiao);
  for (std::size_t i = 0; i < presentes; ++i) consola.ficheiros[nomes[i]] = std::string(partes[i + 1]);
  Shell shell(consola);
  arranque(shell);
  if (auto falha = verificar(shell, 0)) return falha;

  // Every command but the last takes at least one byte of the script.
  for (std::size_t passo = 1;; ++passo) {
    consola.ctrl_c_daqui_a_esperas = ctrl_c_na_espera;
    const bool continua = passo_do_ciclo(shell);
    if (auto falha = verificar(shell, passo)) return falha;
    if (!continua) return std::nullopt;
    if (passo > guiao.size()) return "the session outlived its script of " + std::to_string(guiao.size()) + " bytes";
    // Only the state matters here; what was written goes so memory stays flat.
    consola.saida.clear();
    consola.esperas.clear();
    consola.teclas.clear();
    consola.abertos.clear();
  }
}

}  // namespace quibrel::ensaio
