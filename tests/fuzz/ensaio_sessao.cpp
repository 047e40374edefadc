#include "ensaio_sessao.h"

#include <array>
#include <cstdint>

#include "disk/estado_shell.h"
#include "falsos/consola_memoria.h"
#include "falsos/ficheiros_memoria.h"
#include "shell/sessao.h"

namespace quibrel::ensaio {

namespace {

constexpr std::array<const char*, 3> nomes = {"DISCO.TXT", "DISCOH.TXT", "VER.TXT"};
constexpr std::int16_t maximo_atrazo_ms = 2000;

/// The script and the data files that an input holds.
struct Partes {
  std::string guiao;
  // Views into the input, so its bytes must stay alive while these are used; Corrida makes its own
  // copies.
  std::array<std::string_view, nomes.size()> ficheiros;
  std::size_t presentes = 0;
};

/// One run of the session, on a console and files whose reads give whole
/// buffers or, with `bytes_por_leitura`, at most that many bytes each; with
/// `passa`, the files pass over the lines a search need not read.
struct Corrida {
  Corrida(const Partes& partes, std::size_t bytes_por_leitura, bool passa = false)
      : consola(partes.guiao, bytes_por_leitura),
        ficheiros({}, bytes_por_leitura, passa),
        shell(consola, ficheiros) {
    for (std::size_t i = 0; i < partes.presentes; ++i) {
      ficheiros.ficheiros[nomes[i]] = std::string(partes.ficheiros[i]);
    }
  }

  ConsolaMemoria consola;
  FicheirosMemoria ficheiros;
  // Declared last because it is built from the console and the files, and members are initialised
  // in declaration order.
  Shell shell;
};

// Cuts at three separators at most, so later ones stay inside VER.TXT. "dir" + separator + "abc"
// gives the script "dir", presentes 1 and DISCO.TXT "abc"; a separator at the very end gives a
// file that is present but empty.
Partes separar(std::string_view entrada) {
  Partes partes;
  std::array<std::string_view, nomes.size() + 1> pedacos;
  for (; partes.presentes < nomes.size(); ++partes.presentes) {
    const auto fim = entrada.find(separador);
    if (fim == std::string_view::npos) break;
    pedacos[partes.presentes] = entrada.substr(0, fim);
    entrada.remove_prefix(fim + 1);
  }
  pedacos[partes.presentes] = entrada;
  partes.guiao = pedacos[0];
  for (std::size_t i = 0; i < partes.presentes; ++i) partes.ficheiros[i] = pedacos[i + 1];
  return partes;
}

std::optional<std::string> verificar(const Shell& shell, std::size_t passo) {
  const std::string onde = " after command " + std::to_string(passo);
  if (shell.path.size() > maximo_de_caracteres) {
    return "path holds " + std::to_string(shell.path.size()) + " characters" + onde;
  }
  if (shell.tempo_de_atrazo < 0 || shell.tempo_de_atrazo > maximo_atrazo_ms) {
    return "tempo_de_atrazo is " + std::to_string(shell.tempo_de_atrazo) + onde;
  }
  return std::nullopt;
}

/// Reads cut short, or lines passed over, must change nothing the user
/// sees or the shell keeps; `diferenca` names which.
std::optional<std::string> comparar(const Corrida& inteira, const Corrida& outra, std::size_t passo,
                                    const char* diferenca) {
  const bool igual = inteira.consola.saida == outra.consola.saida &&
                     inteira.consola.esperas == outra.consola.esperas &&
                     inteira.consola.teclas == outra.consola.teclas && inteira.shell.path == outra.shell.path &&
                     inteira.shell.vol_label == outra.shell.vol_label;
  if (igual) return std::nullopt;
  return std::string(diferenca) + " change what command " + std::to_string(passo) + " does";
}

/// The first byte of an input, or 0 when it is empty.
unsigned tirar_byte(std::string_view& entrada) {
  if (entrada.empty()) return 0;
  // Through unsigned char, so that byte 0xFF gives 255 even where char is signed.
  const unsigned byte = static_cast<unsigned char>(entrada.front());
  entrada.remove_prefix(1);
  return byte;
}

/// One mode's session, three times in step: whole reads, short reads, and a
/// source that passes over every line it may.
std::optional<std::string> ensaiar_no_modo(const Partes& partes, int ctrl_c_na_espera, std::size_t bytes_por_leitura,
                                           Modo modo) {
  Corrida inteira(partes, 0);
  Corrida cortada(partes, bytes_por_leitura);
  Corrida passada(partes, bytes_por_leitura, true);
  inteira.shell.modo = modo;
  cortada.shell.modo = modo;
  passada.shell.modo = modo;
  arranque(inteira.shell);
  arranque(cortada.shell);
  arranque(passada.shell);
  if (auto falha = verificar(inteira.shell, 0)) return falha;
  if (auto falha = comparar(inteira, cortada, 0, "short reads")) return falha;
  if (auto falha = comparar(inteira, passada, 0, "lines passed over")) return falha;

  // Every command but the last takes at least one byte of the script.
  for (std::size_t passo = 1;; ++passo) {
    inteira.consola.esquecer_o_escrito();
    cortada.consola.esquecer_o_escrito();
    passada.consola.esquecer_o_escrito();
    inteira.consola.ctrl_c_daqui_a_esperas = ctrl_c_na_espera;
    cortada.consola.ctrl_c_daqui_a_esperas = ctrl_c_na_espera;
    passada.consola.ctrl_c_daqui_a_esperas = ctrl_c_na_espera;
    const bool continua = passo_do_ciclo(inteira.shell);
    const bool continua_cortada = passo_do_ciclo(cortada.shell);
    const bool continua_passada = passo_do_ciclo(passada.shell);
    if (auto falha = verificar(inteira.shell, passo)) return falha;
    if (auto falha = comparar(inteira, cortada, passo, "short reads")) return falha;
    if (auto falha = comparar(inteira, passada, passo, "lines passed over")) return falha;
    if (continua != continua_cortada || continua != continua_passada) {
      return "short reads or lines passed over change whether command " + std::to_string(passo) + " ends the session";
    }
    if (!continua) return std::nullopt;
    if (passo > partes.guiao.size()) {
      return "the session outlived its script of " + std::to_string(partes.guiao.size()) + " bytes";
    }
  }
}

}  // namespace

std::optional<std::string> ensaiar_sessao(std::string_view entrada) {
  const int ctrl_c_na_espera = static_cast<int>(tirar_byte(entrada));
  const std::size_t bytes_por_leitura = tirar_byte(entrada) + 1;
  const Partes partes = separar(entrada);
  if (auto falha = ensaiar_no_modo(partes, ctrl_c_na_espera, bytes_por_leitura, Modo::normal)) return falha;
  if (auto falha = ensaiar_no_modo(partes, ctrl_c_na_espera, bytes_por_leitura, Modo::alargado)) {
    return "in the extended mode: " + *falha;
  }
  return std::nullopt;
}

std::string saida_da_sessao(std::string_view entrada) {
  const int ctrl_c_na_espera = static_cast<int>(tirar_byte(entrada));
  tirar_byte(entrada);
  const Partes partes = separar(entrada);
  Corrida corrida(partes, 0);
  arranque(corrida.shell);
  for (std::size_t passo = 0; passo <= partes.guiao.size(); ++passo) {
    corrida.consola.ctrl_c_daqui_a_esperas = ctrl_c_na_espera;
    if (!passo_do_ciclo(corrida.shell)) break;
  }
  return corrida.consola.saida;
}

}  // namespace quibrel::ensaio
