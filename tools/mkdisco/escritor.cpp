/*
 * Lays out a listing line by line through `escrever_linha` and keeps its counts at two levels:
 * `bloco_` for the block being written, `total_` for the blocks already closed. The calls follow
 * the order of the lines: the volume, then the header, entries and closing of each block, and the
 * totals last, since a block not yet closed is missing from them.
 */
#include "escritor.h"

namespace quibrel::mkdisco {

void EscritorDeListagem::escrever_volume(const Volume& volume) {
  escrever_linha(destino_, "");
  escrever_linha(destino_, primeira_linha_de_volume(volume.unidade, volume.rotulo));
  escrever_linha(destino_, volume.serie ? segunda_linha_de_volume(*volume.serie) : "");
  escrever_linha(destino_, "");
}

bool EscritorDeListagem::abrir_bloco(std::string_view caminho_dos) {
  const bool partida = escrever_linha(destino_, cabecalho(caminho_dos));
  escrever_linha(destino_, "");
  aberto_ = true;
  return partida;
}

bool EscritorDeListagem::escrever_entrada(const LinhaDeEntrada& entrada) {
  if (entrada.pasta) {
    // A block with ".", ".." and one real folder gets three lines but adds 1 to `pastas`.
    if (entrada.nome != "." && entrada.nome != "..") ++bloco_.pastas;
    return escrever_linha(destino_, linha_de_pasta(entrada.data, entrada.nome));
  }
  ++bloco_.ficheiros;
  bloco_.bytes += entrada.tamanho;
  return escrever_linha(destino_, linha_de_ficheiro(entrada.data, entrada.tamanho, entrada.nome));
}

void EscritorDeListagem::fechar_bloco() {
  escrever_linha(destino_, linha_de_resumo(bloco_.ficheiros, bloco_.bytes));
  escrever_linha(destino_, "");
  total_.ficheiros += bloco_.ficheiros;
  total_.bytes += bloco_.bytes;
  total_.pastas += bloco_.pastas;
  bloco_ = Contagem{};
  aberto_ = false;
}

void EscritorDeListagem::escrever_totais(std::uint64_t bytes_livres) {
  escrever_linha(destino_, titulo_dos_totais);
  escrever_linha(destino_, linha_de_resumo(total_.ficheiros, total_.bytes));
  escrever_linha(destino_, linha_de_pastas(total_.pastas, bytes_livres));
  escrever_linha(destino_, "");
}

}  // namespace quibrel::mkdisco
