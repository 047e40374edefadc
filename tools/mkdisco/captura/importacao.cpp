#include "captura/importacao.h"

#include <algorithm>
#include <functional>
#include <variant>

#include "comum/erro_fatal.h"
#include "comum/linhas.h"
#include "listagem/caixa.h"
#include "comum/mensagens.h"

namespace quibrel::mkdisco {

namespace {

/// A path as the shell's header test compares it.
std::string chave(std::string_view path) {
  return maiusculas_de(path);
}

bool caminho_de_unidade(std::string_view path) {
  const char letra = maiuscula(path.empty() ? '\0' : path[0]);
  return letra >= 'A' && letra <= 'Z' && path.size() >= 3 && path[1] == ':' && path[2] == '\\';
}

/// The label of a capture without volume lines: its file's name, without
/// the folders and the extension, as DOS would have written it.
std::string rotulo_do_nome(std::string_view caminho) {
  const auto barra = caminho.rfind('/');
  std::string_view nome = barra == std::string_view::npos ? caminho : caminho.substr(barra + 1);
  nome = nome.substr(0, nome.find('.'));
  Conversor utf8(Codificacao::utf8);
  std::string rotulo = maiusculas_cp860(nome_em_cp860(utf8, nome));
  cortar_rotulo(rotulo);
  return rotulo;
}

}  // namespace

Importador::Importador(std::optional<int> pagina_de_codigo, std::optional<char> unidade, Destino& destino,
                       Relatorio& relatorio, std::string_view nome, std::optional<char> unidade_exigida)
    : pagina_de_codigo_(pagina_de_codigo),
      unidade_escrita_(unidade),
      unidade_exigida_(unidade_exigida),
      escritor_(destino),
      relatorio_(relatorio),
      nome_(nome),
      exame_(pagina_de_codigo, nome),
      linhas_do_exame_([this](const LinhaBruta& linha) { exame_.examinar(linha, linhas_do_exame_.marca()); }),
      linhas_([this](const LinhaBruta& linha) { ler_linha(linha); }),
      contas_(nome) {
  linhas_do_exame_.vigiar(maximo_sem_estrutura, [this] {
    if (!exame_.estrutura_vista()) throw ErroFatal(mensagens::nao_e_captura(nome_));
  });
}

Importador::~Importador() = default;

void Importador::examinar(std::string_view bytes) { linhas_do_exame_.alimentar(bytes); }

bool Importador::acabou() const { return leitura_ ? linhas_.acabou() : linhas_do_exame_.acabou(); }

void Importador::decidir() {
  linhas_do_exame_.terminar();
  if (!exame_.estrutura_vista()) throw ErroFatal(mensagens::nao_e_captura(nome_));
  leitura_ = exame_.decidir(linhas_do_exame_.marca());
  conversor_ = std::make_unique<Conversor>(leitura_->codificacao);
}

void Importador::alimentar(std::string_view bytes) {
  if (!leitura_) decidir();
  linhas_.alimentar(bytes);
}

void Importador::ler_linha(const LinhaBruta& bruta) {
  numero_da_linha_ = bruta.numero;
  if (bruta.comprimento > maximo_da_linha_importada) contas_.linha_cortada();
  excesso_da_linha_ = bruta.comprimento - std::min<std::uint64_t>(bruta.comprimento, bruta.bytes.size());
  bruta_ = bruta.bytes;
  std::string linha;
  const std::uint64_t substituidos = conversor_->substituidos();
  conversor_->converter(bruta.bytes, linha);
  conversor_->terminar(linha);
  // A NUL or Ctrl-Z would end the shell's reading; no DIR writes them.
  tirar_controlos(linha, false);
  const bool perdeu_letras = conversor_->substituidos() != substituidos;
  tratar(linha, bruta.terminada, perdeu_letras);
}

void Importador::escrever_volume() {
  if (volume_escrito_) return;
  escritor_.escrever_volume(volume_);
  volume_escrito_ = true;
}

void Importador::tratar_volume(const LinhaDeVolume& lido) {
  // Another DIR's volume lines, after the first header, say nothing new.
  if (houve_volume_ || houve_cabecalho_) return;
  houve_volume_ = true;
  if (lido.unidade == 0) {
    relatorio_.aviso(mensagens::volume_de_rede(nome_, numero_da_linha_));
  } else {
    volume_.unidade = lido.unidade;
  }
  volume_.rotulo = lido.rotulo;
  const std::size_t comprimento = lido.rotulo.size();
  if (cortar_rotulo(volume_.rotulo)) {
    relatorio_.aviso(mensagens::rotulo_da_captura_cortado(nome_, numero_da_linha_, comprimento,
                                                          maximo_do_rotulo));
  }
}

void Importador::abrir_bloco(std::string path, const std::string& chave_do_bloco, std::uint64_t linha,
                             std::uint64_t comprimento) {
  if (comprimento >= pedaco_do_shell) {
    relatorio_.aviso(mensagens::cabecalho_longo_na_captura(nome_, linha, comprimento, pedaco_do_shell));
  }
  if (escritor_.abrir_bloco(path)) relatorio_.aviso(mensagens::linha_partida(nome_, linha));
  caminho_do_bloco_ = std::move(path);
  chave_do_bloco_ = chave_do_bloco;
  estado_ = Estado::em_bloco;
}

void Importador::abrir_pendente(const Data& data) {
  CabecalhoPendente pendente = std::move(*pendente_);
  pendente_.reset();
  const std::string path = escritor_.escrever_antepassados(pendente.path, data);
  if (path != pendente.path) mudados_[pendente.chave] = path;
  // The folders above have their blocks now: a later one of theirs would
  // be a second.
  for (auto barra = pendente.chave.find('\\', 3); barra != std::string::npos;
       barra = pendente.chave.find('\\', barra + 1)) {
    vistos_.emplace(std::hash<std::string_view>{}(std::string_view(pendente.chave).substr(0, barra)),
                    Visto{pendente.linha, std::nullopt});
  }
  vistos_.emplace(std::hash<std::string_view>{}(std::string_view(pendente.chave).substr(0, 3)),
                  Visto{pendente.linha, std::nullopt});
  relatorio_.nota(mensagens::comeca_na_raiz(nome_, pendente.linha, pendente.comprimento, pedaco_dos_totais,
                                           path.substr(0, 3)));
  abrir_bloco(path, pendente.chave, pendente.linha, pendente.comprimento);
}

void Importador::fechar_bloco() {
  if (pendente_) abrir_pendente(Data{});
  if (estado_ == Estado::em_bloco) escritor_.fechar_bloco();
  estado_ = Estado::fora_de_bloco;
}

std::string Importador::traduzir(std::string_view path) const {
  std::string traduzido(path.substr(0, 3));
  if (unidade_escrita_) traduzido[0] = *unidade_escrita_;
  if (mudados_.empty()) return traduzido.append(path.substr(3));
  std::string original = chave(path.substr(0, 3));
  for (std::string_view resto = path.substr(3); !resto.empty();) {
    const std::string_view nome = resto.substr(0, resto.find('\\'));
    resto.remove_prefix(std::min(resto.size(), nome.size() + 1));
    original = caminho_dentro(original, chave(nome));
    const auto mudado = mudados_.find(original);
    traduzido = mudado != mudados_.end() ? mudado->second : caminho_dentro(traduzido, nome);
  }
  return traduzido;
}

void Importador::tratar_cabecalho(std::string_view path) {
  fechar_bloco();
  const char unidade = maiuscula(path[0]);
  if (unidade_ == 0) {
    // DISCOH.TXT of another drive than DISCO.TXT's would show nothing.
    if (unidade_exigida_ && unidade != *unidade_exigida_) {
      throw ErroFatal(mensagens::ocultos_de_outra_unidade(nome_, unidade, *unidade_exigida_));
    }
    unidade_ = unidade;
  }
  da_unidade_ = unidade == unidade_;
  if (!da_unidade_) {
    contas_.outra_unidade(unidade);
    estado_ = Estado::a_saltar;
    return;
  }
  std::string chave_lida = chave(path);
  std::string_view bruta = bruta_;
  while (bruta.ends_with(' ')) bruta.remove_suffix(1);
  const std::size_t bruto = std::hash<std::string>{}(chave(bruta));
  const auto [visto, novo] = vistos_.emplace(std::hash<std::string>{}(chave_lida), Visto{numero_da_linha_, bruto});
  if (!novo && visto->second.bruto && *visto->second.bruto != bruto) {
    // Another folder, whose name code page 860 writes as the first's: both
    // are kept, as a folder's picture keeps them.
    contas_.colisao(numero_da_linha_, visto->second.linha);
  } else if (!novo) {
    contas_.repetido(numero_da_linha_, visto->second.linha);
    estado_ = Estado::a_saltar;
    return;
  }
  inteira_ = false;
  const std::uint64_t comprimento = cabecalho(path).size() + excesso_da_linha_;
  if (!houve_cabecalho_) {
    houve_cabecalho_ = true;
    volume_.unidade = unidade_escrita_.value_or(unidade);
    if (!houve_volume_) {
      volume_.rotulo = rotulo_do_nome(nome_);
      relatorio_.aviso(mensagens::sem_volume(nome_));
    }
    escrever_volume();
    if (comprimento > pedaco_dos_totais) {
      // The shell takes its first folder from the fifth line, in a piece of 80.
      pendente_ = CabecalhoPendente{traduzir(path), chave_lida, numero_da_linha_, comprimento};
      estado_ = Estado::em_bloco;
      return;
    }
  }
  abrir_bloco(traduzir(path), chave_lida, numero_da_linha_, comprimento);
}

void Importador::tratar_entrada(const LinhaDeEntradaLida& entrada) {
  if (estado_ == Estado::a_saltar) return;
  if (estado_ != Estado::em_bloco) {
    contas_.por_ler(numero_da_linha_);
    return;
  }
  if (pendente_) abrir_pendente(entrada.data);
  inteira_ = false;
  if (entrada.nome.size() > maximo_do_nome) {
    // No name is that long: the line is not what it seems, or was cut.
    contas_.nome_longo(numero_da_linha_);
    return;
  }
  contas_.entrada(entrada);
  const EntradaEscrita escrita =
      escritor_.escrever_entrada(entrada);
  if (escrita.partida) {
    relatorio_.aviso(mensagens::linha_partida(nome_, numero_da_linha_));
    if (entrada.pasta) {
      mudados_[caminho_dentro(chave_do_bloco_, chave(entrada.nome))] =
          caminho_dentro(caminho_do_bloco_, escrita.nome);
    }
  }
}

void Importador::tratar_bytes_livres(const LinhaDeBytesLivres& livres) {
  // DOS 3.3 ended its one block with this line, and had no summary.
  sair_do_bloco();
  if (houve_cabecalho_ && !da_unidade_) return;
  if (!bytes_livres_lidos_) {
    bytes_livres_lidos_ = true;
    bytes_livres_ = livres.bytes_livres;
    // The totals the capture gives: the summary right above, and the
    // folders of this line when it counts them.
    if (anterior_resumo_) {
      if (ultimo_resumo_) contas_.totais_ditos(*ultimo_resumo_, livres.pastas);
    }
  }
  if (houve_cabecalho_) inteira_ = true;
}

bool Importador::da_rede(std::string& path) {
  // "\\\\servidor\\pasta\\docs": the share is the root of the picture's drive.
  if (!path.starts_with("\\\\")) return false;
  const auto barra = path.find('\\', 2);
  if (barra == std::string::npos || barra == 2 || barra + 1 >= path.size()) return false;
  const auto fim = std::min(path.find('\\', barra + 1), path.size());
  const std::string partilha = chave(std::string_view(path).substr(0, fim));
  const char letra = unidade_escrita_.value_or('C');
  if (!partilha_) {
    partilha_ = partilha;
    relatorio_.nota(mensagens::partilha_como_raiz(nome_, numero_da_linha_, path.substr(0, fim), letra));
  }
  // Another share's blocks are left out, as lines of no known form.
  if (partilha != *partilha_) return false;
  path = std::string(1, letra) + ":\\" + (fim < path.size() ? path.substr(fim + 1) : "");
  return true;
}

LinhaDaCaptura Importador::ler_no_sitio(std::string_view linha) {
  LinhaDaCaptura lida = ler_linha_da_captura(linha, leitura_->forma);
  if (auto* cabecalho_lido = std::get_if<LinhaDeCabecalho>(&lida)) {
    if (cabecalho_lido->pelas_palavras) da_rede(cabecalho_lido->path);
    // Known by its shape only, a header stands after an empty line or the
    // volume lines.
    const bool no_sitio = cabecalho_lido->pelas_palavras || anterior_vazia_ ||
                          (houve_volume_ && !houve_cabecalho_ && estado_ == Estado::fora_de_bloco);
    if (!no_sitio || !caminho_de_unidade(cabecalho_lido->path)) lida = OutraLinha{};
  }
  // A serial number is known by its shape only, which a block never holds.
  if (std::holds_alternative<LinhaDeSerie>(lida) && estado_ == Estado::em_bloco) lida = OutraLinha{};
  return lida;
}

void Importador::contar_letras_perdidas(const LinhaDaCaptura& lida, bool perdeu_letras) {
  // Counted by the names that show a "_" (not a size's narrow blank).
  if (const auto* entrada = std::get_if<LinhaDeEntradaLida>(&lida)) {
    if (perdeu_letras && entrada->nome.find('_') != std::string::npos) contas_.nome_sem_letra();
  } else if (const auto* cabecalho_lido = std::get_if<LinhaDeCabecalho>(&lida)) {
    if (perdeu_letras && cabecalho_lido->path.find('_') != std::string::npos) contas_.nome_sem_letra();
  }
}

void Importador::tratar(std::string_view linha, bool terminada, bool perdeu_letras) {
  const LinhaDaCaptura lida = ler_no_sitio(linha);
  if (!terminada) {
    // The capture ends inside this line. Only the free bytes, or what
    // stands outside the blocks, can be taken whole.
    const bool inteira = std::holds_alternative<LinhaDeBytesLivres>(lida) ||
                         (estado_ != Estado::em_bloco && (std::holds_alternative<OutraLinha>(lida) ||
                                                          std::holds_alternative<LinhaEmBranco>(lida)));
    if (!inteira) {
      contas_.cortada_em(numero_da_linha_);
      return;
    }
  }
  contar_letras_perdidas(lida, perdeu_letras);
  tratar_lida(lida, linha);
  const bool vazia = std::holds_alternative<LinhaEmBranco>(lida);
  if (!vazia) anterior_resumo_ = std::holds_alternative<LinhaDeResumo>(lida);
  anterior_vazia_ = vazia;
}

void Importador::sair_do_bloco() {
  if (estado_ == Estado::em_bloco) fechar_bloco();
  estado_ = Estado::fora_de_bloco;
}

void Importador::tratar_lida(const LinhaDaCaptura& lida, std::string_view linha) {
  if (const auto* volume = std::get_if<LinhaDeVolume>(&lida)) {
    sair_do_bloco();
    tratar_volume(*volume);
  } else if (const auto* serie = std::get_if<LinhaDeSerie>(&lida)) {
    if (houve_volume_ && !houve_serie_ && !houve_cabecalho_) {
      volume_.serie = serie->serie;
      houve_serie_ = true;
    }
  } else if (const auto* cabecalho_lido = std::get_if<LinhaDeCabecalho>(&lida)) {
    tratar_cabecalho(cabecalho_lido->path);
  } else if (const auto* entrada = std::get_if<LinhaDeEntradaLida>(&lida)) {
    tratar_entrada(*entrada);
  } else if (const auto* lido = std::get_if<LinhaDeResumo>(&lida)) {
    sair_do_bloco();
    ultimo_resumo_ = *lido;
  } else if (const auto* livres = std::get_if<LinhaDeBytesLivres>(&lida)) {
    tratar_bytes_livres(*livres);
  } else if (std::holds_alternative<LinhaDosTotais>(lida)) {
    sair_do_bloco();
  } else if (std::holds_alternative<OutraLinha>(lida) && estado_ != Estado::em_bloco) {
    nada_encontrado_ = nada_encontrado_ || nada_encontrado(linha);
  } else if (std::holds_alternative<OutraLinha>(lida)) {
    // What no DIR writes ends the block: a header of a form not known
    // must not join its entries to the block above.
    contas_.por_ler(numero_da_linha_);
    fechar_bloco();
  }
}

void Importador::terminar() {
  if (!leitura_) decidir();
  linhas_.terminar();
  for (const auto& nota : leitura_->notas) relatorio_.nota(nota);
  if (!houve_cabecalho_ && unidade_escrita_) volume_.unidade = *unidade_escrita_;
  escrever_volume();
  if (!houve_cabecalho_) {
    // The root's empty block keeps the totals off the fifth line, where
    // the shell takes the root's path from.
    escritor_.abrir_bloco(std::string(1, volume_.unidade) + ":\\");
    estado_ = Estado::em_bloco;
  }
  fechar_bloco();
  escritor_.escrever_totais(bytes_livres_);
  contas_.dizer(relatorio_, FimDaCaptura{houve_cabecalho_, nada_encontrado_, inteira_, numero_da_linha_, volume_.unidade});
}

}  // namespace quibrel::mkdisco
