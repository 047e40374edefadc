/*
 * Turns the command line into an Opcoes, a request for help or the version, or a usage error. One
 * pass from left to right takes each argument as an operand, a flag or an option with a value and
 * stores it at once; the first problem ends the pass. Which options go together is checked after
 * the last argument, so their order does not matter. Options kept as std::optional let that check
 * tell "not given" from any value.
 */
#include "programa/opcoes.h"

#include "comum/mensagens.h"
#include "comum/volume.h"
#include "programa/juntar_mensagens.h"

namespace quibrel::mkdisco {

namespace {

using Problema = std::optional<ErroDeUtilizacao>;

ErroDeUtilizacao erro(std::string texto) { return ErroDeUtilizacao{std::move(texto)}; }

// A name that neither this nor sinal knows is an unknown option, so a new option with a value
// needs its name here and its branch in valor.
bool opcao_com_valor(std::string_view nome) {
  return nome == "-o" || nome == "--drive" || nome == "--label" || nome == "--serial" ||
         nome == "--codepage" || nome == "--hidden";
}

/// An option's name and, when it came in the same argument ("--label=X",
/// "-oX"), its value.
std::pair<std::string_view, std::optional<std::string_view>> separar(std::string_view argumento) {
  if (argumento.starts_with("--")) {
    const auto igual = argumento.find('=');
    // Without "=" the value is absent, but "--label=" has one, the empty text, and does not take
    // the next argument.
    if (igual == std::string_view::npos) return {argumento, std::nullopt};
    return {argumento.substr(0, igual), argumento.substr(igual + 1)};
  }
  // A short option's value follows its letter directly: "-oX" gives "-o" and "X", and "-o=X" gives
  // "=X".
  if (argumento.size() > 2) return {argumento.substr(0, 2), argumento.substr(2)};
  return {argumento, std::nullopt};
}

/// One pass over the command line; what it has seen so far.
class Interpretacao {
 public:
  ResultadoDasOpcoes interpretar(std::span<const std::string_view> argumentos);

 private:
  Problema operando(std::string_view argumento);
  /// A flag without value; false when `argumento` is none.
  bool sinal(std::string_view argumento);
  Problema valor(std::string_view nome, std::string_view valor);
  /// The options that do not go together, once all are known.
  Problema verificar() const;

