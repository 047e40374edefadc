// gerar_listagem [pastas [ficheiros_por_pasta]] [--lf] [--bloco N] > DISCO.TXT
// Writes a synthetic listing to standard output; the same arguments give the
// same bytes. --bloco writes a single root block of N entry lines instead.

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "gerador.h"

int main(int argc, char** argv) {
  quibrel::bench::Tamanho tamanho;
  std::size_t bloco = 0;
  int posicao = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string argumento = argv[i];
    if (argumento == "--lf") {
      tamanho.crlf = false;
    } else if (argumento == "--bloco" && i + 1 < argc) {
      bloco = std::strtoull(argv[++i], nullptr, 10);
    } else if (posicao == 0) {
      tamanho.pastas = std::strtoull(argv[i], nullptr, 10);
      ++posicao;
    } else if (posicao == 1) {
      tamanho.ficheiros_por_pasta = std::strtoull(argv[i], nullptr, 10);
      ++posicao;
    } else {
      std::cerr << "uso: gerar_listagem [pastas [ficheiros_por_pasta]] [--lf] [--bloco N]\n";
      return 2;
    }
  }
  if (tamanho.pastas == 0) tamanho.pastas = 1;
  std::ios::sync_with_stdio(false);
  quibrel::bench::Gerador gerador(std::cout, tamanho);
  const auto marcos = bloco ? gerador.gerar_bloco_unico(bloco) : gerador.gerar();
  std::cerr << marcos.linhas << " linhas, " << marcos.bytes << " bytes; ultima pasta " << marcos.ultima << "\n";
  return std::cout ? 0 : 1;
}
