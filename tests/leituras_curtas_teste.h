#pragma once

// Sources that give a few bytes per read, as pipes and slow disks do, and
// inputs longer than the readers' own buffers: the pieces and the command
// lines must come out exactly as from one whole read.

#include <string>

#include "listagens_teste.h"

namespace quibrel::teste {

/// Longer than both readers' buffers, with lines across every boundary.
inline std::string listagem_grande() {
  std::string texto = inicio_da_listagem;
  for (int i = 0; texto.size() < 70 * 1024; ++i) texto += bloco("C:\\D" + std::to_string(i), i % 40);
  return com_crlf(texto);
}

inline const std::string entradas_de_leitura[] = {
    com_crlf(disco_usual),
    "A\r\nB\x1a" "C\n",
    std::string(300, 'x') + "\r\n" + std::string(80, 'y') + "\r\n\r\r\n",
    std::string(255, 'z') + "\n" + std::string(511, 'w') + "\r\n" + std::string(600, 'v') + "\rq",
    "dir\r\ncd dos\r\n\r\rver\r",
    listagem_grande(),
};

}  // namespace quibrel::teste
