#pragma once

// The sample disk, and a session over it that uses every command, to run
// both in the real program and in-process.

#include <filesystem>
#include <string>

#include "pasta_teste.h"
#include "sessao_teste.h"

namespace quibrel::teste {

inline const std::string sessao_da_amostra =
    "dir\ncd dos\ndir /p\n  cd util\ncd..\ncd \\jogos\\a\x80\x8Eo\ndir /ah\ncd\\\ndir /ah\nver\n"
    "delay\ndelay 3000\ncd nada\nhelp\ncls\nsair\n";

inline Ficheiros ficheiros_da_amostra() {
  Ficheiros ficheiros;
  for (const char* nome : {"DISCO.TXT", "DISCOH.TXT", "VER.TXT"}) {
    ficheiros[nome] = ler_ficheiro(std::filesystem::path(QUIBREL_SAMPLES) / nome);
  }
  return ficheiros;
}

/// The whole output of a session in-process on the recording console.
inline std::string em_processo(const Ficheiros& ficheiros, const std::string& guiao, Modo modo = Modo::normal) {
  ConsolaMemoria consola(guiao);
  FicheirosMemoria dados(ficheiros);
  correr_sessao(consola, dados, {}, modo);
  return consola.saida;
}

}  // namespace quibrel::teste
