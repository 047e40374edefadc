#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "captura/captura.h"
#include "comum/relatorio.h"
#include "imagem/escritor.h"

namespace quibrel::mkdisco {

/// Lines named one by one in a message before the rest are only counted.
inline constexpr std::size_t linhas_nomeadas = 10;

/// The lines of one kind: the first `linhas_nomeadas`, and how many.
struct LinhasNomeadas {
  std::vector<std::uint64_t> primeiras;
  std::uint64_t quantas = 0;
  void juntar(std::uint64_t linha) {
    if (primeiras.size() < linhas_nomeadas) primeiras.push_back(linha);
    ++quantas;
  }
};

/// How a capture ended.
struct FimDaCaptura {
  bool houve_cabecalho = false;
  /// It said "File Not Found".
  bool nada_encontrado = false;
  /// Its last block closed by the free bytes.
  bool inteira = false;
  std::uint64_t ultima_linha = 0;
  /// The picture's drive.
  char unidade = 'C';
};

/// The report of one import: what the capture held, what it said of
/// itself, and what was left out or changed and where, said all at once
/// when it ends.
class ContasDaCaptura {
 public:
  explicit ContasDaCaptura(std::string_view nome) : nome_(nome) {}

  void entrada(const LinhaDeEntrada& entrada);
  void linha_cortada() { ++linhas_cortadas_; }
  void nome_sem_letra() { ++nomes_sem_letra_; }
  void nome_longo(std::uint64_t linha) { nomes_longos_.juntar(linha); }
  void por_ler(std::uint64_t linha) { por_ler_.juntar(linha); }
  void cortada_em(std::uint64_t linha) { cortada_na_linha_ = linha; }
  void repetido(std::uint64_t linha, std::uint64_t primeira);
  void colisao(std::uint64_t linha, std::uint64_t primeira);
  void outra_unidade(char unidade) { ++outras_unidades_[unidade]; }
  /// The totals the capture gives: its files and bytes, and its folders
  /// when it counts them.
  void totais_ditos(const LinhaDeResumo& totais, std::optional<std::uint64_t> pastas);

  void dizer(Relatorio& relatorio, const FimDaCaptura& fim) const;

 private:
  /// A header seen once more.
  struct Repeticao {
    std::uint64_t linha = 0;
    std::uint64_t primeira = 0;
  };

  void dizer_o_fim(Relatorio& relatorio, const FimDaCaptura& fim) const;

  std::string nome_;
  Contagem lidos_;
  std::optional<LinhaDeResumo> totais_ditos_;
  std::optional<std::uint64_t> pastas_ditas_;
  std::uint64_t cortada_na_linha_ = 0;
  std::uint64_t linhas_cortadas_ = 0;
  /// Names and headers that lost a letter code page 860 has not.
  std::uint64_t nomes_sem_letra_ = 0;
  LinhasNomeadas nomes_longos_;
  LinhasNomeadas por_ler_;
  std::vector<Repeticao> repeticoes_;
  std::uint64_t numero_de_repeticoes_ = 0;
  /// Headers of other folders that code page 860 writes alike.
  std::vector<Repeticao> colisoes_;
  std::map<char, std::uint64_t> outras_unidades_;
};

}  // namespace quibrel::mkdisco
