/*
 * Lays out the listing so that a folder can go by one name in its entry, its own header and the
 * path its caller builds. `abrir_bloco` keeps the block's path, `escrever_entrada` uses it to try
 * a subfolder's name in that folder's future header, and `escrever_antepassados` drives both from
 * the root down. Counts reach `total_` only in `fechar_bloco`.
 */
#include "imagem/escritor.h"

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
  caminho_do_bloco_ = caminho_dos;
  return partida;
}

EntradaEscrita EscritorDeListagem::escrever_entrada(const LinhaDeEntrada& entrada) {
  EntradaEscrita escrita{std::string(entrada.nome), false};
  if (entrada.pasta) {
    ++bloco_.pastas;
    if (entrada.nome != "." && entrada.nome != "..") {
      // The second call builds the header from the name as the first left it, so the result has
      // been through both lines it will stand in.
      partir_imitacoes_do_nome(escrita.nome, linha_de_pasta(entrada.data, escrita.nome));
      partir_imitacoes_do_nome(escrita.nome, cabecalho(caminho_dentro(caminho_do_bloco_, escrita.nome)));
    }
    escrita.partida = escrita.nome != entrada.nome;
    escrever_linha(destino_, linha_de_pasta(entrada.data, escrita.nome));
    return escrita;
  }
  ++bloco_.ficheiros;
  bloco_.bytes += entrada.tamanho;
  escrita.partida = escrever_linha(destino_, linha_de_ficheiro(entrada.data, entrada.tamanho, entrada.nome));
  return escrita;
}

void EscritorDeListagem::fechar_bloco() {
  escrever_linha(destino_, linha_de_resumo(bloco_.ficheiros, bloco_.bytes));
  escrever_linha(destino_, "");
  total_.ficheiros += bloco_.ficheiros;
  total_.bytes += bloco_.bytes;
  total_.pastas += bloco_.pastas;
  bloco_ = Contagem{};
}

// For "C:\A\B" this writes a block "C:\" holding A and a block "C:\A" holding ".", ".." and B, so
// `pastas` grows by 4; B gets no block here.
std::string EscritorDeListagem::escrever_antepassados(std::string_view caminho_dos, const Data& data) {
  // "C:\" and then the names, one at a time.
  std::string caminho(caminho_dos.substr(0, 3));
  std::string_view resto = caminho_dos.substr(std::min<std::size_t>(3, caminho_dos.size()));
  while (!resto.empty()) {
    const std::string_view nome = resto.substr(0, resto.find('\\'));
    // One more than the name, for the backslash; the last name has none, hence the `min`: "A\B"
    // loses 2 characters, then "B" loses 1.
    resto.remove_prefix(std::min(resto.size(), nome.size() + 1));
    abrir_bloco(caminho);
    if (caminho.size() > 3) {
      escrever_entrada(LinhaDeEntrada{data, true, 0, "."});
      escrever_entrada(LinhaDeEntrada{data, true, 0, ".."});
    }
    const EntradaEscrita escrita = escrever_entrada(LinhaDeEntrada{data, true, 0, std::string(nome)});
    fechar_bloco();
    caminho = caminho_dentro(caminho, escrita.nome);
  }
  return caminho;
}

void EscritorDeListagem::escrever_totais(std::uint64_t bytes_livres) {
  escrever_linha(destino_, titulo_dos_totais);
  escrever_linha(destino_, linha_de_resumo(total_.ficheiros, total_.bytes));
  escrever_linha(destino_, linha_de_pastas(total_.pastas, bytes_livres));
  escrever_linha(destino_, "");
}

}  // namespace quibrel::mkdisco
