#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "disk/blocos.h"
#include "disk/comandos.h"
#include "disk/comandos_alargados.h"
#include "listagem/entrada.h"
#include "disk/escrita_paginada.h"
#include "listagem/listagem.h"
#include "disk/mensagens_disco.h"
#include "disk/volume.h"
#include "listagem/padrao.h"

namespace quibrel {

namespace {

/// /W: names in columns of 16 across rows of 80, folders in brackets, as
/// DOS wrote them; a longer name takes the columns it needs.
constexpr std::size_t largura_da_coluna = 16;
constexpr std::size_t largura_da_linha = 80;

bool separa(char c) { return c == ' ' || c == '/'; }

/// Sizes past what 64 bits hold add up to the most they do.
std::uint64_t somar(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

/// A row of /W, written once full; it holds one row at most.
class Colunas {
 public:
  explicit Colunas(EscritaPaginada& escrita) : escrita_(escrita) {}

  bool juntar(const Entrada& entrada) {
    // Built by appending: GCC 12 sees an overlap in "[" + nome + "]" at -O2.
    std::string nome(entrada.pasta ? "[" : "");
    nome += entrada.nome;
    if (entrada.pasta) nome += ']';
    const std::size_t colunas = nome.size() / largura_da_coluna + 1;
    if (!linha_.empty()) {
      const std::size_t ocupadas = linha_.size() / largura_da_coluna + 1;
      if ((ocupadas + colunas) * largura_da_coluna > largura_da_linha && !acabar()) return false;
      if (!linha_.empty()) linha_.append(ocupadas * largura_da_coluna - linha_.size(), ' ');
    }
    linha_ += nome;
    return true;
  }

  /// Writes the row begun, if any.
  bool acabar() {
    if (linha_.empty()) return true;
    const bool continua = escrita_.linha(linha_);
    linha_.clear();
    return continua;
  }

 private:
  EscritaPaginada& escrita_;
  std::string linha_;
};

/// One DIR with a request: the listing it reads, and what it has written.
class DirComPedido {
 public:
  DirComPedido(Shell& shell, const PedidoDir& pedido)
      : shell_(shell),
        pedido_(pedido),
        ficheiro_(pedido.ocultos ? nome_disco_oculto : nome_disco),
        escrita_(shell, pedido.paginar),
        colunas_(escrita_) {}

  void executar() {
    if (!ler_volume(shell_, ficheiro_)) return;
    auto listagem = shell_.ficheiros.abrir(ficheiro_);
    if (!listagem) return;
    BlocosDaListagem blocos(*listagem, shell_.path, pedido_.subpastas);
    if (pedido_.subpastas && !pedido_.nus) escrever_volume(shell_);
    // With /S a block without a match writes nothing, so those are passed
    // over quickly; but a stop in the totals names the last one all the same.
    const std::string_view fim = fim_fixo(pedido_.padrao);
    while (const auto path = pedido_.subpastas ? blocos.proximo_bloco_que_pode_ter(fim) : blocos.proximo_bloco()) {
      if (!escrever_pasta(blocos, std::string(*path))) return;
    }
    if (pedido_.subpastas) escrita_.continuar_em(blocos.path_do_ultimo_bloco());
    if (shell_.consola.interrompido()) {
      // The listing ended at Ctrl-C: no totals of what was not read.
      shell_.consola.escrever("\n");
      return;
    }
    if (!pedido_.subpastas) return;
    if (ficheiros_ + outras_ == 0) {
      nao_encontrado();
    } else if (!pedido_.nus) {
      escrita_.linha(linha_de_totais.substr(0, linha_de_totais.size() - 1)) &&
          escrita_.linha(linha_de_resumo(ficheiros_, bytes_)) && escrita_.linha("");
    }
  }

 private:
  /// The matching entries of one block. Without /S every block of the
  /// folder is shown, as DIR shows it; with /S only one that holds a match,
  /// its header written at the first. False once Ctrl-C came.
  bool escrever_pasta(BlocosDaListagem& blocos, const std::string& path) {
    escrita_.continuar_em(path);
    bool aberta = false;
    if (!pedido_.subpastas) {
      if (!pedido_.nus) escrever_volume(shell_);
      if (!abrir_pasta(path)) return false;
      aberta = true;
    }
    std::uint64_t ficheiros = 0;
    std::uint64_t bytes = 0;
    std::uint64_t outras = 0;
    const std::string_view fim = fim_fixo(pedido_.padrao);
    while (const auto linha = blocos.proxima_linha(fim)) {
      const auto entrada = ler_entrada(*linha);
      if (!entrada || !corresponde(pedido_.padrao, entrada->nome)) continue;
      if (pedido_.nus && e_ponto_ou_pai(entrada->nome)) continue;
      if (!aberta && !(aberta = abrir_pasta(path))) return false;
      if (!escrever_entrada(path, *linha, *entrada)) return false;
      if (entrada->pasta) {
        ++outras;
      } else {
        ++ficheiros;
        bytes = somar(bytes, entrada->tamanho);
      }
    }
    ficheiros_ += ficheiros;
    bytes_ = somar(bytes_, bytes);
    outras_ += outras;
    if (!aberta) return true;
    if (!colunas_.acabar()) return false;
    if (pedido_.nus) return pedido_.subpastas || ficheiros + outras > 0 || nao_encontrado();
    if (ficheiros + outras == 0) return nao_encontrado();
    return escrita_.linha(linha_de_resumo(ficheiros, bytes)) && escrita_.linha("");
  }

  bool abrir_pasta(const std::string& path) {
    if (pedido_.nus) return true;
    return escrita_.linha(std::string(inicio_do_cabecalho) + path) && escrita_.linha("");
  }

  bool escrever_entrada(std::string_view path, std::string_view linha, const Entrada& entrada) {
    if (pedido_.nus) {
      if (!pedido_.subpastas) return escrita_.linha(entrada.nome);
      std::string caminho(path);
      if (!caminho.ends_with('\\')) caminho += '\\';
      return escrita_.linha(caminho.append(entrada.nome));
    }
    if (pedido_.largo) return colunas_.juntar(entrada);
    return escrita_.linha(linha);
  }

  bool nao_encontrado() { return escrita_.escrever(mensagens::ficheiro_nao_encontrado); }

  Shell& shell_;
  const PedidoDir& pedido_;
  const std::string_view ficheiro_;
  EscritaPaginada escrita_;
  Colunas colunas_;
  std::uint64_t ficheiros_ = 0;
  std::uint64_t bytes_ = 0;
  std::uint64_t outras_ = 0;
};

}  // namespace

std::optional<PedidoDir> ler_pedido_dir(std::string_view comando) {
  const std::size_t inicio = comando.find_first_not_of(' ');
  if (inicio == std::string_view::npos) return std::nullopt;
  comando.remove_prefix(inicio);
  if (!comando.starts_with("DIR")) return std::nullopt;
  comando.remove_prefix(3);
  if (!comando.empty() && !separa(comando.front())) return std::nullopt;
  PedidoDir pedido;
  bool padrao_dado = false;
  while (!comando.empty()) {
    const bool opcao = comando.front() == '/';
    if (comando.front() == ' ' || opcao) comando.remove_prefix(1);
    std::size_t fim = 0;
    while (fim < comando.size() && !separa(comando[fim])) ++fim;
    const std::string_view palavra = comando.substr(0, fim);
    comando.remove_prefix(fim);
    if (palavra.empty()) continue;
    if (!opcao) {
      // A second pattern is left aside, as any other text on a DIR line.
      if (!padrao_dado) pedido.padrao = palavra;
      padrao_dado = true;
    } else if (palavra == "S") {
      pedido.subpastas = true;
    } else if (palavra == "B") {
      pedido.nus = true;
    } else if (palavra == "W") {
      pedido.largo = true;
    } else if (palavra == "P") {
      pedido.paginar = true;
    } else if (palavra == "AH") {
      pedido.ocultos = true;
    }
  }
  if (!padrao_dado && !pedido.subpastas && !pedido.nus && !pedido.largo) return std::nullopt;
  return pedido;
}

void ver_directoria_com_pedido(Shell& shell, const PedidoDir& pedido) { DirComPedido(shell, pedido).executar(); }

void ver_directoria_alargada(Shell& shell, std::string_view linha) {
  if (const auto pedido = ler_pedido_dir(linha)) {
    ver_directoria_com_pedido(shell, *pedido);
  } else {
    ver_directoria(shell, linha);
  }
}

}  // namespace quibrel
