/*
 * Gathers what an import finds, line by line, and turns it into messages only when the capture has
 * ended. The recording methods just raise counts or keep line numbers; dizer then reports them in
 * a fixed order, leaving the verdict on the ending to dizer_o_fim. That one sets the capture's own
 * totals against the entries counted here.
 */
#include "captura/contas.h"

#include "captura/linhas_da_captura.h"
#include "comum/mensagens.h"

namespace quibrel::mkdisco {

void ContasDaCaptura::entrada(const LinhaDeEntrada& entrada) {
  if (entrada.pasta) {
    ++lidos_.pastas;
  } else {
    ++lidos_.ficheiros;
    lidos_.bytes += entrada.tamanho;
  }
}

void ContasDaCaptura::repetido(std::uint64_t linha, std::uint64_t primeira) {
  // Only the first ten are kept, but the count below goes on, so dizer can tell how many were left
  // unnamed.
  if (repeticoes_.size() < linhas_nomeadas) repeticoes_.push_back({linha, primeira});
  ++numero_de_repeticoes_;
}

void ContasDaCaptura::colisao(std::uint64_t linha, std::uint64_t primeira) {
  if (colisoes_.size() < linhas_nomeadas) colisoes_.push_back({linha, primeira});
}

void ContasDaCaptura::totais_ditos(const LinhaDeResumo& totais, std::optional<std::uint64_t> pastas) {
  totais_ditos_ = totais;
  pastas_ditas_ = pastas;
}

void ContasDaCaptura::dizer_o_fim(Relatorio& relatorio, const FimDaCaptura& fim) const {
  // At most one of these branches speaks. Totals are compared last, since a capture cut short
  // would differ from them anyway.
  if (!fim.houve_cabecalho && fim.nada_encontrado) {
    relatorio.aviso(mensagens::captura_sem_cabecalhos(nome_));
  } else if (!fim.houve_cabecalho) {
    // A DIR /S writes a header even for an empty folder.
    relatorio.erro(mensagens::cortada_antes_dos_cabecalhos(nome_, fim.ultima_linha));
  } else if (cortada_na_linha_ > 0) {
    relatorio.erro(mensagens::cortada_a_meio(nome_, cortada_na_linha_));
  } else if (!fim.inteira) {
    relatorio.erro(mensagens::cortada_sem_totais(nome_, fim.ultima_linha));
  } else if (totais_ditos_) {
    // Without a folder count in the capture, the count read stands in, so folders alone cannot
    // make the two differ.
    const Contagem ditos{totais_ditos_->ficheiros, totais_ditos_->bytes, pastas_ditas_.value_or(lidos_.pastas)};
    if (ditos != lidos_) {
      relatorio.aviso(mensagens::totais_diferentes(nome_, lidos_.ficheiros, lidos_.bytes, lidos_.pastas,
                                                   ditos.ficheiros, ditos.bytes, pastas_ditas_));
    }
  }
}

void ContasDaCaptura::dizer(Relatorio& relatorio, const FimDaCaptura& fim) const {
  if (linhas_cortadas_ > 0) {
    relatorio.erro(mensagens::linhas_cortadas(nome_, linhas_cortadas_, maximo_da_linha_importada));
  }
  if (nomes_longos_.quantas > 0) {
    relatorio.erro(mensagens::nomes_longos(nome_, nomes_longos_.primeiras, nomes_longos_.quantas, maximo_do_nome));
  }
  if (nomes_sem_letra_ > 0) relatorio.nota(mensagens::nomes_sem_letra(nome_, nomes_sem_letra_));
  for (const auto& colisao : colisoes_) {
    relatorio.aviso(mensagens::cabecalho_igual_em_860(nome_, colisao.linha, colisao.primeira));
  }
  dizer_o_fim(relatorio, fim);
  for (const auto& repeticao : repeticoes_) {
    relatorio.erro(mensagens::bloco_repetido(nome_, repeticao.linha, repeticao.primeira));
  }
  // With 13 repeats, ten are named above and this line reports the other 3.
  if (numero_de_repeticoes_ > repeticoes_.size()) {
    relatorio.erro(mensagens::mais_blocos_repetidos(nome_, numero_de_repeticoes_ - repeticoes_.size()));
  }
  for (const auto& [unidade, blocos] : outras_unidades_) {
    relatorio.erro(mensagens::outra_unidade(nome_, unidade, blocos, fim.unidade));
  }
  if (por_ler_.quantas > 0) relatorio.erro(mensagens::linhas_por_ler(nome_, por_ler_.primeiras, por_ler_.quantas));
}

}  // namespace quibrel::mkdisco
