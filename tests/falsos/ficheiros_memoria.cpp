/*
 * Serves data files from a map, with a separate copy of the bytes behind each reader.
 */
#include "falsos/ficheiros_memoria.h"

#include <memory>

#include "falsos/fonte_memoria.h"

namespace quibrel {

// An unknown name gives nullopt and is not recorded in `abertos`.
std::optional<LeitorTexto> FicheirosMemoria::abrir(std::string_view nome) {
  const auto ficheiro = ficheiros.find(nome);
  if (ficheiro == ficheiros.end()) return std::nullopt;
  abertos.emplace_back(nome);
  return LeitorTexto(std::make_unique<FonteMemoria>(ficheiro->second, bytes_por_leitura_, passa_));
}

}  // namespace quibrel
