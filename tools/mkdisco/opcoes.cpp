/*
 * Turns the command-line arguments into an `Opcoes`, a help or version request, or a usage error
 * whose text comes from `mensagens`. One pass from left to right stores each option as it is met,
 * and the first bad argument ends it. Rules that involve several options wait until the pass is
 * over, so `--codepage` may come before the `--import` it needs.
 */
#include "opcoes.h"

#include "mensagens.h"

namespace quibrel::mkdisco {

namespace {

ErroDeUtilizacao erro(std::string texto) { return ErroDeUtilizacao{std::move(texto)}; }

// A name added here also needs a branch in the chain of `interpretar_opcoes`; without one its
// value would be taken and silently dropped.
bool opcao_com_valor(std::string_view nome) {
  return nome == "-o" || nome == "--drive" || nome == "--label" || nome == "--codepage" ||
         nome == "--hidden";
}

}  // namespace

ResultadoDasOpcoes interpretar_opcoes(std::span<const std::string_view> argumentos) {
  Opcoes opcoes;
  bool tem_origem = false;
  bool so_operandos = false;
  bool deu_unidade = false;
  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    std::string_view argumento = argumentos[i];
    // A lone "-" counts as an operand, and so does everything after "--", even when it starts with
    // a dash.
    if (so_operandos || argumento == "-" || !argumento.starts_with("-")) {
      if (tem_origem) return erro(mensagens::origem_a_mais(argumento));
      opcoes.origem = std::string(argumento);
      tem_origem = true;
      continue;
    }
    if (argumento == "--") {
      so_operandos = true;
      continue;
    }
    // Returns at once, so later arguments go unchecked, but an error in an earlier one has already
    // won.
    if (argumento == "-h" || argumento == "--help") return PedidoDeAjuda{};
    if (argumento == "--version") return PedidoDeVersao{};
    if (argumento == "--force") {
      opcoes.substituir = true;
      continue;
    }
    if (argumento == "--import") {
      opcoes.importar = true;
      continue;
    }

    // The options that take a value: "--label X", "--label=X" or "-oX".
    std::string_view nome = argumento;
    std::optional<std::string_view> valor;
    if (argumento.starts_with("--")) {
      // Only the first "=" splits: "--label=a=b" gives the value "a=b", and "--label=" an empty
      // value, which still counts as given.
      const auto igual = argumento.find('=');
      if (igual != std::string_view::npos) {
        nome = argumento.substr(0, igual);
        valor = argumento.substr(igual + 1);
      }
    } else if (argumento.size() > 2) {
      nome = argumento.substr(0, 2);
      valor = argumento.substr(2);
    }
    // Flags with a value attached, such as "--force=x" or "-hx", also end here, and the message
    // shows the whole argument.
    if (!opcao_com_valor(nome)) return erro(mensagens::opcao_desconhecida(argumento));
    if (!valor) {
      if (i + 1 >= argumentos.size()) return erro(mensagens::falta_o_valor(nome));
      // The next argument is taken whatever it looks like: "-o --force" names a folder "--force".
      valor = argumentos[++i];
    }

    if (nome == "-o") {
      if (valor->empty()) return erro(std::string(mensagens::saida_vazia));
      opcoes.pasta_de_saida = std::string(*valor);
    } else if (nome == "--drive") {
      const bool letra = valor->size() == 1 &&
                         (((*valor)[0] >= 'A' && (*valor)[0] <= 'Z') ||
                          ((*valor)[0] >= 'a' && (*valor)[0] <= 'z'));
      if (!letra) return erro(mensagens::unidade_invalida(*valor));
      // Clearing bit 0x20 makes an ASCII letter upper case: 'c' (0x63) becomes 'C' (0x43).
      opcoes.unidade = static_cast<char>((*valor)[0] & ~0x20);
      deu_unidade = true;
    } else if (nome == "--label") {
      opcoes.rotulo = std::string(*valor);
    } else if (nome == "--codepage") {
      if (*valor == "437") {
        opcoes.pagina_de_codigo = 437;
      } else if (*valor == "850") {
        opcoes.pagina_de_codigo = 850;
      } else if (*valor == "860") {
        opcoes.pagina_de_codigo = 860;
      } else {
        return erro(mensagens::pagina_invalida(*valor));
      }
    } else if (nome == "--hidden") {
      if (valor->empty()) return erro(std::string(mensagens::ocultos_vazio));
      opcoes.captura_de_ocultos = std::string(*valor);
    }
  }

  if (!tem_origem) return erro(std::string(mensagens::falta_a_origem));
  if (opcoes.origem.empty()) return erro(std::string(mensagens::origem_vazia));
  if (opcoes.importar) {
    // A capture brings its own drive and label in its volume lines.
    if (deu_unidade) return erro(mensagens::nao_se_usa_com_importacao("--drive"));
    if (opcoes.rotulo) return erro(mensagens::nao_se_usa_com_importacao("--label"));
  } else {
    if (opcoes.pagina_de_codigo) return erro(mensagens::so_com_importacao("--codepage"));
    if (opcoes.captura_de_ocultos) return erro(mensagens::so_com_importacao("--hidden"));
  }
  return opcoes;
}

}  // namespace quibrel::mkdisco
