#pragma once

// In-process runs of the tool, and the folder and file helpers of the shell's tests.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "codificacao_teste.h"
#include "comum/destino.h"
#include "pasta_teste.h"
#include "programa/programa.h"

namespace quibrel::mkdisco::teste {

namespace fs = std::filesystem;

using quibrel::teste::escrever_ficheiro;
using quibrel::teste::ler_ficheiro;
using quibrel::teste::PastaTemporaria;

/// The lines joined with CR LF, each ended by one.
inline std::string com_crlf(std::initializer_list<std::string_view> linhas) {
  std::string texto;
  for (const auto linha : linhas) texto.append(linha).append("\r\n");
  return texto;
}

/// `texto` (UTF-8) in another encoding, by glibc's iconv.
inline std::string codificar(std::string_view texto, const char* para) {
  auto codificado = quibrel::teste::em_codificacao(texto, para);
  EXPECT_TRUE(codificado) << para;
  return codificado.value_or(std::string());
}

/// A local date and time, in the parts the C library holds it in.
inline std::tm partes_locais(int ano, int mes, int dia, int hora, int minuto, int segundo = 0) {
  std::tm partes{};
  partes.tm_year = ano - 1900;
  partes.tm_mon = mes - 1;
  partes.tm_mday = dia;
  partes.tm_hour = hora;
  partes.tm_min = minuto;
  partes.tm_sec = segundo;
  partes.tm_isdst = -1;
  return partes;
}

/// The instant of a local date and time.
inline std::time_t hora_local(int ano, int mes, int dia, int hora, int minuto, int segundo = 0) {
  std::tm partes = partes_locais(ano, mes, dia, hora, minuto, segundo);
  return std::mktime(&partes);
}

/// The arguments as one line, to name a failed case.
template <typename Argumentos>
std::string linha_de_comando(const Argumentos& argumentos) {
  std::string linha;
  for (const auto& argumento : argumentos) linha.append(linha.empty() ? "" : " ").append(argumento);
  return linha;
}

struct DestinoEmMemoria : Destino {
  std::string texto;
  void escrever(std::string_view bytes) override { texto += bytes; }
};

struct Execucao {
  int estado;
  std::string saida;
  std::string erros;
};

/// The tool run in this process, with its output and messages captured;
/// its clock stopped at `agora` when given.
inline Execucao correr_em_processo(const std::vector<std::string>& argumentos,
                                   std::optional<std::timespec> agora = std::nullopt) {
  RegistoDeTemporarios temporarios;
  Execucao execucao{};
  Ambiente ambiente{[&](std::string_view texto) {
                      execucao.saida += texto;
                      return true;
                    },
                    [&](std::string_view texto) { execucao.erros += texto; }, false,
                    temporarios};
  if (agora) ambiente.relogio = [&] { return *agora; };
  const std::vector<std::string_view> vistas(argumentos.begin(), argumentos.end());
  execucao.estado = correr(vistas, ambiente);
  return execucao;
}

/// Runs `comando` in the shell; its exit status, or -1 when it did not exit.
inline int correr_comando(const std::string& comando) {
  const int estado = std::system(comando.c_str());
  return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

inline std::string entre_plicas(const fs::path& caminho) { return "'" + caminho.string() + "'"; }

/// The real tool run by the shell, `antes` put before it (variables, a
/// wrapper such as prlimit), with its output and messages captured.
inline Execucao correr_programa(const std::string& antes, const std::vector<std::string>& argumentos,
                                const std::filesystem::path& programa = MKDISCO_BIN) {
  const PastaTemporaria registo;
  std::string comando = antes + " " + entre_plicas(programa);
  for (const auto& argumento : argumentos) comando += " " + entre_plicas(argumento);
  comando += " > " + entre_plicas(registo.caminho() / "saida") + " 2> " +
             entre_plicas(registo.caminho() / "erros");
  Execucao execucao{};
  execucao.estado = correr_comando(comando);
  execucao.saida = ler_ficheiro(registo.caminho() / "saida");
  execucao.erros = ler_ficheiro(registo.caminho() / "erros");
  return execucao;
}

/// The tool run without privileges, so that the modes of folders hold: in
/// this process, or as nobody when the tests run as root, `pasta` then
/// opened to everyone.
inline Execucao correr_sem_privilegios(const fs::path& pasta, const std::vector<std::string>& argumentos) {
  if (geteuid() != 0) return correr_em_processo(argumentos);
  fs::permissions(pasta, fs::perms::all, fs::perm_options::add);
  return correr_programa("setpriv --reuid=65534 --regid=65534 --clear-groups", argumentos,
                         quibrel::teste::ao_alcance_de_todos(MKDISCO_BIN));
}

/// The names in `pasta`, sorted.
inline std::vector<std::string> nomes_em(const fs::path& pasta) {
  std::vector<std::string> nomes;
  for (const auto& entrada : fs::directory_iterator(pasta)) nomes.push_back(entrada.path().filename());
  std::sort(nomes.begin(), nomes.end());
  return nomes;
}

/// The three data files of an old listing, each holding its own name.
inline void escrever_listagem_antiga(const fs::path& pasta) {
  for (const char* nome : {"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}) escrever_ficheiro(pasta / nome, nome);
}

/// Whether `pasta` holds the old listing still, and nothing else.
inline void esperar_listagem_antiga(const fs::path& pasta) {
  EXPECT_EQ(nomes_em(pasta), (std::vector<std::string>{"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}));
  for (const char* nome : {"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}) EXPECT_EQ(ler_ficheiro(pasta / nome), nome);
}

}  // namespace quibrel::mkdisco::teste