  Opcoes opcoes_;
  // Tells an empty first operand from no operand at all; the two have different messages.
  bool tem_origem_ = false;
};

ResultadoDasOpcoes Interpretacao::interpretar(std::span<const std::string_view> argumentos) {
  bool so_operandos = false;
  for (std::size_t i = 0; i < argumentos.size(); ++i) {
    const std::string_view argumento = argumentos[i];
    // A lone "-" is an operand, and after "--" so is everything, a second "--" included.
    if (so_operandos || argumento == "-" || !argumento.starts_with("-")) {
      if (auto problema = operando(argumento)) return *problema;
      continue;
    }
    if (argumento == "--") {
      so_operandos = true;
      continue;
    }
    // Returned before verificar runs, so help needs no disk; a problem found earlier on the line
    // still comes first.
    if (argumento == "-h" || argumento == "--help") return PedidoDeAjuda{};
    if (argumento == "--version") return PedidoDeVersao{};
    if (sinal(argumento)) continue;

    auto [nome, dado] = separar(argumento);
    // A flag with a value, such as "--force=1", also ends here, since sinal compares the whole
    // argument.
    if (!opcao_com_valor(nome)) return erro(mensagens::opcao_desconhecida(argumento));
    if (!dado) {
      if (i + 1 >= argumentos.size()) return erro(mensagens::falta_o_valor(nome));
      // The next argument is taken whatever it looks like: "-o --force" names a folder "--force".
      dado = argumentos[++i];
    }
    if (auto problema = valor(nome, *dado)) return *problema;
  }
  if (auto problema = verificar()) return *problema;
  return opcoes_;
}

Problema Interpretacao::operando(std::string_view argumento) {
  if (tem_origem_) {
    // Only a shelf has more, and --juntar may come after them.
    opcoes_.outras_origens.emplace_back(argumento);
    return std::nullopt;
  }
  opcoes_.origem = std::string(argumento);
  tem_origem_ = true;
  return std::nullopt;
}

bool Interpretacao::sinal(std::string_view argumento) {
  if (argumento == "--force") {
    opcoes_.substituir = true;
  } else if (argumento == "--import") {
    opcoes_.importar = true;
  } else if (argumento == "--juntar") {
    opcoes_.juntar = true;
  } else {
    return false;
  }
  return true;
}

Problema Interpretacao::valor(std::string_view nome, std::string_view valor) {
  if (nome == "-o") {
    if (valor.empty()) return erro(std::string(mensagens::saida_vazia));
    opcoes_.pasta_de_saida = std::string(valor);
  } else if (nome == "--drive") {
    const bool letra = valor.size() == 1 && ((valor[0] >= 'A' && valor[0] <= 'Z') ||
                                             (valor[0] >= 'a' && valor[0] <= 'z'));
    if (!letra) return erro(mensagens::unidade_invalida(valor));
    // Clearing bit 0x20 makes an ASCII letter upper case: 'c' (0x63) becomes 'C' (0x43), and 'C'
    // stays as it is. The test above leaves only letters to reach this.
    opcoes_.unidade = static_cast<char>(valor[0] & ~0x20);
  } else if (nome == "--label") {
    opcoes_.rotulo = std::string(valor);
  } else if (nome == "--serial") {
    opcoes_.serie = ler_serie(valor);
    if (!opcoes_.serie) return erro(mensagens::serie_invalida(valor));
  } else if (nome == "--codepage") {
    if (valor != "437" && valor != "850" && valor != "860") return erro(mensagens::pagina_invalida(valor));
    // The check above leaves three numbers, so stoi cannot throw.
    opcoes_.pagina_de_codigo = std::stoi(std::string(valor));
  } else if (nome == "--hidden") {
    if (valor.empty()) return erro(std::string(mensagens::ocultos_vazio));
    opcoes_.captura_de_ocultos = std::string(valor);
  }
  return std::nullopt;
}

Problema Interpretacao::verificar() const {
  if (!tem_origem_) return erro(std::string(mensagens::falta_a_origem));
  if (opcoes_.origem.empty()) return erro(std::string(mensagens::origem_vazia));
  if (!opcoes_.juntar && !opcoes_.outras_origens.empty()) {
    return erro(mensagens::origem_a_mais(opcoes_.outras_origens.front()));
  }
  // The drive, the label and the serial number stay allowed for a shelf; the loop below reports
  // the first refused option in its own order, not the command line's.
  if (opcoes_.juntar) {
    for (const auto& origem : opcoes_.outras_origens) {
      if (origem.empty()) return erro(std::string(mensagens::origem_vazia));
    }
    // Each disk is read as what it is: a picture, a capture or a folder.
    for (const std::string_view opcao : {"--import", "--codepage", "--hidden"}) {
      const bool dada = opcao == "--import" ? opcoes_.importar
                        : opcao == "--codepage" ? opcoes_.pagina_de_codigo.has_value()
                                                : opcoes_.captura_de_ocultos.has_value();
      if (dada) return erro(estante::nao_se_usa_ao_juntar(opcao));
    }
    return std::nullopt;
  }
  if (opcoes_.importar) {
    // A capture brings its own label in its volume lines.
    if (opcoes_.rotulo) return erro(mensagens::nao_se_usa_com_importacao("--label"));
    // And the serial number it was captured with.
    if (opcoes_.serie) return erro(mensagens::nao_se_usa_com_importacao("--serial"));
  } else {
    if (opcoes_.pagina_de_codigo) return erro(mensagens::so_com_importacao("--codepage"));
    if (opcoes_.captura_de_ocultos) return erro(mensagens::so_com_importacao("--hidden"));
  }
  return std::nullopt;
}

}  // namespace

ResultadoDasOpcoes interpretar_opcoes(std::span<const std::string_view> argumentos) {
  return Interpretacao().interpretar(argumentos);
}

}  // namespace quibrel::mkdisco
